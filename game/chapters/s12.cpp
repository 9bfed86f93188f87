/*
 * Plays a morning at home as a chain of gates: a newspaper unlocks the bath, the bath unlocks
 * breakfast, and an accepted office job opens the way out. Whether the doll was kept picks the
 * newspaper, the state of the flat and the size of the living-room scare. The waking calls back
 * into the chapter to set these up, and Checks then polls the one-shot flags, several of which
 * depend on earlier ones.
 */
#include "game/chapters/s12.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/core/items.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"

namespace ll {
namespace {

constexpr Sfx kSfxAtTheDoor = Sfx::DoorKnocks;
using items::ch12::kNewsDead, items::ch12::kNewsAtLarge;  // the two papers

// Activation comes before Play, so the sound starts on an object that is already active. An object
// without a source is simply shown; the object itself must not be null.
void Show(Object* o, bool on) {
    o->SetActive(on);
    if (on)
        if (auto* src = o->Get<AudioSource>()) src->Play();
}

}  // namespace

std::vector<ChapterScript::Reference> _S12::References() const {
    std::vector<Reference> out;
    HomeReferences(out);
    // Both newspapers and the man are listed whatever the save says, although a single run shows
    // just one of the papers.
    out.push_back({"doll", Refs.Doll});
    out.push_back({"newspaper with the dead men", Refs.NewsA});
    out.push_back({"newspaper with the men at large", Refs.NewsB});
    out.push_back({"knife", Refs.Knife});
    out.push_back({"living-room switch", Refs.SwitchX});
    out.push_back({"bang", Refs.Explode});
    out.push_back({"laugh", Refs.Laught});
    out.push_back({"girl", Refs.Girl});
    out.push_back({"bag at the door", Refs.Bag});
    out.push_back({"man in the dark", Refs.Man});
    return out;
}

void _S12::ChapterStart() {
    HomeStart();
    // The newspaper first: the bath waits until it has been read.
    Refs.Bath->Interactable = false;
    WakeDesc wake;
    wake.w1 = 8;
    wake.w2 = 5;
    wake.objective = 2;
    wake.oldMail = {{2, 1}, {2, 3}, {3, 2}, {4, 4}, {6, 5}};
    // Without the doll the mailbox holds one more old message, the pair {1, 7}; chapter 14 builds
    // its list by the same rule.
    if (!Zudevede->Save.DollTaken) wake.oldMail.push_back({1, 7});
    // Runs later, from inside the waking, and uses this chapter's members through the captured
    // pointer. It activates one newspaper or the other, which is what lets Checks tell the two
    // stories apart by which was read.
    wake.outOfBed = [this] {
        if (Zudevede->Save.DollTaken) {
            PlaceDollAtRandom(Refs.Doll);
            Show(Refs.Knife, true);
            Refs.NewsA->Obj().SetActive(true);
        } else {
            Refs.NewsB->Obj().SetActive(true);
            ShowChangedRoom();
        }
    };
    wake.eyesOpen = [this] { RingDoorBell(); };
    StartRoutine(WakeUp(std::move(wake)));
}

Routine _S12::Jumpscare1() {
    Beat("something lies outside the front door");
    Zudevede->PlaySFX(kSfxAtTheDoor, 1);
    co_await WaitGame(0.5);
    Refs.Bag->SetActive(false);
}

// The girl shows for 1 s and the man for 1.02 s, so he outlasts her by a moment. The last line
// runs on both paths, though he is shown only without the doll.
Routine _S12::Jumpscare2() {
    if (!Zudevede->Save.DollTaken) {
        Beat("a bang, the lamp dies, a man stands in the dark");
        Show(Refs.Explode, true);
        ZoomScare();
        Refs.SwitchX->GhostTurnOffNoAudio();
        SpendStamina();
        Show(Refs.Man, true);
    }
    Beat("the girl laughs in the living room");
    Show(Refs.Girl, true);
    Show(Refs.Laught, true);
    Pause->StartFlickering();
    co_await WaitGame(1);
    Pause->StopFlickering();
    Show(Refs.Girl, false);
    co_await WaitGame(0.02);
    Show(Refs.Man, false);
}

void _S12::Checks() {
    LensEffect();
    // Once the job is accepted E3 shuts this scare out, because the bag is cleared away at that
    // point.
    if (Refs.DoorBell->OnAnimation && Once(E7, !E3)) StartRoutine(Jumpscare1());
    const bool readA = Refs.NewsA->Interacted, readB = Refs.NewsB->Interacted;
    if (Once(E0, readA || readB)) {
        Zudevede->RefreshObjective(6);
        Refs.Bath->Interactable = true;
        StartRoutine(Zudevede->_Dialogue(readA ? 40 : 41, 3, false));
    }
    if (Once(E1, Refs.Bath->Interacted)) {
        StartRoutine(TakeBath());
        if (Eat) Eat->Interactable = true;
    }
    // Eat may be null; E2 then stays false, and with it the living-room scare that waits for E2.
    if (Once(E2, Eat && Eat->Interacted))
        StartRoutine(Eating({.objective = 99, .offerAfter = 8, .offer = true, .mail = {8, 6}}));
    if (Once(E3, JobAccepted())) {
        Beat("the office job is accepted");
        OpenTheWayOut();
        Refs.Bag->SetActive(false);
    }
    if (Once(E4, InT(0) && E2)) StartRoutine(Jumpscare2());
    // Either volume will do, but not before the job is accepted. The newspapers are taken from the
    // player before the move to chapter 13.
    if (Once(E5, (InT(1) || InT(2)) && E3)) {
        RemoveItems({kNewsDead, kNewsAtLarge});
        StartRoutine(LeaveHome(13, true));
    }
    if (Once(E6, AnyToiletUsed())) StartFlushOnce();
    // The remark waits until the player has left the laptop on which the job was accepted.
    if (Once(E8, !LaptopInUse() && E3)) StartRoutine(Zudevede->_Dialogue(42, 4, false));
}

}  // namespace ll
