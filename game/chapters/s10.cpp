/*
 * Plays a cleaning job in two rounds, first the house and then the basement, and ends it with the
 * player's capture. Checks fires each step once, behind an E flag, and starts the routine for it;
 * a few steps also ask for an earlier flag, because the same two men are talked to or moved again
 * and again. The scene changes happen behind fades with movement off: Place moves the men, the
 * props are switched, and only then does the next round of cleaning begin. Captured saves and
 * leaves for the next scene.
 */
#include "game/chapters/s10.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/npc/npc_dialogue.h"

namespace ll {

namespace {
// Where the men stand, in their frame's space.
constexpr Vec3 kJumpOut{-1.2f, 32.2f, -118.3f};
constexpr Vec3 kAtWork{-0.35f, 32.2f, -116.0f};
constexpr Vec3 kAtExit{-1.3f, 32.2f, -113.1f};
constexpr Vec3 kJumpBasement{-8.3f, 32.2f, -120.5f};
constexpr Vec3 kGuardBasement{-5.6f, 32.2f, -121.5f};
constexpr Vec3 kGuardStops{-7.35f, 32.2f, -119.465f};
// Set as a local position, so it counts from the body's own parent and not from the basement frame
// as the men's places do.
constexpr Vec3 kPlayerBasement{-7.5f, 31.25f, -121.5f};
}  // namespace

std::vector<ChapterScript::Reference> _S10::References() const {
    std::vector<Reference> out{
        {"man who jumps out", Refs.ManJump}, {"guard", Refs.ManGuard},         {"cleaning tools", Refs.Tools},
        {"doll", Refs.Doll},                 {"bathroom door", Refs.BathDoor}, {"exit door", Refs.ExitDoor},
        {"basement door", Refs.BasementDoor}, {"player's body", Refs.PlayerBody}, {"black screen", Refs.Black},
        {"slow-motion figure", Refs.Bags},   {"note", Refs.TheNote},           {"sound source", Refs.Audio1},
        {"capture look target", Refs.ToLookAt}, {"house frame", Refs.HouseFrame}, {"basement frame", Refs.BasementFrame},
        {"basement's mess", Refs.BasementMess},
    };
    // Checks asks for volumes 0 to 4. Each absent one gets its own null entry, and the size test
    // keeps a short list from being read past its end.
    for (size_t i = 0; i < 5; ++i) out.push_back({"trigger volume", i < Refs.T.size() ? Refs.T[i] : nullptr});
    // The men standing about: the chapter skips an empty entry.
    for (const NPCDialogue* man : Refs.Mens) out.push_back({"man standing about", man, Need::Optional});
    return out;
}

void _S10::ChapterStart() {
    T = Refs.T;
    ToLookAt = Refs.ToLookAt;
    Refs.ManJump->SetLines({19, 20, 21}, true);
    StartRoutine(StartScene());
}

Routine _S10::StartScene() {
    JobOpening o;
    o.musicVolume = 0.15f;
    o.objective = 0;
    o.showObjective = false;
    co_await JobSiteOpening(std::move(o));
}

void _S10::Place(NPCDialogue* man, const Object* frame, Vec3 local, float turn) {
    Object& o = man->Obj();
    // Only the frame's position is added; its rotation and scale don't count. With the frame at
    // (10, 0, 0), kAtWork becomes (9.65, 32.2, -116).
    const Vec3 at = frame->Position() + local;
    // An enabled agent is warped along with the object, so that both agree on where the man
    // stands.
    if (auto* agent = o.Get<NavAgent>(); agent && agent->Enabled()) agent->Warp(at);
    o.SetPosition(at);
    // The turn is added to the way he faces now: two placings with 90 make 180 unless something
    // turns him in between. Zero leaves his rotation alone.
    if (turn != 0) o.SetRotation(o.Rotation() * EulerDeg(0, turn, 0));
}

void _S10::SetMensTalkable(bool on) {
    for (NPCDialogue* man : Refs.Mens)
        if (man) man->Interactable = on;
}

void _S10::Checks() {
    NPCDialogue* jump = Refs.ManJump;
    NPCDialogue* guard = Refs.ManGuard;
    if (Once(E0, InT(0))) StartRoutine(Jumpscare1());
    if (Once(E1, jump->_IsTalked)) StartRoutine(LetsStart());
    if (Once(E2, InT(1) || InT(2))) {
        Refs.Audio1->Play();
        Zudevede->ChangeBGM(Bgm::Dread, 0.07f);
        StartRoutine(Zudevede->_Dialogue(30, 3, false));
    }
    // The house spends this flag, so finishing the basement later doesn't come back here.
    if (Once(E3, Zudevede->FinishCleaning)) {
        Beat("the house is clean; time to leave");
        Zudevede->StopCleaning();
        Zudevede->RefreshObjective(5);
        Refs.ExitDoor->Interactable = true;
        StartRoutine(Zudevede->_Dialogue(31, 3, false));
        SetMensTalkable(false);
    }
    // A door that is moving or already open counts, so the scare doesn't depend on catching the
    // animation.
    if (Once(E4, Refs.ExitDoor->OnAnimation || Refs.ExitDoor->_IsOpen)) StartRoutine(Jumpscare2());
    // E1 reads the same talked flag, so E4 is asked as well: the first talk alone must not send
    // the player to the basement.
    if (Once(E5, E4 && jump->_IsTalked)) StartRoutine(ToBasement());
    if (Once(E6, InT(3))) {
        Beat("the guard stands in the way");
        guard->NPCLook = true;
        guard->SetLines({28}, true);
        // His lines and his place are set before StartDialogue, so he speaks from the spot where
        // he blocks the way.
        Place(guard, Refs.BasementFrame, kGuardStops);
        StartRoutine(guard->StartDialogue());
        Refs.Audio1->Play();
    }
    if (Once(E7, E6 && guard->_IsTalked)) StartRoutine(Captured());
    if (Once(E8, InT(4))) StartRoutine(Jumpscare3());
    if (Once(E9, Refs.TheNote->Interacted)) StartRoutine(Zudevede->_Dialogue(39, 3, false));
}

Routine _S10::Jumpscare1() {
    Beat("a man jumps out");
    Place(Refs.ManJump, Refs.HouseFrame, kJumpOut);
    // The short wait puts the zoom, the sting and the talk after the move, when he already stands
    // at his new place.
    co_await WaitGame(0.01);
    ZoomScare();
    Zudevede->PlaySFX(Sfx::LookSting, 0.75f);
    StartRoutine(Refs.ManJump->StartDialogue());
}

Routine _S10::LetsStart() {
    Beat("hired; the cleaning begins");
    if (!Zudevede->Save.DollTaken) Refs.Doll->SetActive(false);
    Refs.BathDoor->Interactable = true;
    // Movement is off for 3 s, from the first fade to the second. The man and the tools change 2 s
    // in, behind the fade, so the player doesn't see them jump.
    SetMovement(false);
    Pause->FadeAnim(0);
    Zudevede->ShowObjective(false);
    co_await WaitGame(2);

    Refs.ManJump->SetLines({22}, true);
    Refs.ManJump->NPCLook = false;
    Place(Refs.ManJump, Refs.HouseFrame, kAtWork, 90);
    Refs.Tools->SetActive(true);
    co_await WaitGame(1);

    Pause->FadeAnim(0);
    SetMovement(true);
    co_await WaitGame(1);

    Zudevede->StartCleaning();
    Zudevede->RefreshObjective(0);
    Zudevede->ShowObjective(true);
}

Routine _S10::Jumpscare2() {
    Beat("stopped at the door");
    Refs.ManJump->NPCLook = true;
    Refs.ManJump->SetLines({24, 25, 26, 27}, true);
    Place(Refs.ManJump, Refs.HouseFrame, kAtExit);
    co_await WaitGame(0.01);
    ZoomScare();
    Zudevede->PlaySFX(Sfx::LookSting, 0.75f);
    StartRoutine(Refs.ManJump->StartDialogue());
}

Routine _S10::ToBasement() {
    Beat("sent down to the basement");
    SetMovement(false);
    Pause->FadeAnim(0);
    Zudevede->ShowObjective(false);
    co_await WaitGame(2);

    Refs.ManJump->SetLines({31}, true);
    Refs.ManJump->NPCLook = false;
    Place(Refs.ManJump, Refs.BasementFrame, kJumpBasement, 90);
    Place(Refs.ManGuard, Refs.BasementFrame, kGuardBasement);
    // The body is moved while movement is still off, so the player's walking can't work against
    // the jump; control returns 1 s later.
    Refs.PlayerBody->SetLocalPosition(kPlayerBasement);
    Refs.Tools->SetActive(true);
    Refs.BasementMess->SetActive(true);
    co_await WaitGame(1);

    Pause->FadeAnim(0);
    SetMovement(true);
    Refs.BasementDoor->Ghosting();
    co_await WaitGame(1);

    // The first round was stopped at E3, so the basement needs a start of its own.
    Zudevede->StartCleaning();
    Zudevede->RefreshObjective(14);
    Zudevede->ShowObjective(true);
    // Undoes the switch-off from E3, so the men can be talked to again.
    SetMensTalkable(true);
}

// The capture: the guard strikes, the screen goes black and stays so; the save carries the player on.
Routine _S10::Captured() {
    Beat("the guard strikes");
    SetMovement(false);
    if (auto* anim = Refs.ManGuard->Obj().GetInChildren<Animator>()) anim->SetTrigger("Attack");
    if (auto* s = Refs.Black->Obj().Get<AudioSource>()) s->Play();
    Zudevede->ChangeBGM(Bgm::Menu, 0);
    LookCam = true;
    ForcedLook(0);
    co_await WaitGame(0.5);
    Refs.Black->alpha = 1;
    // Saved with 11 once the screen is black, 0.5 s after the strike, and 2 s before the scene
    // changes. Neither movement nor the screen is given back here.
    Pause->SaveGame(11);
    co_await WaitGame(2);
    Pause->SceneNext(true);
}

Routine _S10::Jumpscare3() {
    Beat("someone stands in the bathroom, and time slows");
    // Pausing is blocked while time is slowed, so that the pause menu can't interfere with the
    // time scale halfway through.
    Pause->Pauseable = false;
    Time().SetTimeScale(0.2f);
    Zudevede->PlaySFX(Sfx::ScareStart, 1);
    Refs.Bags->SetActive(true);
    ZoomScare();
    // Counted in real time: at a time scale of 0.2, a game wait of 2 s would last 10 s.
    co_await WaitReal(2);
    Pause->Pauseable = true;
    Time().SetTimeScale(1);
    Zudevede->PlaySFX(Sfx::ScareEnd, 1);
    SpendStamina();
    Refs.Bags->SetActive(false);
}

}  // namespace ll
