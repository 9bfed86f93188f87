#pragma once
// Chapter 11, the escape. The player wakes captive in the basement of the house of men; a note
// tells where the spare key is hidden; the basement door opens onto the man who keeps it, who
// talks and then hunts the player through the house; a second man joins on the way. Reaching the
// exit door ends the chase for good; being caught ends in the death screen and the chapter starts
// over from the waking.
#include <vector>

#include "game/chapters/chapter_script.h"

namespace ll {

class AudioSource;
class EndScreen;
class Interact;
class NPCDialogue;
class OpenLogic;
class Thugs;

class _S11 : public ChapterScript {
public:
    struct Objects {
        Object* Doll = nullptr;  // here only if it was kept
        Interact* Note = nullptr;
        Interact* Key = nullptr;  // hidden until the note is read
        OpenLogic* BasementDoor = nullptr;
        OpenLogic* ExitDoor = nullptr;
        NPCDialogue* Man1 = nullptr;  // waits at the basement door; his pursuer starts disabled
        Object* Man2 = nullptr;       // the second man, hidden at first
        AudioSource* Audio1 = nullptr;
        AudioSource* Audio2 = nullptr;
        AudioSource* Audio3 = nullptr;
        EndScreen* End = nullptr;
        std::vector<Trigger*> T;
    };
    Objects Refs;

    // The chase is over: somebody caught the player, or the player got out.
    bool IsDead = false;

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false;

    static constexpr float kChaseSprint = 2.95f;

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
    Routine Caught();
};

}  // namespace ll
