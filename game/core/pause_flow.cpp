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
#include "game/settings/settings_keys.h"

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

// The menu keys, read in this order each frame. In a gameplay scene the title's keys never run.
void Pause::MenuInput() {
    InputActions& in = Input();
    PauseKey(in);
    ItemsNotesKey(in);
    ItemsNotesTabKeys(in);
    SettingsTabKeys(in);
    const bool back = in.Pressed(Action::MouseRight);
    if (!IsMainMenu) {
        if (back && IsPaused && !Fading) BackInGame();
        return;
    }
    if (back && !IsActive(UIPaused) && !IsActive(PressAny) && !Fading) BackToTitleList();
    PressAnyKey(in);
    QuitQuestion(in);
}

// "ESC" pauses and resumes a gameplay scene.
void Pause::PauseKey(InputActions& in) {
    if (IsMainMenu || !in.Pressed(Action::ESC) || !Pauseable) return;
    if (IsPaused)
        Resume();
    else
        Paused();
    Click();
}

// "Tab" opens the items and notes screen from the game and closes it again.
void Pause::ItemsNotesKey(InputActions& in) {
    if (IsMainMenu || !in.Pressed(Action::Tab) || !Pauseable) return;
    if (PanelInteractable(UIItemsNotes)) {
        Resume();
        Click();
    } else if (!IsPaused) {
        Tabed();
        Click();
    }
}

// "Q" or "E" on the items and notes screen turns to the other tab.
void Pause::ItemsNotesTabKeys(InputActions& in) {
    if (!PanelInteractable(UIItemsNotes) || !(in.Pressed(Action::Q) || in.Pressed(Action::E))) return;
    Click();
    Blank2();
    const bool toNotes = PanelInteractable(TItems);
    if (Zudevede) Zudevede->UnderlineItemsHeader(toNotes ? 1 : 0);
    if (toNotes) {
        HidePanel(TItems);
        ShowPanel(TNotes);
    } else {
        ShowPanel(TItems);
        HidePanel(TNotes);
    }
}

// "E" and "Q" on the settings screen step through its five tabs, wrapping round.
void Pause::SettingsTabKeys(InputActions& in) {
    if (!PanelInteractable(UISettings)) return;
    int step = 0;
    if (in.Pressed(Action::E))
        step = 1;
    else if (in.Pressed(Action::Q))
        step = -1;
    if (step == 0) return;
    Blank2();
    Click();
    if (step > 0)
        SettingsTab = SettingsTab == 4 ? 0 : SettingsTab + 1;
    else
        SettingsTab = SettingsTab == 0 ? 4 : SettingsTab - 1;
    SettingsTabManager(SettingsTab);
}

// Back in a paused gameplay scene: from the pause list or the items and notes screen back to the
// game; from a question on the death screen back to it; from a question or the settings back to
// the pause list.
void Pause::BackInGame() {
    if (IsActive(UIPaused) || PanelInteractable(UIItemsNotes)) {
        Click();
        Resume();
    } else if (IsDeadMenu) {
        BackToDeathScreen();
    } else {
        BackToPauseList();
    }
}

void Pause::BackToDeathScreen() {
    if (PanelInteractable(UIRestart) || PanelInteractable(UIQuit)) Click();
    Retranslate(true);
    HidePanel(UIRestart);
    HidePanel(UIQuit);
    SetActive(IconBack, false);
    Blank();
    SetActive(UIDead, true);
    SetActive(DeadText, true);
    ShowPlayInfo(false);
}

void Pause::BackToPauseList() {
    Click();
    Retranslate(true);
    Blank2();
    HidePanel(UIItemsNotes);
    HidePanel(UISettings);
    HidePanel(UIRestart);
    HidePanel(UIQuit);
    HidePanel(UIContinue);
    Blank();
    ShowPauseList();
}

// Back on the title screen, from a question or the settings to the title list.
void Pause::BackToTitleList() {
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

// The press-any-key prompt answers any key or button but Escape, once the first run is done and
// the menu listens.
void Pause::PressAnyKey(InputActions& in) {
    if (IsActive(PressAny) && in.AnyPressed() && menuCanvas_ && menuCanvas_->raycasterEnabled &&
        ReadSetting(Prefs(), "Initial") == 1 && !in.RawKeyPressed(RawKey::Escape) && !in.Pressed(Action::ESC)) {
        SetActive(PressAny, false);
        SetActive(UIPaused, true);
        Click();
    }
}

// "ESC" on the title list asks whether to quit.
void Pause::QuitQuestion(InputActions& in) {
    if (!in.Pressed(Action::ESC) || !IsActive(UIPaused)) return;
    ADSS::Ins().ShowCustomAd();
    ShowPanel(UIQuit);
    SetActive(Title, false);
    SetActive(UIPaused, false);
    SetActive(IconESC, false);
    Click();
    Blank();
    Retranslate(true);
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
    // A chapter played with no saved game (started on its own) has no progress to go back to: the
    // restart plays this chapter again from its beginning, and makes no record the player never had
    // (a new game's record would bring its money and furniture, and send the next restart to scene 1).
    const bool saved = !Prefs().GetString(kSaveKey).empty();
    if (Zudevede && saved) SaveGame(Zudevede->Save.Progress);
    Log::Info("等3s");
    co_await WaitReal(3);
    AudioListener::pause = true;
    co_await WaitReal(0.1);
    ADSS::Ins().ShowCustomAd();
    const int here = GetScene().BuildIndex();
    if (here == story::kTitle) {
        LoadOrTitle(story::kFirstDay);
    } else if (saved && Zudevede) {
        LoadOrTitle(Zudevede->Save.Progress);
    } else if (here >= 0) {
        LoadOrTitle(here);
    } else if (!Scenes().Load(GetScene().Name())) {  // a test room has a name, not an index
        LoadOrTitle(story::kTitle);
    }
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
    SetActive(Title, false);
    SetActive(GameVersion, false);
    ShowPauseList();
    SetActive(ButtonContinue, false);
    SetActive(ButtonNewGame, false);
    SetActive(ButtonQuit, true);
    SetActive(ButtonRestart, true);
    HidePanel(UINewGame);
    Input().cursorVisible = true;
    LeaveMenu();
    IsMainMenu = false;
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
    LoadOrTitle(Zudevede && Zudevede->Save.Progress > 0 ? Zudevede->Save.Progress : 1);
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
    Zudevede->Save = *d;
    Log::Info("Game Loaded!");
    return d;
}

void Pause::SaveGame(int progress) {
    if (!Zudevede) return;
    SaveData& state = Zudevede->Save;
    state.Progress = progress;
    // Reading first also keeps an unreadable record aside before it is overwritten.
    std::optional<SaveData> existing = Prefs().GetString(kSaveKey).empty() ? std::nullopt : ReadSave(Prefs());
    SaveData d = state;
    if (IsRestarting) {
        // A restart keeps only the attempt's play time, on the stored record, or with none readable
        // on the new-game one so the written record is whole.
        d = existing ? *existing : SaveData::NewGame();
        d.TimeSpent = state.TimeSpent;
    }
    WriteSave(Prefs(), d);
    Log::Info("Game Saved!");
}

void Pause::ResetData() {
    WriteSave(Prefs(), SaveData::NewGame());
    Log::Info("Game Reseted!");
}

}  // namespace ll
