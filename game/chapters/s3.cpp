/*
 * Plays a morning at home as steps that Checks starts once each: the bath opens up breakfast,
 * breakfast brings the job offer, and accepting the job opens the way out. HomeChapter's routines
 * do the shared work with the numbers given here, while the hallway scare is this chapter's own.
 */
#include "game/chapters/s3.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"

namespace ll {

std::vector<ChapterScript::Reference> _S3::References() const {
    std::vector<Reference> out;
    HomeReferences(out);
    out.push_back({"suited figure", Refs.SuitMan});
    return out;
}

void _S3::ChapterStart() {
    HomeStart();
    StartRoutine(WakeUp({.w1 = 2, .w2 = 2, .objective = 6, .oldMail = {{2, 1}, {2, 3}}}));
}

Routine _S3::Jumpscare1() {
    Beat("a man in a suit stands in the hallway");
    Zudevede->ChangeBGM(Bgm::Dread, 0);
    co_await SlowMotionGlimpse(Refs.SuitMan);
}

void _S3::Checks() {
    LensEffect();
    if (Once(E0, Refs.Bath->Interacted)) {
        StartRoutine(TakeBath());
        if (Eat) Eat->Interactable = true;
    }
    if (Once(E1, Eat && Eat->Interacted))
        StartRoutine(Eating({.objective = 99, .offerAfter = 10, .offer = true, .mail = {3, 2}}));
    if (Once(E2, JobAccepted())) {
        Beat("the job in flat 2B is accepted");
        OpenTheWayOut();
    }
    if (Once(E3, InT(0) && E2)) StartRoutine(Jumpscare1());
    // E3 must be set first, so stepping outside doesn't end the chapter unless the hallway scare
    // has already been started.
    if (Once(E4, (InT(1) || InT(2)) && E3)) StartRoutine(LeaveHome(4, false));
    if (Once(E6, !LaptopInUse() && E2)) StartRoutine(Zudevede->_Dialogue(16, 3, false));
    if (Once(E5, AnyToiletUsed())) StartFlushOnce();
}

}  // namespace ll
