/*
 * Drives a cleaning job that turns into a way out to be found: Checks starts each step once, and a
 * few flags divide the chapter. Talking to the owner begins the work, and finished cleaning swaps
 * the stairs door for a chained one. Trying that door sets E5, which the toy change, the running
 * feet and the last sighting wait for. The scare routines share ToLookAt, CamLook and the movement
 * lock, and give view and movement back when their time is up.
 */
#include "game/chapters/s6.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/chapters/flicker.h"
#include "game/cleaning/trash.h"
#include "game/core/items.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/npc/npc_dialogue.h"

namespace ll {
namespace {

constexpr Sfx kSfxHouseActs = Sfx::HouseGroans;
constexpr Sfx kSfxSuddenFace = Sfx::LookSting;
constexpr Sfx kSfxGirl = Sfx::Apparition;

void Show(Object* o, bool shown) {
    o->SetActive(shown);
}

// Either part may be absent: an object with only a sound, or only an animator, still plays what it
// has.
void PlayAnimation(Object* o) {
    if (auto* a = o->Get<Animator>()) a->SetTrigger("Play");
    if (auto* s = o->Get<AudioSource>()) s->Play();
}

void Play(AudioSource* s) {
    s->Play();
}

}  // namespace

std::vector<ChapterScript::Reference> _S6::References() const {
    const Objects& r = Refs;
    // Switch[1] is listed by itself as needed, because CleaningDone uses it without a null check;
    // a list too short to hold it gives null.
    std::vector<Reference> out{
            {"NPC", r.NPC},         {"JumpIn", r.JumpIn},     {"LockDoor", r.LockDoor}, {"PlayerBody", r.PlayerBody},
            {"Bucket", r.Bucket},   {"Bin", r.Bin},           {"Cage", r.Cage},         {"DollAnim", r.DollAnim},
            {"DollFix", r.DollFix}, {"Girl1", r.Girl1},       {"Girl2", r.Girl2},       {"Girl3", r.Girl3},
            {"Girl4", r.Girl4},     {"Look1", r.Look1},       {"Look2", r.Look2},       {"Look3", r.Look3},
            {"Light", r.Light},     {"Door1", r.Door1},       {"Door2", r.Door2},       {"Chain", r.Chain},
            {"Explode", r.Explode}, {"Laught", r.Laught},     {"Laught2", r.Laught2},   {"Laught3", r.Laught3},
            {"Toy1", r.Toy1},       {"Toy2", r.Toy2},         {"Board1", r.Board1},     {"Note1", r.Note1},
            {"Note2", r.Note2},     {"Shelve", r.Shelve},     {"Steps", r.Steps},       {"ExitDoor", r.ExitDoor},
            {"End", r.End},         {"Switch[1]", r.Switch.size() > 1 ? r.Switch[1] : nullptr}};
    // The basement's other switches: the chapter skips an empty entry.
    for (size_t i = 0; i < r.Switch.size(); ++i)
        if (i != 1) out.push_back({"Switch", r.Switch[i], Need::Optional});
    return out;
}

void _S6::ChapterStart() {
    // "呜！" to scare, then sorry, then the basement is yours.
    Refs.NPC->SetLines({9, 10, 11}, true);
    ToLookAt = Refs.DollAnim;
    StartRoutine(StartScene());
}

Routine _S6::StartScene() {
    JobOpening o;
    o.musicVolume = 0.1f;
    o.objective = 11;  // explore the basement
    // The flashlight is only made switchable here; turning it on is left to the player.
    o.extraSteps = [this] { Pause->FlashSwitchable = true; };
    co_await JobSiteOpening(std::move(o));
}

void _S6::Checks() {
    const Objects& r = Refs;
    // The owner jumps out only while still hiding: once talked to, the owner has gone upstairs.
    if (Once(E0, !E1 && r.LockDoor->_IsTouched && InT(0))) StartRoutine(Jumpscare1());
    if (Once(E1, r.NPC->IsTalked())) StartRoutine(LetsStart());
    if (Once(E2, r.Cage->IsFixed && InT(1))) StartRoutine(DollFell());
    if (Once(E3, r.Note1->Interacted && InT(2))) StartRoutine(Jumpscare2());
    if (Once(E4, Zudevede->FinishCleaning)) CleaningDone();
    if (Once(E5, r.Door2->_IsTouched)) DoorChainedTried();
    if (Once(E6, E5 && InT(3))) StartRoutine(LetsPlay());
    if (Once(E7, InT(4))) StartRoutine(Jumpscare3());
    // Shares trigger 2 with the E3 step; which note has been read decides what entering it sets
    // off.
    if (Once(E8, r.Note2->Interacted && InT(2))) {
        Beat("the shelf slides aside");
        PlayAnimation(r.Shelve);
    }
    if (Once(E9, E5 && InT(5))) {
        Beat("little feet run past");
        if (auto* a = r.Steps->Get<Animator>()) a->Play("Foot");
    }
    if (Once(E10, E5 && InT(6))) StartRoutine(Jumpscare4());
    if (Once(E11, r.ExitDoor->OnAnimation || r.ExitDoor->_IsOpen))
        StartRoutine(EndOfJob(r.End, {items::ch6::kBoltCutter, items::ch6::kGrandfathersNote, items::ch6::kClue1, items::ch6::kClue2,
                                      items::ch6::kClue3, items::ch6::kClue4}, 7));
}

Routine _S6::Jumpscare1() {
    Beat("the owner jumps out by the cold-store door");
    PlayAnimation(Refs.JumpIn);
    co_await WaitGame(0.11);
    Zudevede->PlaySFX(kSfxSuddenFace, 0.75f);
    // The scare opens the talk by itself, and once the owner counts as talked to, E1 starts the
    // work.
    StartRoutine(Refs.NPC->StartDialogue());
}

Routine _S6::LetsStart() {
    Beat("the owner leaves; the work begins");
    Zudevede->TotalFixed += 1;  // the doll will fall and want putting back
    co_await FadeAndTeleport(Refs.PlayerBody, CleaningStart, [this] {
        Show(Refs.Bucket, true);
        Show(Refs.Bin, true);
        Show(Refs.JumpIn, false);
    });
}

Routine _S6::DollFell() {
    Beat("the doll falls off its shelf");
    SetMovement(false);
    ToLookAt = Refs.DollAnim;
    CamLook = true;
    ZoomScare();
    Zudevede->ChangeBGM(Bgm::Ghost, 0);
    Zudevede->PlaySFX(kSfxHouseActs, 1);
    PlayAnimation(Refs.DollAnim);
    // Half a second for the fall, then 1.5 with the fixable doll in place: the player is held for
    // 2 seconds in all.
    co_await WaitGame(0.5);
    // The doll on the floor is the one to put back.
    Show(Refs.DollAnim, false);
    Refs.DollFix->Obj().SetActive(true);
    Refs.DollFix->Interactable = true;
    co_await WaitGame(1.5);
    CamLook = false;
    SetMovement(true);
    Zudevede->ChangeBGM(Bgm::Dread, 0.1f);
    co_await WaitGame(1);
    // Changed a second after CamLook went off, so it only stores a target: the one Jumpscare2 will
    // use.
    ToLookAt = Refs.Look1;
    Zudevede->RandomNoise = true;
}

// The girl appears before the view turns to her. After the second is up, the view, the movement
// and her disappearance follow with no wait between them, so she is gone as soon as the player can
// walk. lookAfter is only stored, since CamLook is off by then.
Routine _S6::Glimpse(Object* girl, Object* look, Object* lookAfter) {
    Show(girl, true);
    Zudevede->PlaySFX(kSfxGirl, 1);
    SetMovement(false);
    ToLookAt = look;
    CamLook = true;
    ZoomScare();
    Pause->StartFlickering();
    co_await WaitGame(1);
    Pause->StopFlickering();
    CamLook = false;
    ToLookAt = lookAfter;
    SetMovement(true);
    Show(girl, false);
    co_await WaitGame(0.02);
    SpendStamina();
}

Routine _S6::Jumpscare2() {
    Beat("a girl among the boxes");
    co_await Glimpse(Refs.Girl1, Refs.Look1, Refs.Look2);
}

Routine _S6::Jumpscare3() {
    Beat("a girl by the boiler");
    // Look2 serves as both the target and the one left behind, so ToLookAt stays where this
    // sighting put it.
    co_await Glimpse(Refs.Girl3, Refs.Look2, Refs.Look2);
}

// Has no waits, so the doors and the chain change within a single check and the player never finds
// the stairs with both doors or none.
void _S6::CleaningDone() {
    Beat("the basement is clean; the stairs door is chained");
    Zudevede->StopCleaning();
    Zudevede->RefreshObjective(5);
    Show(Refs.Door1, false);
    Show(&Refs.Door2->Obj(), true);
    Show(Refs.Chain, true);
    // This switch is turned on before all of them are locked, so the player can't turn it off
    // again until LetsPlay switches them off and frees them.
    Refs.Switch[1]->GhostTurnOn();
    for (Interact* s : Refs.Switch)
        if (s) s->Interactable = false;
}

// The girl shown here stays on the stairs until LetsPlay hides her. The garden door becomes usable
// here rather than in CleaningDone, so the way out opens only after the chained door has been
// tried.
void _S6::DoorChainedTried() {
    Beat("the chained door is tried; she is on the stairs");
    Show(Refs.Girl2, true);
    Refs.Light->StartFlickering();
    Show(&Refs.DollFix->Obj(), false);
    Zudevede->PlaySFX(kSfxHouseActs, 1);
    Zudevede->ChangeBGM(Bgm::Ghost, 0.15f);
    Pause->StartFlickering();
    Refs.ExitDoor->Interactable = true;
}

Routine _S6::LetsPlay() {
    Beat("a burst of light; the toys have changed");
    Pause->StopFlickering();
    Play(Refs.Explode);
    Show(Refs.Girl2, false);
    // Each switch goes dark before it is handed back, so this part begins unlit and the player can
    // turn the bulbs on again. Null entries are skipped.
    for (Interact* s : Refs.Switch)
        if (s) {
            s->GhostTurnOffNoAudio();
            s->Interactable = true;
        }
    Show(Refs.Toy1, false);
    Show(Refs.Toy2, true);
    Show(Refs.Board1, false);
    co_await WaitGame(1);
    Play(Refs.Laught);
    Zudevede->RefreshObjective(12);  // open the locked box
    co_await WaitGame(1);
    StartRoutine(Zudevede->_Dialogue(28, 3, false));
}

// Follows the same order as Glimpse, with half a second instead of a full one, laughter and a
// sting over it, and no new target stored afterwards.
Routine _S6::Jumpscare4() {
    Beat("she laughs in the dark, face to face");
    Show(Refs.Girl4, true);
    SetMovement(false);
    ToLookAt = Refs.Look3;
    CamLook = true;
    ZoomScare();
    Play(Refs.Laught3);
    Pause->StartFlickering();
    Play(Refs.Laught2);
    Zudevede->PlaySFX(kSfxSuddenFace, 0.75f);
    co_await WaitGame(0.5);
    Pause->StopFlickering();
    CamLook = false;
    SetMovement(true);
    Show(Refs.Girl4, false);
    // The stamina is spent just after control has returned and she is hidden, as in Glimpse.
    co_await WaitGame(0.02);
    SpendStamina();
}

}  // namespace ll
