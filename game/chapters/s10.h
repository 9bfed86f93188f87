#pragma once
// Chapter 10, a job at a house full of silent men. One of them jumps out and hires the player, who
// cleans the house; at the door on the way out the same man stops them and sends them down to clean
// the basement as well. Down there a note gives the game away, and the guard ends it: the screen
// goes black and the next chapter wakes the player in that basement.
#include <vector>

#include "game/chapters/chapter_script.h"

namespace ll {

class AudioSource;
class Interact;
class NPCDialogue;
class OpenLogic;
class UIGroup;

class _S10 : public ChapterScript {
public:
    struct Objects {
        NPCDialogue* ManJump = nullptr;   // jumps out and gives the job
        NPCDialogue* ManGuard = nullptr;  // keeps the basement; has an "Attack" trigger
        std::vector<NPCDialogue*> Mens;   // the others standing about the house
        Object* Tools = nullptr;          // the bin and the bucket, shown as each stage starts
        Object* Doll = nullptr;           // here only if it was kept
        OpenLogic* BathDoor = nullptr;
        OpenLogic* ExitDoor = nullptr;
        OpenLogic* BasementDoor = nullptr;
        Object* PlayerBody = nullptr;
        UIGroup* Black = nullptr;         // the full-screen black, with its sound
        Object* Bags = nullptr;           // the figure of the slow-motion scare
        Interact* TheNote = nullptr;
        AudioSource* Audio1 = nullptr;
        Object* ToLookAt = nullptr;       // where the capture holds the view
        // The men's places are given in the house's frame, and once down there in the basement's.
        Object* HouseFrame = nullptr;
        Object* BasementFrame = nullptr;
        Object* BasementMess = nullptr;   // the basement's cleaning, shown when the player is sent down
        std::vector<Trigger*> T;
    };
    Objects Refs;

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false, E5 = false, E6 = false, E7 = false, E8 = false,
         E9 = false;

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
    Routine Jumpscare1();
    Routine LetsStart();
    Routine Jumpscare2();
    Routine ToBasement();
    Routine Captured();
    Routine Jumpscare3();

    // Puts a man at a place in a frame, turned by yaw degrees when asked (walkers are warped).
    static void Place(NPCDialogue* man, const Object* frame, Vec3 local, float turn = 0);
    void SetMensTalkable(bool on);
};

}  // namespace ll
