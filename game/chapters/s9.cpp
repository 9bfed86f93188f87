/*
 * Runs a morning whose scares depend on Save.DollTaken, which is only read here. StartScene and
 * Breakfast fill in descriptions with callbacks and hand them to the shared WakeUp and Eating
 * routines, which decide when the callbacks run. Checks moves the day on: the bath enables
 * breakfast, and the accepted job (E2) opens the way out, ends the chance to see the men and arms
 * both the chain scene and the departure.
 */
#include "game/chapters/s9.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"

namespace ll {
namespace {

constexpr Sfx kSfxSlowStart = Sfx::ScareStart, kSfxSlowEnd = Sfx::ScareEnd, kSfxAtTheDoor = Sfx::DoorKnocks;

}  // namespace

std::vector<ChapterScript::Reference> _S9::References() const {
    std::vector<Reference> out;
    HomeReferences(out);
    out.push_back({"doll", Refs.Doll});
    out.push_back({"men at the door", Refs.Men});
    out.push_back({"footsteps", Refs.Steps});
    out.push_back({"first bathroom door", Refs.BathDoor[0]});
    out.push_back({"second bathroom door", Refs.BathDoor[1]});
    out.push_back({"door chain", Refs.LockChain});
    return out;
}

void _S9::ChapterStart() {
    HomeStart();
    StartRoutine(StartScene());
}

Routine _S9::StartScene() {
    WakeDesc wake;
    wake.w1 = 8;
    wake.w2 = 5;
    wake.oldMail = {{2, 1}, {2, 3}, {3, 2}, {4, 4}};
    // With the doll kept it turns up somewhere in the flat; without it the room itself changes,
    // and the line in awake below is spoken for that case only.
    wake.outOfBed = [this] {
        if (Zudevede->Save.DollTaken) PlaceDollAtRandom(Refs.Doll);
        else ShowChangedRoom();
    };
    wake.eyesOpen = [this] {
        Refs.Steps->SetActive(true);
        if (auto* src = Refs.Steps->Get<AudioSource>()) src->Play();
        if (auto* anim = Refs.Steps->Get<Animator>()) anim->Play("Steps");
    };
    wake.awake = [this] {
        if (!Zudevede->Save.DollTaken) StartRoutine(Zudevede->_Dialogue(64, 3, false));
    };
    co_await WakeUp(std::move(wake));
}

Routine _S9::Breakfast() {
    BreakfastDesc meal;
    meal.offerAfter = 7;
    meal.offer = true;
    meal.mail = {6, 5};
    meal.midwayAt = 1;
    meal.midway = [this] {
        if (Zudevede->Save.DollTaken) return;
        Beat("the bathroom doors move by themselves");
        for (OpenLogic* door : Refs.BathDoor)
            if (door->Obj().ActiveInHierarchy()) door->Ghosting();
    };
    co_await Eating(std::move(meal));
}

Routine _S9::Jumpscare1() {
    Beat("men stand outside the front door");
    Zudevede->PlaySFX(kSfxAtTheDoor, 1);
    co_await WaitGame(0.5);
    Refs.Men->SetActive(false);
}

// The slowed part needs a real-time wait: at scale 0.2 the 1.1 s shown take only 0.22 s of game
// time, and WaitGame(1.1) would last 5.5 s. Pausing stays off until the wait is over, so that no
// pause falls between setting the scale and putting it back to 1.
Routine _S9::DoorChained() {
    if (Zudevede->Save.DollTaken) {
        Beat("the front door is chained for a moment");
        Pause->Pauseable = false;
        Time().SetTimeScale(0.2f);
        Refs.LockChain->SetActive(true);
        Zudevede->PlaySFX(kSfxSlowStart, 1);
        co_await WaitReal(1.1);
        Pause->Pauseable = true;
        Time().SetTimeScale(1);
        Zudevede->PlaySFX(kSfxSlowEnd, 1);
        Refs.LockChain->SetActive(false);
    }
    co_await WaitGame(0.5);
}

void _S9::Checks() {
    LensEffect();
    // OnAnimation is tested first, so E4 is not used up before the lens is. Once the job is
    // accepted the condition stays false and the men are not shown leaving.
    if (Refs.DoorBell->OnAnimation && Once(E4, !E2)) StartRoutine(Jumpscare1());
    if (Once(E0, Refs.Bath->Interacted)) {
        StartRoutine(TakeBath());
        if (Eat) Eat->Interactable = true;
    }
    if (Once(E1, Eat && Eat->Interacted)) StartRoutine(Breakfast());
    if (Once(E2, JobAccepted())) {
        Beat("the private-house job is accepted");
        OpenTheWayOut();
        Refs.Men->SetActive(false);
    }
    if (Once(E3, (InT(0) || InT(2)) && E2)) StartRoutine(LeaveHome(10, false));
    if (Once(E5, AnyToiletUsed())) StartFlushOnce();
    if (Once(E6, InT(1) && E2)) StartRoutine(DoorChained());
}

}  // namespace ll
