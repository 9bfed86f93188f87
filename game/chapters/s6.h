#pragma once
// Chapter 6, the third job: a family's basement. The owner jumps out of hiding and hands over the
// work; while the player cleans, a doll falls off its shelf and a girl shows herself. Once the
// basement is clean the stairs are chained shut, the lights are the house's, the toys change, and
// the only way out is the garden door: its chain needs the bolt cutter locked in the toy box,
// whose code the clue notes give.
#include <vector>

#include "game/chapters/chapter_script.h"

namespace ll {

class AudioSource;
class Flicker;
class Interact;
class NPCDialogue;
class OpenLogic;
class Trash;

class _S6 : public ChapterScript {
public:
    // What the chapter uses in its scene; the builder fills it in one go.
    struct Objects {
        NPCDialogue* NPC = nullptr;  // the owner who gives the job
        Object* JumpIn = nullptr;    // its animation brings the owner out of hiding
        OpenLogic* LockDoor = nullptr;
        Object* PlayerBody = nullptr;
        Object* Bucket = nullptr;
        Object* Bin = nullptr;
        Trash* Cage = nullptr;      // a repair in the play corner
        Object* DollAnim = nullptr; // its animation drops the doll off the shelf
        Trash* DollFix = nullptr;   // the fallen doll, to be put back
        Object* Girl1 = nullptr;
        Object* Girl2 = nullptr;
        Object* Girl3 = nullptr;
        Object* Girl4 = nullptr;
        Object* Look1 = nullptr;
        Object* Look2 = nullptr;
        Object* Look3 = nullptr;
        std::vector<Interact*> Switch;  // the bulbs' switches
        Flicker* Light = nullptr;
        Object* Door1 = nullptr;     // the stairs door while the job lasts
        OpenLogic* Door2 = nullptr;  // the same door, chained from the other side
        Object* Chain = nullptr;
        AudioSource* Explode = nullptr;
        AudioSource* Laught = nullptr;
        AudioSource* Laught2 = nullptr;
        AudioSource* Laught3 = nullptr;
        Object* Toy1 = nullptr;
        Object* Toy2 = nullptr;    // the changed toy
        Object* Board1 = nullptr;  // the planks over the toy box's alcove
        Interact* Note1 = nullptr;
        Interact* Note2 = nullptr;
        Object* Shelve = nullptr;  // its animation slides the shelf aside
        Object* Steps = nullptr;   // its animation "Foot" walks little feet past
        OpenLogic* ExitDoor = nullptr;
        EndScreen* End = nullptr;
    };
    Objects Refs;

    // Where the work begins, in the body's parent's space.
    Vec3 CleaningStart{-26.3f, 35.7f, -100.0f};

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false, E5 = false, E6 = false, E7 = false, E8 = false,
         E9 = false, E10 = false, E11 = false;

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
    Routine Jumpscare1();
    Routine LetsStart();
    Routine DollFell();
    Routine Jumpscare2();
    Routine LetsPlay();
    Routine Jumpscare3();
    Routine Jumpscare4();
    // The girl at a place for a second with the flashlight failing (the first and third sightings).
    Routine Glimpse(Object* girl, Object* look, Object* lookAfter);
    void CleaningDone();
    void DoorChainedTried();
};

}  // namespace ll
