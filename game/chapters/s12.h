#pragma once
// Chapter 12, the morning after the escape from the house of men: a newspaper lies at the door,
// telling either that the men were found stabbed (the doll was kept, and a knife lies in the
// flat) or that they are still out there (and one of them writes to the player); a glimpse of a
// bag at the door, the girl with a laugh in the living room (and, without the doll, a bang, the
// lamp going dead and a man in the dark), and an office job.
#include "game/chapters/home_routine.h"

namespace ll {

class _S12 : public HomeChapter {
public:
    // T[0] the way into the living room, T[1] just outside the front door, T[2] the corridor's end.
    struct Objects : HomeRefs {
        Interact* Doll = nullptr;
        Interact* NewsA = nullptr;  // the men were found dead
        Interact* NewsB = nullptr;  // the men are still out there
        Object* Knife = nullptr;
        Interact* SwitchX = nullptr;  // the living-room lamp that dies
        Object* Explode = nullptr;    // the bang and its flash
        Object* Laught = nullptr;     // the girl's laugh
        Object* Girl = nullptr;
        Object* Bag = nullptr;  // what lies outside the door before the job is taken
        Object* Man = nullptr;
    };
    Objects Refs;

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false, E5 = false, E6 = false, E7 = false,
         E8 = false;

    _S12() : HomeChapter(Refs) {}

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine Jumpscare1();
    Routine Jumpscare2();
};

}  // namespace ll
