#pragma once
// Chapter 3, the first morning after a job: bath, breakfast, the first job offer on the laptop,
// and on the way out a man in a suit in the hallway while the world slows down.
#include "game/chapters/home_routine.h"

namespace ll {

class _S3 : public HomeChapter {
public:
    // T[0] the hallway by the front door, T[1] just outside it, T[2] the corridor's far end.
    struct Objects : HomeRefs {
        Object* SuitMan = nullptr;
    };
    Objects Refs;

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false, E5 = false, E6 = false;

    _S3() : HomeChapter(Refs) {}

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine Jumpscare1();
};

}  // namespace ll
