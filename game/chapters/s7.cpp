/*
 * Drives one morning as a chain of one-shot steps. ChapterStart locks the bath, sets the first
 * camera target and starts the waking scene; after that Checks tests triggers and objects, and its
 * E flags keep a step from running twice. Longer scenes run as routines beside Checks and pass the
 * story on through Interactable: DollDecision opens the bath, the bath leads to the doorbell, and
 * breakfast opens the neighbour's door. The choice about the doll goes into Save.DollTaken, which
 * decides whether Jumpscare can run.
 */
#include "game/chapters/s7.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/npc/npc_dialogue.h"

namespace ll {
namespace {

constexpr Sfx kSfxHouseActs = Sfx::HouseGroans;
constexpr Sfx kSfxScare = Sfx::LookSting;

void Show(Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

std::vector<ChapterScript::Reference> _S7::References() const {
    std::vector<Reference> out;
    HomeReferences(out);
    out.push_back({"doll", Refs.Doll});
    out.push_back({"kept doll", Refs.Doll2});
    out.push_back({"neighbour", Refs.Neigh});
    out.push_back({"neighbour's door", Refs.NeighDoor});
    out.push_back({"girl", Refs.Girl});
    out.push_back({"girl's look target", Refs.Look});
    return out;
}

void _S7::ChapterStart() {
    HomeStart();
    // The bath waits until the doll has been dealt with.
    Refs.Bath->Interactable = false;
    // LookDoll only switches CamLook on, so its target has to be set before the player can reach
    // the living room.
    ToLookAt = &Refs.Doll->Obj();
    Refs.Neigh->SetLines({12, 13, 14}, true);
    StartRoutine(WakeUp({.w1 = 8, .w2 = 5, .objective = 6, .oldMail = {{2, 1}, {2, 3}, {3, 2}, {4, 4}}}));
}

Routine _S7::LookDoll() {
    Beat("the doll from the basement sits in the living room");
    SetMovement(false);
    CamLook = true;
    ZoomScare();
    Zudevede->PlaySFX(kSfxHouseActs, 1);
    co_await WaitGame(1.5);
    Zudevede->RefreshObjective(13);
    SetMovement(true);
    CamLook = false;
    StartRoutine(Zudevede->_Dialogue(25, 3, false));
}

Routine _S7::DollDecision() {
    co_await WaitGame(0.2);
    Interact* doll = Refs.Doll;
    Object* body = DollBody(doll);
    if (doll->No) {
        Beat("the doll is kept");
        Zudevede->Save.DollTaken = true;
        Show(body, false);
        Zudevede->RefreshObjective(6);
        Show(DollBody(Refs.Doll2), true);
        Refs.Doll2->Interactable = true;
        co_await WaitGame(1);
        Refs.Bath->Interactable = true;
        co_return;
    }
    Beat("the doll is thrown away");
    Zudevede->Save.DollTaken = false;
    Pause->FadeAnim(0);
    SetMovement(false);
    Zudevede->ShowObjective(false);
    co_await WaitGame(1);
    doll->Interactable = false;
    if (auto* src = doll->Obj().Get<AudioSource>()) src->Play();
    // The drawn doll goes at once; the box with the sound stays until it has played.
    if (body)
        for (Object* part : body->Children())
            if (part != &doll->Obj()) part->SetActive(false);
    Zudevede->RefreshObjective(6);
    co_await WaitGame(4);
    Show(body, false);
    Pause->FadeAnim(0);
    co_await WaitGame(1);
    Zudevede->ShowObjective(true);
    SetMovement(true);
    Refs.Bath->Interactable = true;
}

Routine _S7::Jumpscare() {
    Beat("a girl stands in the kitchen");
    Show(Refs.Girl, true);
    SetMovement(false);
    // ToLookAt still holds the doll from ChapterStart, so it must be changed before the camera is
    // made to look.
    ToLookAt = Refs.Look;
    CamLook = true;
    ZoomScare();
    Pause->StartFlickering();
    Zudevede->PlaySFX(kSfxScare, 0.75f);
    co_await WaitGame(0.5);
    Pause->StopFlickering();
    CamLook = false;
    SetMovement(true);
    Show(Refs.Girl, false);
    co_await WaitGame(0.02);
    SpendStamina();
}

void _S7::Checks() {
    LensEffect();
    if (Once(E0, InT(0))) StartRoutine(LookDoll());
    if (Once(E1, Refs.Doll->Interacted)) StartRoutine(DollDecision());
    if (Once(E2, Refs.Bath->Interacted)) StartRoutine(TakeBath());
    // E2 is latched just above, so with T[0] already reached the bell rings in the same pass that
    // starts the bath, not when the bath is over.
    if (Once(E3, InT(0) && E2)) {
        Beat("the doorbell rings: the neighbour");
        Zudevede->ChangeBGM(Bgm::Ghost, 0);
        RingDoorBell();
        Refs.Neigh->Obj().SetActive(true);
        Refs.FrontDoor->Interactable = true;
        Zudevede->RefreshObjective(2);
    }
    if (Once(E4, Refs.Neigh->IsTalked())) {
        Zudevede->RefreshObjective(7);
        if (Eat) Eat->Interactable = true;
    }
    // Eat may be null; then this step never fires and the neighbour's door is not unlocked here.
    if (Once(E6, Eat && Eat->Interacted)) {
        Refs.Neigh->Obj().SetActive(false);
        StartRoutine(Eating({.objective = 3}));
        Refs.NeighDoor->Interactable = true;
    }
    if (Once(E7, Refs.NeighDoor->OnAnimation || Refs.NeighDoor->_IsOpen))
        StartRoutine(LeaveHome(8, false));
    if (Once(E5, AnyToiletUsed())) StartFlushOnce();
    if (Once(E8, InT(1) && !Zudevede->Save.DollTaken)) StartRoutine(Jumpscare());
}

}  // namespace ll
