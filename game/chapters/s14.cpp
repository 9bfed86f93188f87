/*
 * Carries the last night from a long waking through bath and breakfast to the doorbell and the
 * visitor's attack. The longer steps are routines, while Checks watches for the moments that start
 * them and uses the flags to keep their order. After the blow the path splits on the doll: with it
 * the player recovers and must go to bed, without it the night ends at once. Both paths finish in
 * LastNight, which saves and asks for the next scene.
 */
#include "game/chapters/s14.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"

namespace ll {
namespace {

constexpr Sfx kSfxSheets = Sfx::WakeSwell, kSfxBreath = Sfx::WakingBreath, kSfxBedCreak = Sfx::BedCreak, kSfxScare = Sfx::LookSting;

// An object without a source stays silent, but the object itself must exist.
void PlaySound(Object* o) {
    if (auto* src = o->Get<AudioSource>()) src->Play();
}

}  // namespace

std::vector<ChapterScript::Reference> _S14::References() const {
    std::vector<Reference> out;
    HomeReferences(out);
    out.push_back({"doll", Refs.Doll});
    out.push_back({"visitor", Refs.Mark});
    out.push_back({"blackout", Refs.Black});
    out.push_back({"blow's sound", Refs.Damage});
    out.push_back({"girl", Refs.Girl});
    return out;
}

void _S14::ChapterStart() {
    HomeStart();
    // Hidden here whatever state the scene was built in; he appears when the player is done at the
    // door.
    Refs.Mark->Obj().SetActive(false);
    StartRoutine(StartScene());
}

// A longer waking than the other mornings: lying awake in the dark for a while first.
Routine _S14::StartScene() {
    Animator* camAnim = Cam ? Cam->Get<Animator>() : nullptr;
    // The bedroom's state picks the clip, and the same test picks the waking clip further down;
    // the two must agree, Lying with Wake and Lying2 with Wake2.
    if (camAnim) camAnim->Play(Zudevede->Save.FBedroom == 1 ? "Lying" : "Lying2");
    co_await WaitGame(1);
    Zudevede->RefreshObjective(6);
    if (IntroAnim)
        if (auto* a = IntroAnim->Get<Animator>()) a->SetTrigger("Fade");
    if (Crosshair) Crosshair->SetTrigger("CrossOff");
    Zudevede->ChangeBGM(Bgm::Menu, 0.15f);
    co_await WaitGame(12);
    // The flat is changed 1 s before the fade is called, so the doll or the altered room is in
    // place by then.
    if (Zudevede->Save.DollTaken) PlaceDollAtRandom(Refs.Doll);
    else ShowChangedRoom();
    ChooseBreakfast();
    co_await WaitGame(1);
    Pause->FadeAnim(1);
    co_await WaitGame(2);
    if (!Zudevede->Save.DollTaken) StartRoutine(Zudevede->_Dialogue(65, 3, false));
    co_await WaitGame(4);
    if (camAnim) camAnim->Play(Zudevede->Save.FBedroom == 1 ? "Wake" : "Wake2");
    Zudevede->PlaySFX(kSfxSheets, 1);
    co_await WaitGame(5);
    Zudevede->PlaySFX(kSfxBreath, 1);
    co_await WaitGame(0.5);
    Zudevede->PlaySFX(kSfxBedCreak, 1);
    co_await WaitGame(1);
    std::vector<Mail> mail = {{2, 1}, {2, 3}, {3, 2}, {4, 4}, {6, 5}};
    if (!Zudevede->Save.DollTaken) mail.push_back({1, 7});
    // This is the pair that came with breakfast in chapter 12, now counted among the old mail.
    mail.push_back({8, 6});
    // The rest is the common waking from the moment the eyes are open.
    WakeDesc awake;
    awake.oldMail = std::move(mail);
    awake.onlyAwake = true;
    co_await WakeUp(std::move(awake));
}

Routine _S14::Breakfast() {
    // E1 is already set when this routine starts, so using the door during the meal would pass the
    // check for E2 and bring the visitor early. The door stays blocked until 9.5 s after the meal
    // (6 + 0.5 + 3).
    Refs.DoorBell->Interactable = false;
    co_await Eating({.objective = 99});
    Zudevede->ShowObjective(false);
    co_await WaitGame(6);
    Beat("the doorbell rings in the night");
    RingDoorBell();
    Zudevede->RefreshObjective(2);
    co_await WaitGame(0.5);
    StartRoutine(Zudevede->_Dialogue(15, 3, false));
    Zudevede->ShowObjective(true);
    co_await WaitGame(3);
    Refs.DoorBell->Interactable = true;
}

Routine _S14::Ending() {
    Beat("Mark attacks");
    SetMovement(false);
    if (auto* anim = Refs.Mark->Obj().Get<Animator>()) anim->SetTrigger("Attack");
    // Only the sound of the black is used at this point; the picture stays until alpha is set on
    // the path without the doll.
    PlaySound(&Refs.Black->Obj());
    Zudevede->ChangeBGM(Bgm::Leaving, 0);
    LookCam = true;
    PlaySound(Refs.Damage);
    co_await WaitGame(0.5);
    if (Zudevede->Save.DollTaken) {
        Beat("the player lives through it");
        LookCam = false;
        co_await WaitGame(0.05);
        SetMovement(true);
        // He is lowered rather than deactivated: from a height of 0, where he was placed, he ends
        // at -10.22.
        Vec3 p = Refs.Mark->Obj().LocalPosition();
        p.y -= kMarkDrops;  // out of the way, below the flat
        Refs.Mark->Obj().SetLocalPosition(p);
        SpendStamina();
        co_await WaitGame(2);
        StartRoutine(Zudevede->_Dialogue(62, 3, false));
        Zudevede->ShowObjective(true);
        // Going to bed needs both this flag and the bed's volume, which is activated just below.
        CanRest = true;
        // The bed is where the night ends now.
        if (!T.empty() && T[0]) T[0]->Obj().SetActive(true);
        co_return;
    }
    Beat("everything goes black");
    Refs.Black->alpha = 1;
    // CanRest stays false on this path, so the bed check in Checks cannot start LastNight a second
    // time.
    co_await LastNight();
}

Routine _S14::Peek() {
    Beat("the girl peeks from the kitchen");
    Refs.Girl->SetActive(true);
    co_await WaitGame(1);
    Refs.Girl->SetActive(false);
}

Routine _S14::LastNight() {
    Beat("the last night is over");
    // The save is made before the scene change is requested.
    Pause->SaveGame(14);
    Pause->SceneNext(true);
    co_await WaitGame(1);
}

void _S14::Checks() {
    LensEffect();
    // The door takes two steps: E2 is set while it is in use, and E3 follows in a later pass, once
    // that use has ended. The visitor therefore appears after the player has finished at the door,
    // not during it.
    if (Refs.DoorBell->OnAnimation && Once(E2, E1)) {
        Zudevede->ShowObjective(false);
        Zudevede->RefreshObjective(20);
    }
    if (Once(E0, Refs.Bath->Interacted)) {
        StartRoutine(TakeBath());
        if (Eat) Eat->Interactable = true;
    }
    if (Once(E1, Eat && Eat->Interacted)) StartRoutine(Breakfast());
    if (Once(E3, !Refs.DoorBell->OnAnimation && E2)) {
        Beat("Mark is in the flat");
        Refs.Mark->Obj().SetActive(true);
        Refs.Mark->Obj().SetLocalPosition(kMarkStands);
        StartRoutine(Refs.Mark->StartDialogue());
        Zudevede->PlaySFX(kSfxScare, 0.7f);
        ZoomScare();
    }
    if (Once(E4, Refs.Mark->IsTalked() && E3)) StartRoutine(Ending());
    if (Once(E5, CanRest && InT(0))) StartRoutine(LastNight());
    if (Once(E6, AnyToiletUsed())) StartFlushOnce();
    // The flag is used up on the first entry even when the doll was kept; the save decides only
    // whether the line is spoken.
    if (Once(E7, InT(1)) && !Zudevede->Save.DollTaken) StartRoutine(Zudevede->_Dialogue(63, 3, false));
    // Entering the kitchen before the bath does not use up the glimpse, since E0 is part of the
    // condition.
    if (Once(E8, InT(2) && E0)) StartRoutine(Peek());
}

}  // namespace ll
