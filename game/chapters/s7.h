#pragma once
// Chapter 7, the morning after the basement: the doll from the basement sits in the living room.
// The player keeps it or throws it away (the one choice the rest of the story remembers), bathes,
// and the neighbour from 303 rings to ask for a cleaning; after breakfast the player follows her
// to her flat. Without the doll, a girl stands in the kitchen for a moment.
#include "game/chapters/home_routine.h"

namespace ll {

class NPCDialogue;

class _S7 : public HomeChapter {
public:
    // T[0] the way into the living room (latched, it also lets the neighbour ring once the bath
    // starts), T[1] the kitchen.
    struct Objects : HomeRefs {
        Interact* Doll = nullptr;   // the doll that asks whether to throw it away
        Interact* Doll2 = nullptr;  // the same doll, kept, on the shelf
        NPCDialogue* Neigh = nullptr;
        OpenLogic* NeighDoor = nullptr;
        Object* Girl = nullptr;
        Object* Look = nullptr;
    };
    Objects Refs;

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false, E5 = false, E6 = false, E7 = false,
         E8 = false;

    _S7() : HomeChapter(Refs) {}

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine LookDoll();
    Routine DollDecision();
    Routine Jumpscare();
};

}  // namespace ll
