/*
 * Plays a morning at home as steps started from Checks: the bath opens up both breakfast and the
 * lamp scare, breakfast brings the job offer, and accepting it opens the way out. HomeChapter
 * supplies the shared routines, and the flicker routine is this chapter's own; neither breakfast
 * nor leaving waits for it.
 */
#include "game/chapters/s5.h"

#include "engine/core/object.h"
#include "game/chapters/flicker.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"

namespace ll {

std::vector<ChapterScript::Reference> _S5::References() const {
    std::vector<Reference> out;
    HomeReferences(out);
    out.push_back({"living-room switch", Refs.Lightswitch1});
    out.push_back({"living-room light", Refs.Light1});
    out.push_back({"kitchen switch", Refs.Lightswitch2});
    out.push_back({"kitchen light", Refs.Light2});
    return out;
}

void _S5::ChapterStart() {
    HomeStart();
    StartRoutine(WakeUp({.w1 = 2, .w2 = 1, .objective = 6, .oldMail = {{2, 1}, {2, 3}, {3, 2}}}));
}

Routine _S5::Flickering() {
    co_await WaitGame(0.3);
    Beat("the lamps of the flat flicker by themselves");
    Pause->StartFlickering();
    for (Interact* sw : {Refs.Lightswitch1, Refs.Lightswitch2}) {
        sw->GhostTurnOn();
        // Locked while the lamps flicker, so the player can't switch them off halfway; the loop
        // after the long wait frees both again.
        sw->Interactable = false;
    }
    Refs.Light1->StartFlickering();
    Zudevede->ChangeBGM(Bgm::Ghost, 0);
    Zudevede->PlaySFX(Sfx::HouseGroans, 1);
    co_await WaitGame(0.1);
    Refs.Light2->StartFlickering();
    // Both lamps stop together after this, so Light1 flickers for 8.1 seconds and Light2 for 8.
    co_await WaitGame(8);
    Pause->StopFlickering();
    for (Flicker* light : {Refs.Light1, Refs.Light2}) light->StopFlickering();
    for (Interact* sw : {Refs.Lightswitch1, Refs.Lightswitch2}) sw->Interactable = true;
    Zudevede->ChangeBGM(Bgm::Menu, 0.15f);
}

void _S5::Checks() {
    LensEffect();
    if (Once(E0, Refs.Bath->Interacted)) {
        StartRoutine(TakeBath());
        // Without an Eat the bath still sets E0, which is all the lamp scare needs.
        if (Eat) Eat->Interactable = true;
    }
    if (Once(E1, InT(0) && E0)) StartRoutine(Flickering());
    if (Once(E2, Eat && Eat->Interacted))
        StartRoutine(Eating({.objective = 99, .offerAfter = 7, .offer = true, .mail = {4, 4}}));
    if (Once(E3, JobAccepted())) {
        Beat("the basement job is accepted");
        OpenTheWayOut();
    }
    if (Once(E4, (InT(1) || InT(2)) && E3)) StartRoutine(LeaveHome(6, true));
    if (Once(E5, AnyToiletUsed())) StartFlushOnce();
}

}  // namespace ll
