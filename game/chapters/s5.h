#pragma once
// Chapter 5, the morning after the dark flat: after the bath the lamps of the flat flicker by
// themselves, breakfast, a job in a family's basement; leaving ends this part of the story at the
// title.
#include "game/chapters/home_routine.h"

namespace ll {

class Flicker;

class _S5 : public HomeChapter {
public:
    // T[0] the way into the living room, T[1] just outside the front door, T[2] the corridor's end.
    struct Objects : HomeRefs {
        Interact* Lightswitch1 = nullptr;
        Flicker* Light1 = nullptr;
        Interact* Lightswitch2 = nullptr;
        Flicker* Light2 = nullptr;
    };
    Objects Refs;

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false, E5 = false;

    _S5() : HomeChapter(Refs) {}

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine Flickering();
};

}  // namespace ll
