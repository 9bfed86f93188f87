#include "game/chapters/s4.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/chapters/flicker.h"
#include "game/cleaning/trash.h"
#include "game/core/items.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"

namespace ll {

bool _S4::Gone(const Object* o) { return !o || o->IsDestroyed(); }

void _S4::Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}

void _S4::PlayAnimation(Object* o) {
    if (!o) return;
    if (auto* a = o->Get<Animator>()) a->SetTrigger("Play");
    if (auto* s = o->Get<AudioSource>()) s->Play();
}

// A scare hands the view back only if no later scare has taken it meanwhile.
void _S4::EndLook(const Object* target) {
    if (ToLookAt == target) CamLook = false;
}

void _S4::ChapterStart() {
    ToLookAt = Look1;
    StartRoutine(StartScene());
}

Routine _S4::StartScene() {
    JobOpening o;
    o.musicVolume = 0.1f;
    o.objective = 10;
    o.firstLine = 19;
    o.extraSteps = [this] {
        StartRoutine(Pause->ToggleFlashlight());
        Pause->FlashSwitchable = true;
    };
    co_await JobSiteOpening(std::move(o));
}

bool _S4::SheCanBeSeen() const {
    if (!Cam || !Look3) return true;
    const Vec3 from = Cam->Position();
    const Vec3 to = Look3->Position() - from;
    const float length = glm::length(to);
    if (length < 1e-3f) return true;
    RaycastHit hit;
    return !Physics::Raycast(Ray{from, to / length}, length, hit) || hit.distance >= length - 0.3f;
}

bool _S4::AllLightsOn() const {
    return std::all_of(Lightswitch.begin(), Lightswitch.end(), [](const Interact* s) { return !s || s->_LightOn; });
}

bool _S4::FirstRoomDone() const {
    return Gone(Puddle) &&
           std::all_of(RoomTrash.begin(), RoomTrash.end(), [](const Trash* t) { return !t || t->IsFixed; });
}

void _S4::Checks() {
    if (Once(E0, AllLightsOn())) StartRoutine(LetsStart());
    if (Once(E1, FirstRoomDone())) StartRoutine(Flickering());
    if (Once(E2, E1 && InT(0))) StartRoutine(Jumpscare1());
    // The flat keeps its story's order: the lamps, then the job, then its turns. The bedroom door is
    // within reach from the start, so trying it in the dark only counts once the work has begun.
    if (Once(E3, JobStarted && DoorEvil && DoorEvil->_IsTouched && InT(1))) StartRoutine(Jumpscare2());
    if (Once(E4, BushFall && BushFall->IsFixed) && Key) Key->Interactable = true;
    if (Once(E5, Gone(LastPuddle) && InT(2))) StartRoutine(Jumpscare3());
    // She waits for the crying behind the bedroom door, so her "stop crying" has something to stop,
    // and for a clear view of her down the hallway (not from the living room's doorway).
    if (Once(E6, InT(0) && E5 && Crying && SheCanBeSeen())) StartRoutine(Jumpscare4());
    if (Once(E8, Zudevede->FinishCleaning)) {
        Zudevede->RefreshObjective(5);
        if (ExitDoor) ExitDoor->Interactable = true;
        StartRoutine(NeedToLeave());
    }
    if (Once(E9, ExitDoor && (ExitDoor->OnAnimation || ExitDoor->_IsOpen)))
        StartRoutine(EndOfJob(End, {items::ch4::kWardrobeKey, items::ch4::kTenantNote}, 5));
}

Routine _S4::LetsStart() {
    Beat("every lamp is on; the work begins");
    co_await FadeAndTeleport(PlayerBody, CleaningStart, [this] {
        Show(Bucket, true);
        Show(Bin, true);
    });
    JobStarted = true;
}

Routine _S4::Flickering() {
    Beat("the first room is done; the lights start to fail");
    Pause->StartFlickering();
    if (Lightswitch.size() > 4 && Lightswitch[4]) Lightswitch[4]->GhostTurnOn();
    if (LF1) LF1->StartFlickering();
    Zudevede->ChangeBGM(Bgm::Ghost, 0);
    Zudevede->PlaySFX(Sfx::HouseGroans, 1);
    co_await WaitGame(0.1);
    if (LF2) LF2->StartFlickering();
    co_await WaitGame(3);
    Zudevede->ChangeBGM(Bgm::Dread, 0.25f);
    co_await WaitGame(5);
    Pause->StopFlickering();
    StartRoutine(LightsFlickerRoutine());
}

Routine _S4::LightsFlickerRoutine() {
    std::vector<Interact*> lit;
    lit.reserve(LightswitchRandom.size());
    while (!E5) {
        co_await WaitGame(Rng().Range(10.0f, 15.0f));
        if (E5) co_return;  // the last-puddle scare has the lights now
        lit.clear();
        for (Interact* s : LightswitchRandom)
            if (s && !s->Obj().IsDestroyed() && s->_LightOn) lit.push_back(s);
        if (!lit.empty()) lit[static_cast<size_t>(Rng().Range(0, static_cast<int>(lit.size())))]->GhostTurnOff();
    }
}

Routine _S4::Jumpscare1() {
    Beat("the study door opens by itself");
    SetMovement(false);
    ToLookAt = Look1;
    CamLook = true;
    ZoomScare();
    if (Door2) Door2->GhostOpen();
    Zudevede->PlaySFX(Sfx::GhostDoor, 1);
    co_await WaitGame(1);
    StartRoutine(Zudevede->_Dialogue(21, 3, false));
    EndLook(Look1);
    SetMovement(true);
}

Routine _S4::Jumpscare2() {
    Beat("the bush falls");
    Zudevede->PlaySFX(Sfx::ScareStart, 1);
    SetMovement(false);
    ToLookAt = Look2;
    CamLook = true;
    ZoomScare();
    PlayAnimation(BushAnim);
    co_await WaitGame(0.5);
    if (BushFall) {
        // The tipped-over pot is swapped for the one the player can stand up again.
        Show(BushAnim, false);
        BushFall->Obj().SetActive(true);
        BushFall->Interactable = true;
    }
    Show(Key ? &Key->Obj() : nullptr, true);
    Zudevede->TotalFixed += 1;
    Zudevede->RefreshObjective(0);
    co_await WaitGame(2);
    EndLook(Look2);
    SetMovement(true);
}

Routine _S4::Jumpscare3() {
    Beat("the last puddle: the bathroom turns");
    PlayAnimation(Whisper);
    if (LastLightswitch) {
        LastLightswitch->Interactable = false;
        LastLightswitch->GhostTurnOn();
    }
    if (LastLamp) LastLamp->StartFlickering();
    if (DoorEvil) {
        DoorEvil->Interactable = false;
        DoorEvil->GhostingLock();
    }
    Zudevede->ChangeBGM(Bgm::Ghost, 0);
    Zudevede->PlaySFX(Sfx::HouseGroans, 1);
    Pause->StartFlickering();
    co_await WaitGame(1.15);

    if (DoorEvil) DoorEvil->Interactable = true;
    co_await WaitGame(6);

    if (DoorEvil) DoorEvil->Interactable = false;
    if (LastLightswitch) LastLightswitch->GhostTurnOffNoAudio();
    if (LastLamp) LastLamp->StopFlickering();
    if (Bulb) Bulb->Play();
    if (Pause->FlashIsOn) StartRoutine(Pause->ToggleFlashlight());
    Pause->FlashSwitchable = false;
    for (Interact* s : LightswitchRandom)
        if (s && !s->Obj().IsDestroyed()) s->GhostTurnOffNoAudio();
    co_await WaitGame(5);

    Zudevede->ChangeBGM(Bgm::Menu, 0.1f);
    StartRoutine(Pause->ToggleFlashlight());
    Pause->FlashSwitchable = true;
    if (LastLightswitch) LastLightswitch->Interactable = true;
    co_await WaitGame(0.5);

    if (DoorEvil) {
        DoorEvil->GhostingUnlock();
        DoorEvil->Interactable = true;
    }
    if (Cry) Cry->Play();
    Crying = true;
}

Routine _S4::Jumpscare4() {
    Beat("she stands at the bedroom door");
    Show(Ghost, true);
    if (Cry) Cry->Stop();
    if (Look1)
        if (auto* s = Look1->Get<AudioSource>()) s->Play();
    SetMovement(false);
    // Her half second is the whole scare: the view snaps to her rather than easing round.
    ToLookAt = Look3;
    CamLook = true;
    LookCam = true;
    ForcedLook(0);
    ZoomScare();
    Zudevede->PlaySFX(Sfx::LookSting, 0.75f);
    co_await WaitGame(0.5);
    LookCam = false;
    EndLook(Look3);
    co_await WaitGame(0.02);
    SpendStamina();
    Pause->StopFlickering();
    Show(Ghost, false);
    SetMovement(true);
}

Routine _S4::NeedToLeave() {
    Beat("the flat is clean; time to leave");
    co_await WaitGame(1.5);
    StartRoutine(Zudevede->_Dialogue(22, 3, false));
}

}  // namespace ll
