// The menu's per-frame input and its scene transitions.
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/pause.h"
#include "game/core/story_scenes.h"
#include "game/core/zudevede.h"
#include "game/publisher/adss.h"

namespace ll {

static void SetActive(Object* o, bool active) {
    if (o) o->SetActive(active);
}
static bool IsActive(const Object* o) { return o && o->ActiveInHierarchy(); }

void Pause::Update() {
    FirstPersonExtras();
    MenuInput();
    Zoom();
    AutoFocus();
    // On a desktop the mouse steers the view: while the player can look around, the cursor is held
    // in the window and hidden; every menu, inspect view and the title free it again.
    InputActions& in = Input();
    const bool look = !IsMainMenu && !IsPaused && Pauseable && !FocusingItem;
    if (in.cursorLocked != look) {
        in.cursorLocked = look;
        in.cursorVisible = !look;
    }
}

void Pause::MenuInput() {
    InputActions& in = Input();
    // 1. Pause and resume.
    if (!IsMainMenu && in.Pressed(Action::ESC) && Pauseable) {
        if (IsPaused)
            Resume();
        else
            Paused();
        Click();
    }
    // 2. The items and notes screen.
    if (!IsMainMenu && in.Pressed(Action::Tab) && Pauseable) {
        if (PanelInteractable(UIItemsNotes)) {
            Resume();
            Click();
        } else if (!IsPaused) {
            Tabed();
            Click();
        }
    }
    // 3. Its tabs.
    if (PanelInteractable(UIItemsNotes) && (in.Pressed(Action::Q) || in.Pressed(Action::E))) {
        Click();
        Blank2();
        if (PanelInteractable(TItems)) {
            if (Zudevede) Zudevede->UnderlineItemsHeader(1);
            HidePanel(TItems);
            ShowPanel(TNotes);
        } else {
            if (Zudevede) Zudevede->UnderlineItemsHeader(0);
            ShowPanel(TItems);
            HidePanel(TNotes);
        }
    }
    // 4. Settings tabs wrap around.
    if (PanelInteractable(UISettings)) {
        if (in.Pressed(Action::E)) {
            Blank2();
            Click();
            SettingsTab = SettingsTab == 4 ? 0 : SettingsTab + 1;
            SettingsTabManager(SettingsTab);
        } else if (in.Pressed(Action::Q)) {
            Blank2();
            Click();
            SettingsTab = SettingsTab == 0 ? 4 : SettingsTab - 1;
            SettingsTabManager(SettingsTab);
        }
    }
    const bool back = in.Pressed(Action::MouseRight);
    // 5. Back in a gameplay scene.
    if (!IsMainMenu) {
        if (back && IsPaused && !Fading) {
            if (IsActive(UIPaused)) {
                Click();
                Resume();
            } else if (PanelInteractable(UIItemsNotes)) {
                Click();
                Resume();
            } else if (IsDeadMenu) {
                if (PanelInteractable(UIRestart) || PanelInteractable(UIQuit)) Click();
                Retranslate(true);
                HidePanel(UIRestart);
                HidePanel(UIQuit);
                SetActive(IconBack, false);
                Blank();
                SetActive(UIDead, true);
                SetActive(DeadText, true);
                SetGroupAlpha(UIObjectives, 0);
                SetGroupAlpha(UITime, 0);
            } else {
                Click();
                Retranslate(true);
                Blank2();
                HidePanel(UIItemsNotes);
                HidePanel(UISettings);
                HidePanel(UIRestart);
                HidePanel(UIQuit);
                HidePanel(UIContinue);
                Blank();
                SetActive(UIPaused, true);
                SetGroupAlpha(UIObjectives, 1);
                SetGroupAlpha(UITime, 1);
            }
        }
        return;
    }
    // 6. Back to the title list.
    if (back && !IsActive(UIPaused) && !IsActive(PressAny) && !Fading) {
        SetActive(UIPaused, true);
        SetActive(Title, true);
        Blank2();
        Click();
        Retranslate(true);
        HidePanel(UIItemsNotes);
        HidePanel(UISettings);
        HidePanel(UIQuit);
        HidePanel(UINewGame);
        HidePanel(UIContinue);
        Blank();
        SetActive(IconBack, false);
    }
    // 7. The press-any-key prompt answers any key or button but Escape, once the first run is done
    // and the menu listens.
    if (IsActive(PressAny) && in.AnyPressed() && menuCanvas_ && menuCanvas_->raycasterEnabled &&
        Prefs().GetInt("Initial", 0) == 1 && !in.RawKeyPressed(RawKey::Escape) && !in.Pressed(Action::ESC)) {
        SetActive(PressAny, false);
        SetActive(UIPaused, true);
        Click();
    }
    // 8. The quit question.
    if (in.Pressed(Action::ESC) && IsActive(UIPaused)) {
        ADSS::Ins().ShowCustomAd();
        ShowPanel(UIQuit);
        SetActive(Title, false);
        SetActive(UIPaused, false);
        SetActive(IconESC, false);
        Click();
        Blank();
        Retranslate(true);
    }
}

// Transitions. Restart, continue and quit wait in real time (they run from a paused menu); the
// title's new game waits in game time.

void Pause::SceneRestart() { StartRoutine(RestartRoutine()); }

Routine Pause::RestartRoutine() {
    IsRestarting = true;
    Fading = true;
    Pauseable = false;
    FadeAnim(0);
    co_await WaitReal(0.1);
    if (Zudevede) SaveGame(Zudevede->Progress);
    Log::Info("等3s");
    co_await WaitReal(3);
    AudioListener::pause = true;
    co_await WaitReal(0.1);
    ADSS::Ins().ShowCustomAd();
    const int target = GetScene().BuildIndex() == story::kTitle ? story::kFirstDay : (Zudevede ? Zudevede->Progress : story::kFirstDay);
    LoadOrTitle(target);
}

void Pause::SceneNewGame() {
    ResetData();
    if (Zudevede) {
        Zudevede->ChangeBGM(Bgm::Ghost, 0);
        Zudevede->PlaySFX(Sfx::StartBoom, 1);
    }
    if (menuType == MenuType::TypeB) {
        StartInPlace();
        return;
    }
    StartRoutine(NewGameRoutine());
}

Routine Pause::NewGameRoutine() {
    Fading = true;
    FadeAnim(0);
    co_await WaitGame(0.1);
    AudioListener::pause = true;
    co_await WaitGame(0.1);
    LoadOrTitle(1);
}

void Pause::StartInPlace() {
    LoadGame();
    Player.SetSoundVolume(9);
    SetActive(UIPaused, true);
    SetActive(Title, false);
    SetActive(GameVersion, false);
    SetGroupAlpha(UIObjectives, 1);
    SetGroupAlpha(UITime, 1);
    SetActive(ButtonContinue, false);
    SetActive(ButtonNewGame, false);
    SetActive(ButtonQuit, true);
    SetActive(ButtonRestart, true);
    HidePanel(UINewGame);
    if (Crosshair && TCrosshair == 1) Crosshair->SetTrigger("CrossOn");
    Input().cursorVisible = true;
    AudioListener::pause = false;
    MenuCanvas(false);
    IsMainMenu = false;
    IsPaused = false;
    Movement(true);
}

void Pause::SceneContinue() {
    if (Zudevede) {
        Zudevede->ChangeBGM(Bgm::Ghost, 0);
        Zudevede->PlaySFX(Sfx::StartBoom, 1);
    }
    StartRoutine(ContinueRoutine());
}

Routine Pause::ContinueRoutine() {
    Fading = true;
    Pauseable = false;
    FadeAnim(0);
    co_await WaitReal(0.1);
    AudioListener::pause = true;
    co_await WaitReal(0.1);
    LoadOrTitle(Zudevede && Zudevede->Progress > 0 ? Zudevede->Progress : 1);
}

void Pause::SceneQuit() { StartRoutine(QuitRoutine()); }

Routine Pause::QuitRoutine() {
    if (IsMainMenu) IsQuit = true;
    Fading = true;
    co_await WaitReal(0.1);
    Retranslate(true);  // the fade label now reads the farewell text
    Pauseable = false;
    FadeAnim(0);
    co_await WaitReal(1);
    AudioListener::pause = true;
    co_await WaitReal(0.1);
    if (IsMainMenu) {
        // The farewell stays on the dark screen a moment, then the game closes, as a player expects
        // of Quit on a desktop.
        co_await WaitReal(1);
        App().Quit();
        co_return;
    }
    ADSS::Ins().ShowCustomAd();
    LoadOrTitle(story::kTitle);
}

void Pause::SceneNext(bool withFade) {
    const int here = GetScene().BuildIndex();
    const int target = here == story::kTitle ? story::kFirstJob : (here == story::kBackToTitle ? story::kTitle : here + 1);
    StartRoutine(NextRoutine(target, withFade));
}

void Pause::SceneNextSpecific(int whereTo, bool withFade) { StartRoutine(NextRoutine(whereTo, withFade)); }

Routine Pause::NextRoutine(int target, bool withFade) {
    Fading = true;
    Movement(false);
    if (withFade) FadeAnim(0);
    co_await WaitReal(4);
    AudioListener::pause = true;
    co_await WaitReal(0.1);
    LoadOrTitle(target);
}

// The end of every transition. A scene that is not there must not leave the screen dark with
// nothing answering: the title takes over, and without one the transition is undone here.
void Pause::LoadOrTitle(int target) {
    if (Scenes().Load(target)) return;
    if (target != story::kTitle) {
        Log::Error("Scene " + std::to_string(target) + " could not be loaded; going back to the title");
        if (Scenes().Load(story::kTitle)) return;
    }
    Log::Error("The title could not be loaded either; staying in this scene");
    Fading = false;
    IsRestarting = false;
    FadeAnim(0);  // clears the dark screen
    AudioListener::pause = IsPaused;
    if (!IsMainMenu && !IsPaused) Movement(true);
}

// The saved game.

std::optional<SaveData> Pause::LoadGame() {
    std::optional<SaveData> d = ReadSave(Prefs());
    if (!d || !Zudevede) return d;
    ll::Zudevede& hub = *Zudevede;
    hub.DollTaken = d->DollTaken;
    hub.Money = d->Money;
    hub.Progress = d->Progress;
    hub.TimeSpent = d->TimeSpent;
    hub.Inventory = d->Inventory;
    hub.TrashMaxCarry = d->TrashMax;
    hub.TrashUpgrade = d->TrashUp;
    hub.MopMaxDirty = d->MopMax;
    hub.MopUpgrade = d->MopUp;
    hub.FLiving = d->FLiving;
    hub.FKitchen = d->FKitchen;
    hub.FBathroom = d->FBathroom;
    hub.FBedroom = d->FBedroom;
    hub.FLivingUp = d->FLivingUp;
    hub.FKitchenUp = d->FKitchenUp;
    hub.FBathroomUp = d->FBathroomUp;
    hub.FBedroomUp = d->FBedroomUp;
    Log::Info("Game Loaded!");
    return d;
}

void Pause::SaveGame(int progress) {
    if (!Zudevede) return;
    ll::Zudevede& hub = *Zudevede;
    hub.Progress = progress;
    // With no readable record yet, build on the new-game one so the written record is whole.
    std::optional<SaveData> existing = Prefs().GetString(kSaveKey).empty() ? std::nullopt : ReadSave(Prefs());
    SaveData d = existing ? *existing : SaveData::NewGame();
    d.TimeSpent = static_cast<float>(hub.TimeSpent);
    if (!IsRestarting) {
        d.DollTaken = hub.DollTaken;
        d.Money = hub.Money;
        d.Progress = progress;
        d.Inventory = hub.Inventory;
        d.TrashMax = hub.TrashMaxCarry;
        d.TrashUp = hub.TrashUpgrade;
        d.MopMax = hub.MopMaxDirty;
        d.MopUp = hub.MopUpgrade;
        d.FLiving = hub.FLiving;
        d.FKitchen = hub.FKitchen;
        d.FBathroom = hub.FBathroom;
        d.FBedroom = hub.FBedroom;
        d.FLivingUp = hub.FLivingUp;
        d.FKitchenUp = hub.FKitchenUp;
        d.FBathroomUp = hub.FBathroomUp;
        d.FBedroomUp = hub.FBedroomUp;
    }
    WriteSave(Prefs(), d);
    Log::Info("Game Saved!");
}

void Pause::ResetData() {
    WriteSave(Prefs(), SaveData::NewGame());
    Log::Info("Game Reseted!");
}

}  // namespace ll
