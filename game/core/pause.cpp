#include "game/core/pause.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "engine/platform/system_info.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"
#include "game/publisher/adss.h"
#include "game/settings/graphics_settings.h"
#include "game/settings/settings_keys.h"
#include "game/text/languages.h"

namespace ll {

void Pause::ShowPanel(Object* panel) {
    if (!panel) return;
    if (UIGroup* g = panel->Get<UIGroup>()) {
        g->alpha = 1;
        g->interactable = true;
        g->blocksRaycasts = true;
    }
    if (Image* img = panel->Get<Image>()) img->raycastTarget = true;
}

void Pause::HidePanel(Object* panel) {
    if (!panel) return;
    if (UIGroup* g = panel->Get<UIGroup>()) {
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
    if (Image* img = panel->Get<Image>()) img->raycastTarget = false;
}

bool Pause::PanelInteractable(const Object* panel) {
    if (!panel || !panel->ActiveInHierarchy()) return false;
    const UIGroup* g = panel->Get<UIGroup>();
    return g && g->interactable;
}

static void SetActive(Object* o, bool active) {
    if (o) o->SetActive(active);
}


void Pause::SetGroupAlpha(Object* o, float alpha) {
    if (!o) return;
    if (UIGroup* g = o->Get<UIGroup>()) g->alpha = alpha;
}

void Pause::Awake() {
    // The settings screen and its entry are off unless the stored "SettingsMenu" is 1; the stored
    // settings apply either way.
    settingsMenu_ = Prefs().GetInt("SettingsMenu", 0) == 1;
    if (!settingsMenu_) {
        SetActive(Obj().Find("Background/_Settings"), false);
        SetActive(Obj().Find("Background/_Pause/Settings"), false);
    }
    if (BackTemplate) {
        if (Object* list = Obj().Find("Background/_Pause")) {
            Object& back = GetScene().Instantiate(BackTemplate, list);
            if (Button* b = back.Get<Button>()) b->onClick.AddListener([this] { Resume(); });
        }
    }
}

void Pause::Start() {
    Scene& scene = GetScene();
    SettingsStore& prefs = Prefs();
    const bool mainMenu = scene.BuildIndex() == 0;

    // 1. First run: the language follows the system's.
    if (ReadSetting(prefs, "Initial") == 0) prefs.SetInt("Language", LanguageForSystem(SystemInfo::Get().Language()));

    // 3. The flashlight and held items.
    FindFirstPersonExtras();

    // 4. References.
    if (Object* o = scene.FindWithTag(tags::kFade)) {
        Fade = o->Get<Animator>();
        FadeRay = o->Get<Canvas>();
    }
    const SceneRig& rig = SceneRig::Of(scene);
    MainCamera = rig.camera;
    Player.Bind(rig.player);
    Crosshair = rig.crosshair;
    Zudevede = rig.hub;
    // The settings are read a tenth of a second in; the texture limit and effects they bring are set
    // now, so the first frame makes the surface images at their final size instead of making them
    // twice, and the effects pass no program it drops at once.
    const int firstRunPreset = mainMenu && ReadSetting(prefs, "Initial") == 0 && Zudevede
                                   ? PresetForGraphicsMemory(ThousandsOfMegabytes(SystemInfo::Get().GraphicsMemoryMB()))
                                   : 0;
    if (auto limit = TextureLimitAtStart(prefs, firstRunPreset)) Screen().textureLimit = *limit;
    EffectsAtStart(prefs, Screen(), firstRunPreset);
    menuGroup_ = Obj().Get<UIGroup>();
    menuCanvas_ = Obj().Get<Canvas>();
    sound_ = Obj().Get<AudioSource>();

    // 5. The saved game into the hub.
    LoadGame();

    // 6. Panels.
    auto find = [this](const char* path) {
        Object* o = Obj().Find(path);
        if (!o) Log::Error(std::string("The menu has no ") + path);
        return o;
    };
    UIInitial = find("Background/_Initial");
    UIPaused = find("Background/_Pause");
    UISettings = Obj().Find("Background/_Settings");
    SGame = Obj().Find("Background/_Settings/Game Tab");
    SControls = Obj().Find("Background/_Settings/Controls Tab");
    SCamera = Obj().Find("Background/_Settings/Camera Tab");
    SVideo = Obj().Find("Background/_Settings/Video Tab");
    SAudio = Obj().Find("Background/_Settings/Audio Tab");
    UIItemsNotes = find("Background/_ItemsNotes");
    TItems = find("Background/_ItemsNotes/Items Tab");
    TNotes = find("Background/_ItemsNotes/Notes Tab");
    UINewGame = find("Background/_NewGame");
    UIContinue = find("Background/_Continue");
    UIRestart = find("Background/_Restart");
    UIQuit = find("Background/_Quit");
    UIDead = find("Background/_Dead");
    UIDeadBack = find("Background/_DeadBackground");
    DeadText = find("Background/_DeadBackground/Text (TMP)");
    UITime = find("Background/_Time");
    UIObjectives = find("Background/_Objectives");
    Title = find("Background/_Title");
    GameVersion = find("Background/_V");
    PressAny = find("Background/_PressAnyKey");
    IconOK = find("Buttons/OK");
    IconESC = find("Buttons/Quit");
    IconBack = find("Buttons/Back");
    ButtonNewGame = find("Background/_Pause/NewGame");
    ButtonRestart = find("Background/_Pause/Restart");
    ButtonQuit = find("Background/_Pause/Quit");
    ButtonContinue = find("Background/_Pause/Continue");
    FindSettingsLabels();
    if (UIDeadBack)
        if (AudioSource* s = UIDeadBack->Get<AudioSource>()) s->ignoreListenerPause = true;
    SetActive(GameVersion, false);
    SetActive(IconOK, false);

    if (!mainMenu) {
        // 7. A gameplay scene.
        ShowPlayInfo(true);
        SetActive(UIPaused, true);
        IsMainMenu = false;
    } else {
        // 8. The title screen.
        IsMainMenu = true;
        if (menuGroup_) menuGroup_->alpha = 1;
        SetActive(ButtonNewGame, true);
        SetActive(ButtonRestart, false);
        SetActive(ButtonQuit, false);
        SetActive(IconESC, false);
        SetActive(IconBack, false);
        ShowPlayInfo(false);
        if (ReadSetting(prefs, "Initial") == 0)
            SetActive(UIInitial, true);
        else
            SetActive(IconOK, false);
        SetActive(Title, true);
        SetActive(PressAny, true);
        // The first-run panel is shown alone: its prompt waits, unseen, until the panel is confirmed.
        ShowPrompt(ReadSetting(prefs, "Initial") == 1);
        SetActive(UIPaused, false);
        SetActive(ButtonContinue, Zudevede && Zudevede->Save.Progress > 1);
    }

    // 9. The flashlight's state.
    PlaceFirstPersonExtras();
    if (Flashlight)
        if (Light* l = Flashlight->Get<Light>()) l->SetEnabled(FlashIsOn);

    // 10.
    Time().SetTimeScale(1);
    if (sound_) sound_->ignoreListenerPause = true;
    AudioListener::pause = true;
    StartRoutine(LoadSettings());
}

void Pause::Movement(bool state) {
    Player.SetMovement(state);
    Pauseable = state;
    FocusingItem = !state;
}

void Pause::MenuCanvas(bool on) {
    if (menuGroup_) {
        menuGroup_->alpha = on ? 1.0f : 0.0f;
        menuGroup_->interactable = on;
        menuGroup_->blocksRaycasts = on;
    }
    if (menuCanvas_) menuCanvas_->raycasterEnabled = on;
}

void Pause::Click() {
    if (Zudevede) Zudevede->PlaySFX(Sfx::MenuClick, 1);
}

void Pause::Retranslate(bool withAdvert) {
    if (!withAdvert) {
        if (Zudevede) Zudevede->StartTranslateMenu();
    } else if (Zudevede) {
        Zudevede->_TranslateMenu();
    } else {
        ADSS::Ins().ShowCustomAd();
    }
}

void Pause::Blank() {
    if (Zudevede) Zudevede->Blank();
}

void Pause::Blank2() {
    if (Zudevede) Zudevede->Blank2();
}

void Pause::FadeAnim(int type) {
    static constexpr const char* kTriggers[] = {"Fade", "FadeSlow", "FadeOpening"};
    if (type < 0 || type > 2 || !Fade) return;
    Fade->SetTrigger(kTriggers[type]);
}

// The game stops under a menu: the crosshair goes, the cursor shows (and with freeCursor leaves
// the window's hold), sound pauses, the player can neither move nor look, the menu layer takes the
// pointer and the time scale is 0.
void Pause::EnterMenu(bool freeCursor) {
    if (Crosshair) Crosshair->SetTrigger("CrossOff");
    Input().cursorVisible = true;
    if (freeCursor) Input().cursorLocked = false;
    AudioListener::pause = true;
    Player.SetMovement(false);
    MenuCanvas(true);
    Time().SetTimeScale(0);
    IsPaused = true;
}

// The game runs again: the reverse of EnterMenu, with the crosshair back when the setting shows it.
// Pauseable and FocusingItem stay as they are, and the cursor is left to the frame's look rule.
void Pause::LeaveMenu() {
    if (Crosshair && TCrosshair == 1) Crosshair->SetTrigger("CrossOn");
    AudioListener::pause = false;
    Player.SetMovement(true);
    MenuCanvas(false);
    Time().SetTimeScale(1);
    IsPaused = false;
}

// The play time and the objective of the menu layer: shown over the pause list, hidden under every
// other screen.
void Pause::ShowPlayInfo(bool shown) {
    SetGroupAlpha(UIObjectives, shown ? 1.0f : 0.0f);
    SetGroupAlpha(UITime, shown ? 1.0f : 0.0f);
}

void Pause::ShowPauseList() {
    SetActive(UIPaused, true);
    ShowPlayInfo(true);
}

void Pause::Paused() {
    EnterMenu(true);
    Blank();
    ADSS::Ins().ShowCustomAd();
}

void Pause::Tabed() {
    EnterMenu(false);
    SetActive(UIPaused, false);
    ShowPlayInfo(false);
    ShowPanel(UIItemsNotes);
    Blank();
    Blank2();
    ADSS::Ins().ShowCustomAd();
}

void Pause::Resume() {
    LeaveMenu();
    ShowPauseList();
    HidePanel(UIItemsNotes);
    HidePanel(UISettings);
    HidePanel(UIRestart);
    HidePanel(UIQuit);
    Blank();
    Blank2();
    Retranslate(true);
}

void Pause::YouDead() {
    IsDeadMenu = true;
    EnterMenu(true);
    SetActive(UIPaused, false);
    SetActive(UIDead, true);
    SetActive(UIDeadBack, true);
    ShowPlayInfo(false);
    SetActive(IconBack, false);
    Blank();
}

void Pause::_MenuForNo() {
    Retranslate(true);
    if (IsDeadMenu) {
        SetActive(DeadText, true);
        SetActive(UIDead, true);
        SetActive(IconBack, false);
    } else if (!IsMainMenu) {
        ShowPauseList();
    } else {
        SetActive(UIPaused, true);
        SetActive(Title, true);
        SetActive(IconBack, false);
    }
}

void Pause::ShowPrompt(bool shown) {
    if (PressAny)
        if (auto* label = PressAny->Get<Text>()) label->SetEnabled(shown);
}

void Pause::InitialSettings() {
    SetActive(IconOK, false);
    ShowPrompt(true);
    AudioListener::pause = false;
    Prefs().SetInt("Initial", 1);
}

void Pause::ItemsNotesTabManager(int code) {
    Blank2();
    if (code == 0) {
        ShowPanel(TItems);
        HidePanel(TNotes);
    } else if (code == 1) {
        ShowPanel(TNotes);
        HidePanel(TItems);
    }
}

void Pause::SettingsTabManager(int code) {
    SettingsTab = code;
    if (code < 0 || code > 4) return;
    Object* tabs[] = {SGame, SControls, SCamera, SVideo, SAudio};
    if (Zudevede) Zudevede->UnderlineSettingsHeader(code);
    for (int i = 0; i < 5; ++i) {
        if (i == code)
            ShowPanel(tabs[i]);
        else
            HidePanel(tabs[i]);
    }
}

void Pause::_OpenLink() {
    App().OpenURL(Prefs().GetString("DeveloperPage", "https://example.org/lowlight"));
}

}  // namespace ll
