/*
 * Drives the night at the office through two phases: a scripted first hunt, then cleaning work
 * interrupted by returns of the pursuer. Checks polls the one-shot flags and, at its end, feeds
 * game time to the returns' cycle, whose events create or remove the man. IsDead ties the phases
 * together: a catch sets it, the first hunt's routine stops on it, and the cycle is told of it.
 * Finishing the work sets E5, which stops the cycle, keeps the screens dark and allows the ending
 * in the lobby.
 */
#include "game/chapters/s13.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "game/cleaning/end_screen.h"
#include "game/core/items.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/npc/entity.h"

namespace ll {

namespace {
// Pointers such as Suit1 stay set after their object is destroyed, hence the test. A null pointer
// is not accepted.
void Show(Object* o, bool shown) {
    if (!o->IsDestroyed()) o->SetActive(shown);
}
}  // namespace

// The quiet spell is given as a function rather than a number, so a fresh random length within the
// two bounds can be drawn for every request.
_S13::_S13()
    : returns_([] { return Rng().Range(PursuerReturns::kQuietMin, PursuerReturns::kQuietMax); }) {}

std::vector<ChapterScript::Reference> _S13::References() const {
    const Objects& r = Refs;
    // Enemy is held by value and its address is never null, so an empty template is turned into
    // null here to be reported as missing.
    return {{"Doll", r.Doll},           {"Key", r.Key},           {"StorageDoor", r.StorageDoor},
            {"Noise", r.Noise},         {"Suit1", r.Suit1},       {"LightFlick", r.LightFlick},
            {"DoorLocked", r.DoorLocked}, {"PlayerBody", r.PlayerBody}, {"BucketBin", r.BucketBin},
            {"Screen1", r.Screen1},     {"Screen2", r.Screen2},   {"Screen3", r.Screen3},
            {"Whisper", r.Whisper},     {"Dead", r.Dead},         {"End", r.End},
            {"SpawnPoint", r.SpawnPoint}, {"Enemy", r.Enemy ? &r.Enemy : nullptr}};
}

void _S13::ChapterStart() { StartRoutine(StartScene()); }

// Works by activating an object, so a repeated call for the same catch just leaves it active.
void _S13::DeadSound() { Show(Refs.Dead, true); }

Routine _S13::StartScene() {
    if (Zudevede->Save.DollTaken) Show(Refs.Doll, true);
    JobOpening o;
    o.musicVolume = 0.11f;
    o.objective = 16;
    co_await JobSiteOpening(std::move(o));
}

void _S13::Checks() {
    // Catches are looked for first, so that the rest of this pass, including the returns' cycle,
    // already sees IsDead. The first man is skipped once destroyed, and currentEnemy is null
    // between returns.
    const Objects& r = Refs;
    // A catch by him, the first one or one who came back.
    if (!IsDead)
        for (Object* man : {r.Suit1, currentEnemy})
            if (man && !man->IsDestroyed())
                if (auto* hunt = man->Get<Entity>(); hunt && hunt->Hit) {
                    Beat("he has caught the player");
                    IsDead = true;
                    DeadSound();
                    r.Whisper->volume = 0.5f;
                    break;
                }
    if (Once(E0, InT(0))) Zudevede->RefreshObjective(18);
    if (Once(E2, InT(1) && r.Key->Interacted)) {
        Beat("something moves behind the storage room door");
        StartRoutine(Zudevede->_Dialogue(43, 3, false));
        Zudevede->ChangeBGM(Bgm::Leaving, 0);
        r.Noise->Play();
        Zudevede->RefreshObjective(18);
    }
    // Unlocking silences the noise; the hunt waits for the separate step of opening the door.
    if (Once(E3, r.StorageDoor->_IsUnlocked)) r.Noise->Stop();
    if (Once(E4, r.StorageDoor->_IsOpen)) StartRoutine(Jumpscare1());
    // Must stay above the screen checks: E5 is set here, so they see it in the same pass as the
    // last cleaned piece.
    if (Once(E5, Zudevede->FinishCleaning)) EndOfTheHunt();
    if (Once(E6, InT(2) && E5)) StartRoutine(EndOfJob(r.End, {items::ch13::kStorageNote, items::ch13::kStorageKey}, 14));
    // The screens went dark with the end of the work; a last piece that is also a fourth of its
    // kind must not light one again.
    if (Once(S1, !E5 && Zudevede->CleanedTrash > 3)) LightScreen(r.Screen1);
    if (Once(S2, !E5 && Zudevede->CleanedPuddle > 3)) LightScreen(r.Screen2);
    if (Once(S3, !E5 && Zudevede->CleanFixed > 3)) LightScreen(r.Screen3);

    // The returns count game time, so a conversation or the pause menu holds them too.
    switch (returns_.Advance(Time().DeltaTime(), IsDead, Zudevede->FinishCleaning)) {
        // By this point a finished job has already stopped the cycle in EndOfTheHunt, and a catch
        // in this pass is already in IsDead.
        case PursuerReturns::Event::Arrives: Arrive(); break;
        case PursuerReturns::Event::Leaves: Leave(); break;
        case PursuerReturns::Event::None: break;
    }
}

void _S13::LightScreen(Object* screen) {
    Beat("a screen lights up by itself");
    Show(screen, true);
    // Each screen makes the whisper louder by 0.15, up to full volume: from 0.5 it goes to 0.65,
    // while 0.9 would give 1.05 and is held at 1.
    Refs.Whisper->volume = std::clamp(Refs.Whisper->volume + 0.15f, 0.0f, 1.0f);
}

Routine _S13::Jumpscare1() {
    const Objects& r = Refs;
    co_await WaitGame(0.5);
    Beat("the man in the suit comes out of the storage room");
    r.DoorLocked->GhostingLock();
    ZoomScare();
    Zudevede->RefreshObjective(19);
    Zudevede->ChangeBGM(Bgm::Dread, 0.135f);
    Zudevede->PlaySFX(Sfx::ScareStart, 1);
    Zudevede->MaxSprintSpeed = 2.95f;
    Zudevede->Stamina = 100;
    // His hunt and his sound wake with him.
    Show(r.Suit1, true);
    for (auto& c : r.Suit1->Components()) c->SetEnabled(true);
    Show(r.LightFlick, true);
    co_await WaitGame(15);

    // Checks may have set IsDead during the 15 s wait. Going on would remove the man and begin the
    // work after the player was caught.
    if (IsDead) co_return;  // caught: the death screen follows
    Beat("he is gone; the office is quiet");
    if (!r.Suit1->IsDestroyed()) GetScene().Destroy(*r.Suit1);
    Show(r.LightFlick, false);
    Zudevede->ChangeBGM(Bgm::Ghost, 0.1f);
    Zudevede->PlaySFX(Sfx::ScareEnd, 1);
    co_await WaitGame(1);
    StartRoutine(Zudevede->_Dialogue(44, 3, false));
    co_await WaitGame(5);

    // The player cannot walk while the body is moved. CleaningStart is in the space of the body's
    // parent, so it must be set as a local position.
    SetMovement(false);
    Pause->FadeAnim(0);
    Zudevede->ShowObjective(false);
    co_await WaitGame(2);
    r.PlayerBody->SetLocalPosition(CleaningStart);
    Show(r.BucketBin, true);
    co_await WaitGame(1);
    Pause->FadeAnim(0);
    co_await WaitGame(1);
    Zudevede->StartCleaning();
    SetMovement(true);
    Zudevede->RefreshObjective(0);
    Zudevede->ShowObjective(true);
    StartRoutine(Zudevede->_Dialogue(51, 3, false));
    co_await WaitGame(3);
    Beat("the work begins");
    // The cycle starts 3 s after the player gets control back, 13 s after the man vanished, so no
    // return can interrupt the move or the start of the work.
    returns_.Start();
    r.Whisper->SetEnabled(true);
    r.Whisper->Play();
}

void _S13::Arrive() {
    Beat("he is back");
    Object& e = GetScene().Instantiate(Refs.Enemy, Refs.SpawnPoint->Parent());
    e.SetPosition(Refs.SpawnPoint->Position());
    e.SetRotation(Refs.SpawnPoint->Rotation());
    // A walker keeps its own place on the floor: it is put there too.
    if (auto* agent = e.Get<NavAgent>()) agent->Warp(Refs.SpawnPoint->Position());
    // Kept so that Checks can notice a catch by him and Leave or EndOfTheHunt can remove him.
    currentEnemy = &e;
    Zudevede->ChangeBGM(Bgm::Dread, 0.135f);
    Zudevede->PlaySFX(Sfx::ScareStart, 1);
}

void _S13::Leave() {
    Beat("he is gone again");
    if (currentEnemy && !currentEnemy->IsDestroyed()) GetScene().Destroy(*currentEnemy);
    // Cleared even if he was already destroyed; a null pointer is how the other methods know that
    // nobody is here.
    currentEnemy = nullptr;
    Zudevede->ChangeBGM(Bgm::Ghost, 0.1f);
    Zudevede->PlaySFX(Sfx::ScareEnd, 1);
}

void _S13::EndOfTheHunt() {
    const Objects& r = Refs;
    Beat("the work is done; he does not come back");
    returns_.Stop();
    // The music and the sting belong to his departure, so they are left out when the work ends
    // during a quiet spell.
    if (currentEnemy) {
        if (!currentEnemy->IsDestroyed()) GetScene().Destroy(*currentEnemy);
        currentEnemy = nullptr;
        Zudevede->ChangeBGM(Bgm::Ghost, 0.1f);
        Zudevede->PlaySFX(Sfx::ScareEnd, 1);
    }
    StartRoutine(Zudevede->_Dialogue(45, 3, false));
    Zudevede->StopCleaning();
    Zudevede->RefreshObjective(5);
    // Undoes the lock put on the way out when the first hunt began.
    r.DoorLocked->GhostOpen();
    for (Object* screen : {r.Screen1, r.Screen2, r.Screen3}) Show(screen, false);
    r.Whisper->SetEnabled(false);
}

}  // namespace ll
