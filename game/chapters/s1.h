#pragma once
// Chapter 1, the first day: the doorbell wakes the player, a rent notice lies at the door, and the
// flat is a mess. The tools are in the hallway cabinet; cleaning teaches the bag, the mop, the
// flashlight and the stations while the flat makes noises and a figure shows itself once. Then the
// bell again: the man at the door leads the player to the neighbour's flat, the first job.
#include <array>
#include <vector>

#include "game/chapters/home_routine.h"

namespace ll {

class Interact;
class NPCDialogue;
class OpenLogic;
class S1NPC;
class Trash;
class Trigger;

class _S1 : public HomeSteps {
public:
    // T[0] the way into the living room, T[1] before the neighbour's door, T[2] where the figure is
    // seen.
    struct Objects {
        NPCDialogue* Enemy = nullptr;
        S1NPC* EnemyWalk = nullptr;
        Interact* RentNotice = nullptr;
        OpenLogic* Cabinet = nullptr;
        Interact* CleaningNote = nullptr;
        Interact* TrashBag = nullptr;
        Interact* Mop = nullptr;
        Interact* Flashlight = nullptr;
        Interact* BigBin = nullptr;
        Interact* WaterBucket = nullptr;
        OpenLogic* Door = nullptr;
        Interact* DoorBell = nullptr;
        Object* SuitMan = nullptr;
        Object* Noise1 = nullptr;
        Object* Noise2 = nullptr;
        std::array<Interact*, 3> Toilet{};
        std::vector<Trigger*> T;
    };
    Objects Refs;
    std::vector<Trash*> allTrash;

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false, E5 = false, E6 = false, E7 = false,
         E8 = false, E9 = false, E10 = false;

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
    Routine IShouldClean();
    Routine DoorBellRings();
    Routine Jumpscare1();
    Routine Noise();
    bool ToolsTaken() const;
    bool VisitorShown() const;
};

}  // namespace ll
