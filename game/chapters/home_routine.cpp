/*
 * Runs the day in the flat as timed routines. WakeUp chooses the breakfast into Eat, opens the
 * eyes and ends in StandUp, which returns control and delivers the old mail. TakeBath and Eating
 * share a pattern of fade, act, fade, and Eating may go on to deliver a job offer. HomeStart has
 * to run before ChooseBreakfast, because it puts the breakfasts away. The small queries read the
 * state of the laptop and toilets directly.
 */
#include "game/chapters/home_routine.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"
#include "game/cleaning/laptop.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"

namespace ll {
namespace {

// The engine's lens distortion runs -1..1 and bends harder than its number suggests: the door's
// fish-eye is strong, the flat's own bend a hint.
constexpr float kLensAtTheDoor = 0.5f;  // looking through the door's lens
constexpr float kLensAtHome = 0.15f;
constexpr Vec3 kStandingCamera{0, 1.62f, 0};

// Sounds of the wake-up.
constexpr Sfx kSheets = Sfx::WakeSwell, kBreath = Sfx::WakingBreath, kBedCreak = Sfx::BedCreak;

// Switches off the mesh but not the object, whose own sound the callers have just started.
void HideMesh(Interact* it) {
    if (auto* r = it->Obj().Get<MeshRenderer>()) r->SetEnabled(false);
}

}  // namespace

void HomeSteps::PlayOwnSound(Interact* it) {
    if (auto* src = it->Obj().Get<AudioSource>()) src->Play();
}

// Lasts wakeSeconds plus 1.5 game seconds; WakeUp awaits it, so standing up follows the last
// sound.
Routine HomeSteps::OpenEyes(const char* wakeAnimation, float wakeSeconds) {
    Pause->FadeAnim(1);
    if (Cam)
        if (auto* camAnim = Cam->Get<Animator>()) camAnim->Play(wakeAnimation);
    Zudevede->PlaySFX(kSheets, 1);
    co_await WaitGame(wakeSeconds);
    Zudevede->PlaySFX(kBreath, 1);
    co_await WaitGame(0.5);
    Zudevede->PlaySFX(kBedCreak, 1);
    co_await WaitGame(1);
}

void HomeSteps::GetUp() {
    // The crosshair returns only if the menu's setting is 1, since WakeUp turned it off
    // regardless.
    if (Pause->TCrosshair == 1 && Crosshair) Crosshair->SetTrigger("CrossOn");
    Zudevede->ShowObjective(true);
    if (Cam) {
        if (auto* camAnim = Cam->Get<Animator>()) camAnim->Play("Idle");
        // Puts the camera upright at standing height, whatever pose the wake animation left it in.
        Cam->SetLocalPosition(kStandingCamera);
        Cam->SetLocalRotation(Quat(1, 0, 0, 0));
    }
    SetMovement(true);
    Zudevede->SpawnInventory();
    if (IntroAnim)
        if (auto* a = IntroAnim->Get<Animator>()) a->SetTrigger("Fade");
}

// The sounds start together at one second and movement returns at six. No entry may be null, as
// PlayOwnSound doesn't check.
Routine HomeSteps::FlushToilets(std::array<Interact*, 3> toilets) {
    Beat("the toilet");
    Pause->FadeAnim(0);
    SetMovement(false);
    co_await WaitGame(1);
    for (Interact* t : toilets) PlayOwnSound(t);
    co_await WaitGame(4);
    Pause->FadeAnim(0);
    co_await WaitGame(1);
    SetMovement(true);
}

// Kitchen level 3 gives breakfast 2 whatever the coin says; at other levels coin 0 gives 0 and any
// other coin gives 1.
int HomeChapter::FoodFor(int kitchenLevel, int coin) { return kitchenLevel == 3 ? 2 : (coin == 0 ? 0 : 1); }

std::vector<Vec3> HomeChapter::DollSpots(int bedroomLevel) {
    std::vector<Vec3> spots = {
        {-2.3f, 0, -1.5f},  // the bedroom floor by the door
        {-1.9f, 0, 3.9f},   // under the living-room window
        {0.5f, 0, -2.9f},   // the hallway, against the wall
        {4.3f, 0, 0.4f},    // the kitchen floor by the bar
    };
    if (bedroomLevel > 1) spots.push_back({-4.9f, 0.55f, -3.3f});  // on the bed
    return spots;
}

// The interactable part hangs under the doll's body, so moving or showing the doll means acting on
// its parent.
Object* HomeChapter::DollBody(Interact* doll) { return doll ? doll->Obj().Parent() : nullptr; }

void HomeChapter::PlaceDollAtRandom(Interact* doll) {
    Object* body = DollBody(doll);
    if (!body) return;
    const std::vector<Vec3> spots = DollSpots(Zudevede->Save.FBedroom);
    // Indexing relies on the integer Range leaving out its upper bound: four spots must give 0 to
    // 3, and five, from bedroom level 2 up, 0 to 4.
    const Vec3 at = spots[static_cast<size_t>(Rng().Range(0, static_cast<int>(spots.size())))];
    body->SetLocalPosition(at);
    body->SetActive(true);
    doll->Interactable = true;
    char line[96];
    std::snprintf(line, sizeof line, "the kept doll is at %.1f, %.1f, %.1f", at.x, at.y, at.z);
    Beat(line);
}

void HomeChapter::ShowChangedRoom() {
    home_.Room1->SetActive(false);
    home_.Room2->SetActive(true);
    Beat("the bedroom has changed");
}

void HomeChapter::RingDoorBell() {
    if (auto* bell = home_.DoorBell->Obj().Get<AudioSource>()) bell->Play();
}

// Appends to the caller's list, keeping what is already there. The entries use the default need,
// Required, so a null one keeps the chapter idle; that is why the methods below use these pointers
// unchecked.
void HomeChapter::HomeReferences(std::vector<Reference>& out) const {
    out.push_back({"doorbell", home_.DoorBell});
    out.push_back({"bath", home_.Bath});
    out.push_back({"first breakfast", home_.Food[0]});
    out.push_back({"second breakfast", home_.Food[1]});
    out.push_back({"third breakfast", home_.Food[2]});
    out.push_back({"first toilet", home_.Toilet[0]});
    out.push_back({"second toilet", home_.Toilet[1]});
    out.push_back({"third toilet", home_.Toilet[2]});
    out.push_back({"laptop", home_.Laptop});
    out.push_back({"front door", home_.FrontDoor});
    out.push_back({"room as it is", home_.Room1});
    out.push_back({"changed room", home_.Room2});
    for (size_t i = 0; i < home_.T.size(); ++i) out.push_back({"trigger volume", home_.T[i]});
}

std::vector<ChapterScript::Reference> HomeChapter::References() const {
    std::vector<Reference> out;
    HomeReferences(out);
    return out;
}

void HomeChapter::HomeStart() {
    T = home_.T;
    // The door stays shut until OpenTheWayOut.
    home_.FrontDoor->Interactable = false;
    home_.Bath->Interactable = true;
    for (Interact* food : home_.Food) {
        food->Interactable = false;
        food->Obj().SetActive(false);
    }
    if (Volume) Volume->settings.lensDistortion = true;
}

// Worked out afresh from the doorbell's state on each call, so leaving the door needs no reset
// step. HomeStart has already switched the distortion on.
void HomeChapter::LensEffect() {
    if (!Volume) return;
    const bool atTheDoor = home_.DoorBell->OnAnimation;
    Volume->settings.lensDistortionIntensity = atTheDoor ? kLensAtTheDoor : kLensAtHome;
}

void HomeChapter::ChooseBreakfast() {
    // The coin is drawn even at kitchen level 3, where FoodFor ignores it.
    const int chosen = FoodFor(Zudevede->Save.FKitchen, Rng().Range(0, 2));
    Eat = home_.Food[static_cast<size_t>(chosen)];
    // The good breakfast waits on the level-3 table: make sure its table is out.
    Eat->Obj().SetActive(true);
    Eat->Interactable = false;  // after the bath
}

void HomeChapter::SpawnMail(const std::vector<Mail>& mail) {
    for (const Mail& m : mail) Zudevede->_SpawnEmail(m.first, m.second, 0);
}

bool HomeChapter::AnyToiletUsed() const {
    return std::any_of(home_.Toilet.begin(), home_.Toilet.end(), [](const Interact* t) { return t->Interacted; });
}

// A CurrentJob of 0 counts as no job taken.
bool HomeChapter::JobAccepted() const { return home_.Laptop->CurrentJob != 0; }

bool HomeChapter::LaptopInUse() const { return home_.Laptop->OnAnimation; }

void HomeChapter::OpenTheWayOut() {
    Zudevede->RefreshObjective(9);
    home_.FrontDoor->Interactable = true;
}

void HomeChapter::StartFlushOnce() {
    if (Flushed) return;
    // Set before the routine starts, so a call on a later frame cannot start a second flush with
    // overlapping fades.
    Flushed = true;
    StartRoutine(ToiletFlush());
}

Routine HomeChapter::WakeUp(WakeDesc desc) {
    // This short way skips ChooseBreakfast, so Eat stays as it was.
    if (desc.onlyAwake) {
        StandUp(desc);
        co_return;
    }
    Zudevede->RefreshObjective(desc.objective);
    if (IntroAnim)
        if (auto* a = IntroAnim->Get<Animator>()) a->SetTrigger("Fade");
    if (Crosshair) Crosshair->SetTrigger("CrossOff");
    Zudevede->ChangeBGM(Bgm::Menu, 0.15f);
    co_await WaitGame(desc.w1);
    // Runs before the breakfast is chosen, so a change it makes to the kitchen level counts in the
    // choice.
    if (desc.outOfBed) desc.outOfBed();
    ChooseBreakfast();
    co_await WaitGame(1);
    if (desc.eyesOpen) desc.eyesOpen();
    const bool plainBed = Zudevede->Save.FBedroom == 1;
    co_await OpenEyes(plainBed ? "Wake" : "Wake2", desc.w2);
    StandUp(desc);
}

void HomeChapter::StandUp(const WakeDesc& desc) {
    GetUp();
    SpawnMail(desc.oldMail);
    Beat("awake; the day's old e-mails are on the laptop");
    if (desc.awake) desc.awake();
}

// Sound, hidden mesh and new objective come one second in, between the two fade calls; movement
// returns at six seconds, after the objective is shown again.
Routine HomeChapter::TakeBath() {
    Beat("a bath");
    SetMovement(false);
    Pause->FadeAnim(0);
    Zudevede->ShowObjective(false);
    co_await WaitGame(1);
    PlayOwnSound(home_.Bath);
    HideMesh(home_.Bath);
    Zudevede->RefreshObjective(7);
    co_await WaitGame(4);
    Pause->FadeAnim(0);
    co_await WaitGame(1);
    Zudevede->ShowObjective(true);
    SetMovement(true);
}

// Eat must have been set by ChooseBreakfast. When an offer is due, the player can move after six
// seconds but the objective stays hidden until the mail arrives.
Routine HomeChapter::Eating(BreakfastDesc desc) {
    Beat("breakfast");
    Pause->FadeAnim(0);
    SetMovement(false);
    Zudevede->ShowObjective(false);
    co_await WaitGame(1);
    PlayOwnSound(Eat);
    HideMesh(Eat);
    Zudevede->RefreshObjective(desc.objective);
    co_await WaitGame(4);
    Pause->FadeAnim(0);
    co_await WaitGame(1);
    SetMovement(true);
    if (!desc.offer) {
        Zudevede->ShowObjective(true);
        co_return;
    }
    if (desc.midway) {
        co_await WaitGame(desc.midwayAt);
        desc.midway();
        // The midway step splits the wait without lengthening it: with offerAfter 10 and midwayAt
        // 4 it waits 4, then 6. midwayAt should not exceed offerAfter.
        co_await WaitGame(desc.offerAfter - desc.midwayAt);
    } else {
        co_await WaitGame(desc.offerAfter);
    }
    Zudevede->_SpawnEmail(desc.mail.first, desc.mail.second, 1);
    Zudevede->RefreshObjective(8);
    Zudevede->ShowObjective(true);
    Beat("the day's job offer has arrived");
}

Routine HomeChapter::LeaveHome(int progress, bool musicOut) {
    Beat("leaving home");
    if (musicOut) Zudevede->ChangeBGM(Bgm::Leaving, 0);
    // Progress is saved before the next scene is asked for, while this scene's hub and menu are
    // still in place.
    Pause->SaveGame(progress);
    Pause->SceneNext(true);
    co_await WaitGame(3);
}

}  // namespace ll
