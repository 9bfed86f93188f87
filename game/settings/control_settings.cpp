// The audio, camera and game pages' steps: the four volumes through the mixer in decibels, the
// field of view, the look feel handed to the first-person controller, head bob, the walking
// default, crouching, the crosshair and the body option. Each stores its key at once.
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/settings/settings_keys.h"

namespace ll {

void Pause::StepVolume(int& field, const char* key, const char* parameter, Text* label, bool up) {
    field = StepSetting(field, key, up);
    AudioMixer::Main().SetFloat(parameter, AudioMixer::StepToDecibels(field));
    Prefs().SetInt(key, field);
    WriteNumber(label, field);
}

void Pause::VolUpMaster() { StepVolume(VolumeMaster, "VolumeMaster", "VolMaster", VolMaster, true); }
void Pause::VolUpBGM() { StepVolume(VolumeBGM, "VolumeBGM", "VolBGM", VolBGM, true); }
void Pause::VolUpSE() { StepVolume(VolumeSE, "VolumeSE", "VolSE", VolSE, true); }
void Pause::VolUpMenu() { StepVolume(VolumeMenu, "VolumeMenu", "VolMenu", VolMenu, true); }
void Pause::VolDownMaster() { StepVolume(VolumeMaster, "VolumeMaster", "VolMaster", VolMaster, false); }
void Pause::VolDownBGM() { StepVolume(VolumeBGM, "VolumeBGM", "VolBGM", VolBGM, false); }
void Pause::VolDownSE() { StepVolume(VolumeSE, "VolumeSE", "VolSE", VolSE, false); }
void Pause::VolDownMenu() { StepVolume(VolumeMenu, "VolumeMenu", "VolMenu", VolMenu, false); }

void Pause::StepCamera(int& field, const char* key, Text* label, bool up) {
    field = StepSetting(field, key, up);
    Prefs().SetInt(key, field);
    WriteNumber(label, field);
    ApplyCameraAndControls();
}

void Pause::FOVUp2() { StepCamera(FOV, "FOV", NumFOV2, true); }
void Pause::FOVDown2() { StepCamera(FOV, "FOV", NumFOV2, false); }
void Pause::MouseUp() { StepCamera(MouseSensitivity, "MouseSensitivity", NumMouse, true); }
void Pause::MouseDown() { StepCamera(MouseSensitivity, "MouseSensitivity", NumMouse, false); }
void Pause::FOVUp() { StepCamera(FOVToMouse, "FOVToMouse", NumFOV, true); }
void Pause::FOVDown() { StepCamera(FOVToMouse, "FOVToMouse", NumFOV, false); }
void Pause::SmoothUp() { StepCamera(CameraSmooth, "CameraSmooth", NumSmooth, true); }
void Pause::SmoothDown() { StepCamera(CameraSmooth, "CameraSmooth", NumSmooth, false); }

void Pause::ToggleCameraWobble() {
    CameraWobble = Toggle(CameraWobble);
    if (CameraWobble == 0 || CameraWobble == 1) Player.SetHeadBob(CameraWobble == 1);
    Prefs().SetInt("CameraWobble", CameraWobble);
    Retranslate(false);
}

void Pause::ToggleWalkByDefault() {
    Walk = Toggle(Walk);
    if (Walk == 0 || Walk == 1) Player.SetWalkByDefault(Walk == 0);
    Prefs().SetInt("WalkByDefault", Walk);
    Retranslate(false);
}

void Pause::ToggleCrouch() {
    Crouch = Toggle(Crouch);
    if (Crouch == 0 || Crouch == 1) Player.SetCrouchToggles(Crouch == 1);
    Prefs().SetInt("Crouch", Crouch);
    Retranslate(false);
}

void Pause::ToggleCrosshair() {
    // Shown or hidden on the next resume, not at once.
    TCrosshair = Toggle(TCrosshair);
    Prefs().SetInt("TCrosshair", TCrosshair);
    Retranslate(false);
}

void Pause::ToggleCharaBody() {
    Prefs().SetInt("CharaBody", CharaBody);
    Retranslate(false);
}

void Pause::OpenSettings() {
    // The previews are drawn from this scene's view the first time the screen opens here.
    if (Zudevede && !previewsMade_) {
        Zudevede->MakePreviewPictures();
        previewsMade_ = true;
    }
    if (UIPaused) UIPaused->SetActive(false);
    if (IsMainMenu && Title) Title->SetActive(false);
    // The play time and objective of the pause list would show through the screen's edge.
    ShowPlayInfo(false);
    ShowPanel(UISettings);
    SettingsTabManager(0);
    Click();
    Retranslate(false);
}

void Pause::CloseSettings() {
    HidePanel(UISettings);
    Blank();
    Blank2();
    if (UIPaused) UIPaused->SetActive(true);
    if (IsMainMenu) {
        if (Title) Title->SetActive(true);
    } else {
        ShowPlayInfo(true);
    }
    Click();
    Retranslate(false);
}

}  // namespace ll
