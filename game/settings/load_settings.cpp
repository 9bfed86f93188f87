// The menu's settings routine at every scene start: read every stored setting into the menu's
// fields and hand each to the engine, the first-person controller and the mixer, in the order a
// player's choices build on each other.
#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/ui.h"
#include "game/settings/graphics_settings.h"
#include "game/settings/settings_keys.h"

namespace ll {

Pause::Pause() {
    for (const SettingKey& k : SettingKeys())
        if (k.field) this->*k.field = k.defaultValue;
}

Routine Pause::LoadSettings() {
    SettingsStore& prefs = Prefs();
    const bool mainMenu = GetScene().BuildIndex() == 0;
    co_await WaitGame(0.1);
    // The first run picks a graphics preset from the graphics memory, in the title scene only.
    if (mainMenu && ReadSetting(prefs, "Initial") == 0 && Zudevede) {
        prefs.SetInt("GraphicsPreset", PresetForGraphicsMemory(Zudevede->_VRAM));
        GraphicsPreset = ReadSetting(prefs, "GraphicsPreset");
        ChangePreset();
    }
    ApplySettings();
    co_await WaitGame(0.1);
    Retranslate(false);
    if (mainMenu) {
        FadeAnim(2);
        Log::Info("等16秒");
        co_await WaitGame(1);
        Log::Info("等16秒完成");
    } else if (FadeStart) {
        FadeAnim(0);
    }
    if (!mainMenu) Player.SetSoundVolume(9);
    if (ReadSetting(prefs, "Initial") == 1 || !mainMenu) AudioListener::pause = false;
    co_await WaitGame(1);
    if (mainMenu) {
        Input().cursorVisible = true;
        Input().cursorLocked = false;
        MenuCanvas(true);
    } else if (FadeStart) {
        Input().cursorVisible = true;
        co_await WaitGame(0.5);
        Movement(true);
    }
}

void Pause::FindSettingsLabels() {
    auto text = [this](const char* path) -> Text* {
        Object* o = Obj().Find(path);
        return o ? o->Get<Text>() : nullptr;
    };
    if (Object* o = Obj().Find("Background/_Settings/Video Tab/Panel/Resolution/Key Area/Dropdown"))
        ResolutionDropdown = o->Get<Dropdown>();
    NumBrightness = text("Background/_Settings/Video Tab/Panel/Brightness/Option/text");
    if (Object* o = Obj().Find("Background/_Settings/Video Tab/Panel/LensFlare")) LensFlareButton = o->Get<UI>();
    VolMaster = text("Background/_Settings/Audio Tab/Master/Vol/_VolMaster");
    VolBGM = text("Background/_Settings/Audio Tab/BGM/Vol/_VolBGM");
    VolSE = text("Background/_Settings/Audio Tab/SE/Vol/_VolSE");
    VolMenu = text("Background/_Settings/Audio Tab/Menu/Vol/_Volmenu");
    NumFOV2 = text("Background/_Settings/Camera Tab/Panel/FOV/Option/OptionText");
    NumMouse = text("Background/_Settings/Camera Tab/Panel/Mouse Sensitivity/Option/OptionText");
    NumFOV = text("Background/_Settings/Camera Tab/Panel/FOV to Mouse Sensitivity/Option/OptionText");
    NumSmooth = text("Background/_Settings/Camera Tab/Panel/Camera Smoothing/Option/OptionText");
}

void Pause::WriteNumber(Text* label, int value) {
    if (!label) return;
    std::string s = std::to_string(value);
    if (label->text != s) label->text = std::move(s);
}

void Pause::ApplySettings() {
    SettingsStore& p = Prefs();
    // A preset stands for its row: one stored on its own (the command line) brings its row along.
    StorePresetRow(p, ReadSetting(p, "GraphicsPreset"));
    for (const SettingKey& k : SettingKeys())
        if (k.field) this->*k.field = ReadSetting(p, k);
    settingsRead_ = true;

    // Crouch mode, the crosshair (gameplay only), the walking default, the camera and look, head bob.
    if (Crosshair && !IsMainMenu) {
        if (TCrosshair == 1) Crosshair->SetTrigger("CrossOn");
        else if (TCrosshair == 0) Crosshair->SetTrigger("CrossOff");
    }
    ApplyCameraAndControls();
    // The four volumes, their labels first.
    WriteNumber(VolMaster, VolumeMaster);
    WriteNumber(VolBGM, VolumeBGM);
    WriteNumber(VolSE, VolumeSE);
    WriteNumber(VolMenu, VolumeMenu);
    ApplyVolumes();
    // The picture: texture limit, shadows, anti-aliasing, brightness, the preset's render scale and
    // the effect switches. The engine keeps none of them between runs, so the stored choice is what
    // holds from the start.
    ApplyStoredPicture(p, Screen());
    // The display: resolution list and choice, window mode, frame-rate limit, vertical sync.
    BuildResolutionList();
    ApplyWindowMode();
    ChangeMaxFPS();
    Screen().vsync = VSync != 0;
    Screen().vsyncInterval = VSync;
    WriteNumber(NumBrightness, Brightness);
    ApplyRenderScale();
    if (Bloom == 0) LensFlareRow(false);
}

void Pause::ApplyCameraAndControls() {
    if (Crouch == 0 || Crouch == 1) Player.SetCrouchToggles(Crouch == 1);
    // The stored "WalkByDefault" is 0 for walking.
    if (Walk == 0 || Walk == 1) Player.SetWalkByDefault(Walk == 0);
    if (MainCamera) MainCamera->fieldOfView = static_cast<float>(FOV);
    Player.SetBaseFieldOfView(static_cast<float>(FOV));
    CameraZoom = static_cast<float>(FOV);
    WriteNumber(NumFOV2, FOV);
    Player.SetMouseSensitivity(static_cast<float>(MouseSensitivity) * 0.3f);
    WriteNumber(NumMouse, MouseSensitivity);
    Player.SetFieldOfViewToSensitivity(static_cast<float>(FOVToMouse) * 0.1f);
    WriteNumber(NumFOV, FOVToMouse);
    Player.SetCameraSmoothing(static_cast<float>(CameraSmooth));
    WriteNumber(NumSmooth, CameraSmooth);
    if (CameraWobble == 0 || CameraWobble == 1) Player.SetHeadBob(CameraWobble == 1);
}

void Pause::ApplyVolumes() {
    AudioMixer& mixer = AudioMixer::Main();
    mixer.SetFloat("VolMaster", AudioMixer::StepToDecibels(VolumeMaster));
    mixer.SetFloat("VolBGM", AudioMixer::StepToDecibels(VolumeBGM));
    mixer.SetFloat("VolSE", AudioMixer::StepToDecibels(VolumeSE));
    mixer.SetFloat("VolMenu", AudioMixer::StepToDecibels(VolumeMenu));
}

void Pause::BuildResolutionList() {
    const ScreenState& screen = Screen();
    Resolutions = screen.resolutions;
    // The refresh rate of the display's own mode; only sizes at that rate and no larger than the
    // display are offered.
    CurrentRefreshRate = static_cast<float>(screen.display.refreshRate > 0 ? screen.display.refreshRate : 60);
    const int nativeW = screen.display.width > 0 ? screen.display.width : 1 << 30;
    const int nativeH = screen.display.height > 0 ? screen.display.height : 1 << 30;
    FilteredResolutions.clear();
    for (const Resolution& r : Resolutions)
        if (static_cast<float>(r.refreshRate) == CurrentRefreshRate && r.width <= nativeW && r.height <= nativeH)
            FilteredResolutions.push_back(r);
    CurrentResolutionIndex = ReadSetting(Prefs(), "ScreenRes");
    if (CurrentResolutionIndex == 999) {
        // No choice made: the entry of the current size, else the display's own, else the first.
        int found = -1;
        for (const Resolution& want : {Resolution{screen.width, screen.height, 0}, screen.display})
            for (size_t i = 0; i < FilteredResolutions.size() && found < 0; ++i)
                if (FilteredResolutions[i].width == want.width && FilteredResolutions[i].height == want.height)
                    found = static_cast<int>(i);
        CurrentResolutionIndex = std::max(found, 0);
    } else if (CurrentResolutionIndex >= 0 && CurrentResolutionIndex < static_cast<int>(FilteredResolutions.size())) {
        // A stored choice is the picture's size from the start.
        ApplyResolution(FilteredResolutions[CurrentResolutionIndex]);
    }
    if (ResolutionDropdown) {
        ResolutionDropdown->options.clear();
        for (const Resolution& r : FilteredResolutions)
            ResolutionDropdown->options.push_back(std::to_string(r.width) + " X " + std::to_string(r.height));
        ResolutionDropdown->SetValueWithoutNotify(CurrentResolutionIndex);
        ResolutionDropdown->RefreshShownValue();
    }
}

void Pause::ApplyWindowMode() {
    if (WindowMode == 0) Screen().mode = ll::WindowMode::Windowed;
    else if (WindowMode == 1) Screen().mode = ll::WindowMode::FullScreenDesktop;
}

void Pause::ApplyResolution(const Resolution& r) {
    ScreenState& screen = Screen();
    if (WindowMode == 0) screen.mode = ll::WindowMode::Windowed;
    else if (WindowMode == 1) screen.mode = ll::WindowMode::FullScreenDesktop;
    else return;
    screen.requested = {r.width, r.height, screen.requested.refreshRate};
    ApplyRenderScale();
}

void Pause::ApplyRenderScale() {
    ScreenState& screen = Screen();
    float scale = StoredRenderScale(Prefs());
    // A full-screen window keeps the display's size: a smaller resolution draws the 3D picture at
    // that many lines and fills the screen with it (the menus stay sharp).
    const bool chosen = ReadSetting(Prefs(), "ScreenRes") != 999 && CurrentResolutionIndex >= 0 &&
                        CurrentResolutionIndex < static_cast<int>(FilteredResolutions.size());
    if (WindowMode == 1 && chosen && screen.display.height > 0)
        scale *= std::min(1.0f, static_cast<float>(FilteredResolutions[CurrentResolutionIndex].height) /
                                    static_cast<float>(screen.display.height));
    screen.renderScale = std::clamp(scale, 0.25f, 1.0f);
}

}  // namespace ll
