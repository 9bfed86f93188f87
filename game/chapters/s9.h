#pragma once
// Chapter 9, the morning after the neighbour's second cleaning: the kept doll has moved in the
// night (or, without it, the bedroom is not the same room), men stand outside the front door when
// the player looks through the lens, the bathroom doors move by themselves, and on the way out the
// door is chained for a slowed moment. A job in a private house.
#include <array>

#include "game/chapters/home_routine.h"

namespace ll {

class _S9 : public HomeChapter {
public:
    // T[0] just outside the front door, T[1] the hallway by the door, T[2] the corridor's end.
    struct Objects : HomeRefs {
        Interact* Doll = nullptr;
        Object* Men = nullptr;    // the figures outside the door
        Object* Steps = nullptr;  // footsteps across the flat as the player wakes
        std::array<OpenLogic*, 2> BathDoor{};
        Object* LockChain = nullptr;
    };
    Objects Refs;

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false, E5 = false, E6 = false;

    _S9() : HomeChapter(Refs) {}

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
    Routine Breakfast();
    Routine Jumpscare1();
    Routine DoorChained();
};

}  // namespace ll
