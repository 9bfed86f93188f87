/*
 * Runs the captive's escape, from waking on the basement floor to leaving by the exit door. A
 * timed routine plays the waking and gives control back at its end; from there a poll of one-shot
 * flags drives the story. Reading the note reveals the key, opening the basement door brings on
 * the first man, and the end of his talk turns him into a pursuer. The exit door closes the
 * chapter by setting IsDead before the job's ending starts.
 */
#include "game/chapters/s11.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/engine.h"
#include "game/cleaning/end_screen.h"
#include "game/core/items.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/thugs.h"
#include "game/settings/settings_keys.h"

namespace ll {

std::vector<ChapterScript::Reference> _S11::References() const {
    // The pursuit is looked up through the first man, so he is tested first; a null man then
    // yields a null entry instead of a crash while the list is being built.
    std::vector<Reference> out{
        {"doll", Refs.Doll},           {"note", Refs.Note},        {"key", Refs.Key},
        {"basement door", Refs.BasementDoor}, {"exit door", Refs.ExitDoor}, {"first man", Refs.Man1},
        {"second man", Refs.Man2},     {"sound source 1", Refs.Audio1}, {"sound source 2", Refs.Audio2},
        {"sound source 3", Refs.Audio3}, {"earnings screen", Refs.End},
        {"first man's pursuit", Refs.Man1 ? Refs.Man1->Obj().Get<Thugs>() : nullptr},
    };
    // Checks asks about volume 0 alone, so that one is listed, and an empty list counts as a null
    // reference.
    out.push_back({"trigger volume", Refs.T.empty() ? nullptr : Refs.T[0]});
    return out;
}

void _S11::ChapterStart() {
    T = Refs.T;
    StartRoutine(StartScene());
}

// Waking on the basement floor: the slow fade in, the flashlight found, the house's sounds.
Routine _S11::StartScene() {
    Zudevede->RefreshObjective(15);
    if (Crosshair) Crosshair->SetTrigger("CrossOff");
    Zudevede->ChangeBGM(Bgm::Menu, 0.1f);
    if (Zudevede->Save.DollTaken) Refs.Doll->SetActive(true);
    co_await WaitGame(4);

    Pause->FadeAnim(1);
    Refs.Audio1->Play();
    if (Cam)
        if (auto* anim = Cam->Get<Animator>()) anim->SetTrigger("Wake3");
    co_await WaitGame(2);
    Zudevede->PlaySFX(Sfx::WakingBreath, 1);
    co_await WaitGame(0.5);
    Zudevede->PlaySFX(Sfx::BedCreak, 1);
    StartRoutine(Pause->ToggleFlashlight());
    co_await WaitGame(0.5);
    ZoomScare();
    Zudevede->PlaySFX(Sfx::GhostDoor, 1);
    Refs.Audio2->Play();
    co_await WaitGame(3);
    Zudevede->PlaySFX(Sfx::WakingBreath, 1);
    co_await WaitGame(0.5);
    Zudevede->PlaySFX(Sfx::BedCreak, 1);
    co_await WaitGame(2);

    if (Crosshair && ReadSetting(Prefs(), "TCrosshair") == 1) Crosshair->SetTrigger("CrossOn");
    Zudevede->ShowObjective(true);
    // Control comes back 12.5 s of game time after the start (4 + 2 + 0.5 + 0.5 + 3 + 0.5 + 2).
    // The camera's animator goes off first, so the waking clip and the player do not both move the
    // view.
    if (Cam)
        if (auto* anim = Cam->Get<Animator>()) anim->SetEnabled(false);
    SetMovement(true);
    Zudevede->SpawnInventory();
    Pause->FlashSwitchable = true;
    StartRoutine(Zudevede->_Dialogue(32, 4, false));
}

void _S11::Checks() {
    if (Once(E0, Refs.Note->Interacted)) Refs.Key->Obj().SetActive(true);
    if (Once(E1, Refs.BasementDoor->_IsOpen)) StartRoutine(Caught());
    // E1 keeps this behind the opened door, and the pursuit stays disabled until he has finished
    // talking.
    if (Once(E2, E1 && Refs.Man1->_IsTalked)) {
        Beat("the man comes after the player");
        Zudevede->RefreshObjective(5);
        Zudevede->ChangeBGM(Bgm::Dread, 0.13f);
        Refs.Man1->Obj().Get<Thugs>()->SetEnabled(true);
    }
    if (Once(E3, InT(0))) {
        Beat("a second man joins the hunt");
        Refs.Man2->SetActive(true);
    }
    // A door that has merely begun to move is enough, so the chase ends without waiting for it to
    // swing open.
    if (Once(E4, Refs.ExitDoor->OnAnimation || Refs.ExitDoor->_IsOpen)) {
        Beat("out of the house");
        IsDead = true;
        StartRoutine(EndOfJob(Refs.End, {items::ch11::kBloodyNote1, items::ch10::kBloodyNote2, items::ch11::kBloodyNote3,
                                         items::ch11::kBasementKey}, 12));
    }
}

Routine _S11::Caught() {
    Beat("the basement door opens onto a man");
    co_await WaitGame(0.5);
    Refs.Audio3->Play();
    // The talk is started, not awaited, so the faster sprint and full stamina are in place before
    // the hunt begins.
    StartRoutine(Refs.Man1->StartDialogue());
    Zudevede->MaxSprintSpeed = kChaseSprint;
    Zudevede->Stamina = 100;
}

}  // namespace ll
