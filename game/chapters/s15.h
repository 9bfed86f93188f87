#pragma once
// Chapter 15, the credits: the player's home as the story left it (the doll on the shelf if it was
// kept, the bedroom changed if it was thrown away), breakfast on the table, the credit panels one
// after another while the camera drifts through the flat, a glimpse of the girl, and back to the
// title without a fade. The scene saves nothing, so Continue still opens the last night.
#include "game/chapters/chapter_script.h"

namespace ll {

class Text;

class _S15 : public ChapterScript {
public:
    struct Objects {
        Object* Doll = nullptr;
        Object* Room1 = nullptr;  // the bedroom as it is
        Object* Room2 = nullptr;  // the bedroom after the doll was thrown away
        Object* Food1 = nullptr;  // breakfast by kitchen level: 1 (and anything else), 2, 3
        Object* Food2 = nullptr;
        Object* Food3 = nullptr;
        Object* Credits = nullptr;  // the panels' layer
        Object* Girl = nullptr;
        // The panels, each with the animation states "On" and "Off".
        Animator* Title = nullptr;
        Animator* Dev = nullptr;
        Animator* Sou = nullptr;
        Animator* Env = nullptr;
        Animator* Char = nullptr;
        Animator* Anim = nullptr;
        Animator* Eng = nullptr;
        Animator* You = nullptr;
        Text* Thanks = nullptr;  // the last panel's words, with the time the player spent
    };
    Objects Refs;

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;

private:
    Routine StartScene();
    static void Panel(Animator* panel, const char* state);
};

}  // namespace ll
