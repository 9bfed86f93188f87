/*
 * Runs the first day as one-shot checks that start timed routines. ChapterStart readies the
 * objects and starts the waking; after that Checks looks at the player's progress and fires each
 * step once, behind its own E flag. The steps open the way for each other through the objects: the
 * notice leads to the cabinet, the cleaning note to the tools, the tools to the cleaning, and the
 * finished cleaning to the visitor, whose walk ends in the save and the next scene.
 */
#include "game/chapters/s1.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/cleaning/trash.h"
#include "game/core/items.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/s1_npc.h"

namespace ll {
namespace {

using items::ch1::kRentNotice;  // the note is left at home

void PlaySound(Object* o) {
    if (auto* src = o->Get<AudioSource>()) src->Play();
}

}  // namespace

std::vector<ChapterScript::Reference> _S1::References() const {
    std::vector<Reference> out{
        {"visitor", Refs.Enemy},           {"visitor's walk", Refs.EnemyWalk}, {"rent notice", Refs.RentNotice},
        {"cleaning cabinet", Refs.Cabinet}, {"cleaning note", Refs.CleaningNote}, {"trash bag", Refs.TrashBag},
        {"mop", Refs.Mop},                 {"flashlight", Refs.Flashlight},    {"bin", Refs.BigBin},
        {"water bucket", Refs.WaterBucket}, {"front door", Refs.Door},          {"doorbell", Refs.DoorBell},
        {"suited figure", Refs.SuitMan},   {"first noise", Refs.Noise1},       {"second noise", Refs.Noise2},
        {"first toilet", Refs.Toilet[0]},  {"second toilet", Refs.Toilet[1]},  {"third toilet", Refs.Toilet[2]},
    };
    // Checks asks for volumes 0, 1 and 2, so a list shorter than three is reported as one null
    // reference, however many are absent.
    if (Refs.T.size() < 3) out.push_back({"third trigger volume", nullptr});
    for (const Trigger* t : Refs.T) out.push_back({"trigger volume", t});
    return out;
}

void _S1::ChapterStart() {
    Input().cursorVisible = true;
    Input().cursorLocked = false;
    T = Refs.T;
    // The visitor gets his lines now but stays hidden until DoorBellRings shows him.
    Refs.Enemy->SetLines({1, 2, 3}, true);
    Refs.Enemy->Obj().SetActive(false);
    allTrash = GetScene().FindComponents<Trash>(true);
    // Not usable until DoorBellRings, after the cleaning.
    Refs.Door->Interactable = false;
    StartRoutine(StartScene());
}

Routine _S1::StartScene() {
    Log::Info("StartScene0");
    Zudevede->RefreshObjective(2);
    if (IntroAnim)
        if (auto* a = IntroAnim->Get<Animator>()) a->SetTrigger("Fade");
    if (Crosshair) Crosshair->SetTrigger("CrossOff");
    Zudevede->ChangeBGM(Bgm::Menu, 0.15f);
    co_await WaitGame(2);
    PlayOwnSound(Refs.DoorBell);
    co_await WaitGame(2);
    // The bell rings 2 s in and the eyes begin to open at 4 s. Awaiting the routine keeps GetUp
    // from giving movement back before the waking has played out.
    co_await OpenEyes("Wake", 2);
    GetUp();
    Log::Info("StartScene");
    Beat("woken by the doorbell");
    StartRoutine(Zudevede->_Tutorial(66, 9, false));
}

Routine _S1::IShouldClean() {
    Beat("the flat is a mess; the tools are in the cabinet");
    // Started without awaiting it, so the objective and the cabinet come 1 s after the dialogue
    // begins, not after it ends.
    StartRoutine(Zudevede->_Dialogue(11, 3, false));
    co_await WaitGame(1);
    Zudevede->ShowObjective(true);
    Zudevede->RefreshObjective(1);
    Refs.Cabinet->Interactable = true;
}

Routine _S1::DoorBellRings() {
    Beat("the flat is clean; the doorbell rings again");
    Zudevede->ShowObjective(false);
    co_await WaitGame(1);
    Zudevede->RefreshObjective(99);
    co_await WaitGame(2);
    // Showing the visitor also arms E4 and E10 in Checks, which both ask VisitorShown. He appears
    // 3 s after the cleaning ends, in the same step that makes the door usable.
    Refs.Enemy->Obj().SetActive(true);
    Refs.Door->Interactable = true;
    PlayOwnSound(Refs.DoorBell);
    Zudevede->RefreshObjective(2);
    Zudevede->ChangeBGM(Bgm::Dread, 0);
    co_await WaitGame(1);
    StartRoutine(Zudevede->_Dialogue(15, 3, false));
    Zudevede->ShowObjective(true);
}

Routine _S1::Jumpscare1() {
    Beat("a man in a suit, for a moment");
    co_await SlowMotionGlimpse(Refs.SuitMan);
}

Routine _S1::Noise() {
    // These are gaps, not times: Noise1 plays at 1, 10 and 19 s and Noise2 at 4, 13 and 22 s after
    // the routine starts.
    const float waits[] = {1, 3, 6, 3, 6, 3};
    for (int i = 0; i < 6; ++i) {
        co_await WaitGame(waits[i]);
        PlaySound(i % 2 == 0 ? Refs.Noise1 : Refs.Noise2);
    }
}

bool _S1::ToolsTaken() const {
    return Refs.TrashBag->Interacted && Refs.Mop->Interacted && Refs.Flashlight->Interacted;
}

bool _S1::VisitorShown() const { return Refs.Enemy->Obj().ActiveInHierarchy(); }

void _S1::Checks() {
    const bool noticeRead = Refs.RentNotice->Interacted;
    // Reading the notice hides the objective. IShouldClean brings it back, but that also needs the
    // player in the living room's volume.
    if (Once(E7, noticeRead)) Zudevede->ShowObjective(false);
    if (Once(E0, InT(0) && noticeRead)) StartRoutine(IShouldClean());
    if (Once(E1, Refs.CleaningNote->Interacted)) {
        Beat("the cleaning note is read; the tools can be taken");
        for (Interact* tool : {Refs.TrashBag, Refs.Mop, Refs.Flashlight}) tool->Interactable = true;
    }
    if (Once(E2, ToolsTaken())) {
        Beat("the tools are taken; cleaning starts");
        Zudevede->StartCleaning();
        Zudevede->RefreshObjective(0);
        for (Interact* station : {Refs.BigBin, Refs.WaterBucket}) station->Interactable = true;
        // The list dates from the chapter's start and a piece may have been destroyed since, so
        // each one is tested before use.
        for (Trash* t : allTrash)
            if (t && !t->IsDestroyed()) t->Interactable = true;
        StartRoutine(Zudevede->_Tutorial(12, 3, false));
        StartRoutine(Noise());
    }
    if (Once(E3, Zudevede->FinishCleaning)) StartRoutine(DoorBellRings());
    if (Once(E4, VisitorShown() && Refs.Enemy->IsTalked())) {
        Beat("the visitor leads the way to the neighbour's flat");
        Refs.EnemyWalk->ToTarget();
        Refs.Enemy->Look = false;
        Zudevede->RefreshObjective(3);
    }
    // Both have to be there, the visitor at his target and the player in T[1]; whoever comes first
    // waits for the other.
    if (Once(E5, Refs.EnemyWalk->_ReachTarget && InT(1))) {
        Beat("at the neighbour's door");
        // The order matters: the notice is removed, then the game is saved with 2, one past this
        // chapter, and then the scene changes.
        RemoveItems({kRentNotice});
        Pause->SaveGame(2);
        Pause->SceneNext(true);
    }
    if (Once(E6, Refs.Flashlight->Interacted)) Pause->FlashSwitchable = true;
    if (Once(E8, InT(2))) StartRoutine(Jumpscare1());
    const bool flushed = std::any_of(Refs.Toilet.begin(), Refs.Toilet.end(), [](const Interact* t) { return t->Interacted; });
    if (Once(E9, flushed)) StartRoutine(FlushToilets(Refs.Toilet));
    const bool atTheDoor = Refs.DoorBell->OnAnimation || Refs.Door->OnAnimation;
    // Using the bell or the door before the visitor is shown neither knocks nor spends the flag.
    if (Once(E10, atTheDoor && VisitorShown())) Zudevede->PlaySFX(Sfx::DoorKnocks, 1);
}

}  // namespace ll
