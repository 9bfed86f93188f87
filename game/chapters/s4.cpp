/*
 * Turns a cleaning job into a string of scares: Checks tests the scene, the trigger areas and
 * earlier flags, and starts a routine the first time each condition holds. The routines can
 * overlap across their waits, so they share the view through ToLookAt and CamLook, and E5 ends the
 * random switching-off of lamps when the last puddle's scare begins. All lamps must be lit before
 * the work starts, and the crying must have begun before the woman appears.
 */
#include "game/chapters/s4.h"

#include <algorithm>
#include <iterator>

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

// Takes no null: it is called for Puddle and LastPuddle, which References lists without
// Need::Optional.
bool _S4::Gone(const Object* o) { return o->IsDestroyed(); }

// Plays whatever the object carries: an animator, a sound or both. With neither it does nothing.
void _S4::PlayAnimation(Object& o) {
    if (auto* a = o.Get<Animator>()) a->SetTrigger("Play");
    if (auto* s = o.Get<AudioSource>()) s->Play();
}

std::vector<ChapterScript::Reference> _S4::References() const {
    const Objects& r = Refs;
    std::vector<Reference> out{
        {"Puddle", r.Puddle},     {"LastPuddle", r.LastPuddle}, {"PlayerBody", r.PlayerBody}, {"Bucket", r.Bucket},
        {"Bin", r.Bin},           {"Door2", r.Door2},           {"LF1", r.LF1},               {"LF2", r.LF2},
        {"DoorEvil", r.DoorEvil}, {"BushAnim", r.BushAnim},     {"BushFall", r.BushFall},     {"Key", r.Key},
        {"LastLightswitch", r.LastLightswitch}, {"LastLamp", r.LastLamp}, {"Bulb", r.Bulb},   {"Cry", r.Cry},
        {"Whisper", r.Whisper},   {"Ghost", r.Ghost},           {"Look1", r.Look1},           {"Look2", r.Look2},
        {"Look3", r.Look3},       {"ExitDoor", r.ExitDoor},     {"End", r.End},
        // The hallway's north switch is the one the failing lights turn on by themselves.
        {"Lightswitch[4]", r.Lightswitch.size() > 4 ? r.Lightswitch[4] : nullptr},
    };
    // The lists' entries: the chapter skips an empty one.
    for (const Interact* s : r.Lightswitch) out.push_back({"Lightswitch", s, Need::Optional});
    for (const Interact* s : r.LightswitchRandom) out.push_back({"LightswitchRandom", s, Need::Optional});
    for (const Trash* t : r.RoomTrash) out.push_back({"RoomTrash", t, Need::Optional});
    static const char* const kTriggers[] = {"T[0]", "T[1]", "T[2]"};
    // A short T still gives all three names, so a missing trigger is listed under its own. With
    // two triggers, "T[2]" goes out as null.
    for (size_t i = 0; i < std::size(kTriggers); ++i) out.push_back({kTriggers[i], i < r.T.size() ? r.T[i] : nullptr});
    return out;
}

// A scare hands the view back only if no later scare has taken it meanwhile.
void _S4::EndLook(const Object* target) {
    // For example, if Jumpscare2 starts during Jumpscare1's one-second wait, ToLookAt is already
    // Look2, so the call with Look1 leaves CamLook on.
    if (ToLookAt == target) CamLook = false;
}

void _S4::ChapterStart() {
    T = Refs.T;
    ToLookAt = Refs.Look1;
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
    // With no camera there is nothing to test from, so the scare is let through rather than held
    // back for good.
    if (!Cam) return true;
    const Vec3 from = Cam->Position();
    const Vec3 to = Refs.Look3->Position() - from;
    const float length = glm::length(to);
    // The ray's direction is divided by this length, so a camera practically at the target returns
    // before the division.
    if (length < 1e-3f) return true;
    RaycastHit hit;
    // A hit in the last 0.3 units counts as clear, so whatever stands right at the target doesn't
    // block the view. At a length of 5, a hit at 4.8 passes and one at 4 does not.
    return !Physics::Raycast(Ray{from, to / length}, length, hit) || hit.distance >= length - 0.3f;
}

bool _S4::AllLightsOn() const {
    // A null entry counts as lit, so an empty slot can't keep the job from starting.
    return std::all_of(Refs.Lightswitch.begin(), Refs.Lightswitch.end(), [](const Interact* s) { return !s || s->_LightOn; });
}

bool _S4::FirstRoomDone() const {
    // Both parts are needed: the puddle gone and the trash fixed. Null trash entries count as
    // fixed, and an empty list leaves the puddle alone to decide.
    return Gone(Refs.Puddle) &&
           std::all_of(Refs.RoomTrash.begin(), Refs.RoomTrash.end(), [](const Trash* t) { return !t || t->IsFixed; });
}

void _S4::Checks() {
    const Objects& r = Refs;
    if (Once(E0, AllLightsOn())) StartRoutine(LetsStart());
    if (Once(E1, FirstRoomDone())) StartRoutine(Flickering());
    if (Once(E2, E1 && InT(0))) StartRoutine(Jumpscare1());
    // The flat keeps its story's order: the lamps, then the job, then its turns. The bedroom door is
    // within reach from the start, so trying it in the dark only counts once the work has begun.
    if (Once(E3, JobStarted && r.DoorEvil->_IsTouched && InT(1))) StartRoutine(Jumpscare2());
    if (Once(E4, r.BushFall->IsFixed)) r.Key->Interactable = true;
    if (Once(E5, Gone(r.LastPuddle) && InT(2))) StartRoutine(Jumpscare3());
    // She waits for the crying behind the bedroom door, so her "stop crying" has something to stop,
    // and for a clear view of her down the hallway (not from the living room's doorway).
    if (Once(E6, InT(0) && E5 && Crying && SheCanBeSeen())) StartRoutine(Jumpscare4());
    if (Once(E8, Zudevede->FinishCleaning)) {
        Zudevede->RefreshObjective(5);
        r.ExitDoor->Interactable = true;
        StartRoutine(NeedToLeave());
    }
    if (Once(E9, r.ExitDoor->OnAnimation || r.ExitDoor->_IsOpen))
        StartRoutine(EndOfJob(r.End, {items::ch4::kWardrobeKey, items::ch4::kTenantNote}, 5));
}

Routine _S4::LetsStart() {
    Beat("every lamp is on; the work begins");
    co_await FadeAndTeleport(Refs.PlayerBody, CleaningStart, [this] {
        Refs.Bucket->SetActive(true);
        Refs.Bin->SetActive(true);
    });
    // Set only after the awaited fade and teleport, so the bush scare, which tests it, can't start
    // in the middle of them.
    JobStarted = true;
}

Routine _S4::Flickering() {
    Beat("the first room is done; the lights start to fail");
    Pause->StartFlickering();
    // Used without a null check, which is why References lists this one switch as needed although
    // the list's entries are otherwise optional.
    Refs.Lightswitch[4]->GhostTurnOn();
    Refs.LF1->StartFlickering();
    Zudevede->ChangeBGM(Bgm::Ghost, 0);
    Zudevede->PlaySFX(Sfx::HouseGroans, 1);
    co_await WaitGame(0.1);
    Refs.LF2->StartFlickering();
    co_await WaitGame(3);
    Zudevede->ChangeBGM(Bgm::Dread, 0.25f);
    co_await WaitGame(5);
    Pause->StopFlickering();
    // Lamps begin to go out at random only after the 8.1 seconds of waits above (0.1 + 3 + 5), and
    // the first one 10 to 15 seconds later still.
    StartRoutine(LightsFlickerRoutine());
}

Routine _S4::LightsFlickerRoutine() {
    std::vector<Interact*> lit;
    // Reserved for the whole list once, so refilling it each round needs no new allocation.
    lit.reserve(Refs.LightswitchRandom.size());
    while (!E5) {
        co_await WaitGame(Rng().Range(10.0f, 15.0f));
        if (E5) co_return;  // the last-puddle scare has the lights now
        // Collected afresh each round, because lamps may have been switched or switches destroyed
        // during the wait. A round with none lit does nothing.
        lit.clear();
        for (Interact* s : Refs.LightswitchRandom)
            if (s && !s->Obj().IsDestroyed() && s->_LightOn) lit.push_back(s);
        // Range is used as half-open here: three lit switches give Range(0, 3) and an index of 0,
        // 1 or 2.
        if (!lit.empty()) lit[static_cast<size_t>(Rng().Range(0, static_cast<int>(lit.size())))]->GhostTurnOff();
    }
}

Routine _S4::Jumpscare1() {
    Beat("the study door opens by itself");
    SetMovement(false);
    ToLookAt = Refs.Look1;
    CamLook = true;
    ZoomScare();
    Refs.Door2->GhostOpen();
    Zudevede->PlaySFX(Sfx::GhostDoor, 1);
    co_await WaitGame(1);
    // Started, not awaited, so view and movement come back without waiting for the line to end.
    StartRoutine(Zudevede->_Dialogue(21, 3, false));
    EndLook(Refs.Look1);
    SetMovement(true);
}

Routine _S4::Jumpscare2() {
    Beat("the bush falls");
    Zudevede->PlaySFX(Sfx::ScareStart, 1);
    SetMovement(false);
    ToLookAt = Refs.Look2;
    CamLook = true;
    ZoomScare();
    PlayAnimation(*Refs.BushAnim);
    co_await WaitGame(0.5);
    // The tipped-over pot is swapped for the one the player can stand up again.
    Refs.BushAnim->SetActive(false);
    Refs.BushFall->Obj().SetActive(true);
    Refs.BushFall->Interactable = true;
    // The key is only shown here; the E4 step makes it interactable once the bush is fixed.
    Refs.Key->Obj().SetActive(true);
    // The fallen bush is one more thing to put right, so the count goes up before the objective is
    // refreshed.
    Zudevede->TotalFixed += 1;
    Zudevede->RefreshObjective(0);
    co_await WaitGame(2);
    EndLook(Refs.Look2);
    SetMovement(true);
}

// Runs in timed stages: 1.15 seconds with the bedroom door out of use, 6 in which it can be tried,
// 5 of darkness, and half a second with the flashlight back before the door unlocks and the crying
// starts.
Routine _S4::Jumpscare3() {
    const Objects& r = Refs;
    Beat("the last puddle: the bathroom turns");
    PlayAnimation(*r.Whisper);
    r.LastLightswitch->Interactable = false;
    r.LastLightswitch->GhostTurnOn();
    r.LastLamp->StartFlickering();
    r.DoorEvil->Interactable = false;
    r.DoorEvil->GhostingLock();
    Zudevede->ChangeBGM(Bgm::Ghost, 0);
    Zudevede->PlaySFX(Sfx::HouseGroans, 1);
    Pause->StartFlickering();
    co_await WaitGame(1.15);

    r.DoorEvil->Interactable = true;
    co_await WaitGame(6);

    r.DoorEvil->Interactable = false;
    r.LastLightswitch->GhostTurnOffNoAudio();
    r.LastLamp->StopFlickering();
    r.Bulb->Play();
    // This call is a toggle, so it is made only when the light is on; otherwise it would switch
    // the light on just as the dark begins.
    if (Pause->FlashIsOn) StartRoutine(Pause->ToggleFlashlight());
    Pause->FlashSwitchable = false;
    for (Interact* s : r.LightswitchRandom)
        if (s && !s->Obj().IsDestroyed()) s->GhostTurnOffNoAudio();
    co_await WaitGame(5);

    Zudevede->ChangeBGM(Bgm::Menu, 0.1f);
    // The flashlight is off at this point and could not be switched during the dark, so the toggle
    // turns it on, even if the player had it off before the scare.
    StartRoutine(Pause->ToggleFlashlight());
    Pause->FlashSwitchable = true;
    r.LastLightswitch->Interactable = true;
    co_await WaitGame(0.5);

    r.DoorEvil->GhostingUnlock();
    r.DoorEvil->Interactable = true;
    r.Cry->Play();
    // Comes last because it lets Jumpscare4 start, which stops this crying and needs the door's
    // turn to be over.
    Crying = true;
}

Routine _S4::Jumpscare4() {
    const Objects& r = Refs;
    Beat("she stands at the bedroom door");
    r.Ghost->SetActive(true);
    r.Cry->Stop();
    if (auto* s = r.Look1->Get<AudioSource>()) s->Play();
    SetMovement(false);
    // Her half second is the whole scare: the view snaps to her rather than easing round.
    ToLookAt = r.Look3;
    CamLook = true;
    LookCam = true;
    ForcedLook(0);
    ZoomScare();
    Zudevede->PlaySFX(Sfx::LookSting, 0.75f);
    co_await WaitGame(0.5);
    LookCam = false;
    EndLook(r.Look3);
    co_await WaitGame(0.02);
    SpendStamina();
    // Ends the flashlight's flicker that Jumpscare3 started and left running.
    Pause->StopFlickering();
    r.Ghost->SetActive(false);
    SetMovement(true);
}

Routine _S4::NeedToLeave() {
    Beat("the flat is clean; time to leave");
    co_await WaitGame(1.5);
    StartRoutine(Zudevede->_Dialogue(22, 3, false));
}

}  // namespace ll
