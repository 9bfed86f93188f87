#pragma once
// The menu component on the hub's child "Pause": the title screen with its first-run screen and
// press-any-key prompt, the pause and items menus, the confirmation panels, the death screen, the
// fade, the scene transitions, the save, and the stored settings. Its public flags tell the rest of
// the game whether the player may move, look, interact, pause or use tools.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "game/core/player_link.h"
#include "game/core/save_data.h"

namespace ll {

class Animator;
class AudioSource;
class Camera;
class Canvas;
class Dropdown;
class InputActions;
class Text;
class UI;
class Light;
class Object;
class UIGroup;
class Zudevede;

enum class MenuType { TypeA = 0, TypeB = 1 };

class Pause : public Component {
public:
    // The menu wakes before anything else starts.
    int Order() const override { return -100; }

    // Flags.
    bool IsMainMenu = false;
    bool IsPaused = false;
    bool Pauseable = false;
    bool FocusingItem = false;
    bool IsDeadMenu = false;
    bool OnLaptop = false;
    bool FadeStart = true;
    bool IsRestarting = false;
    bool IsQuit = false;
    bool Fading = false;
    MenuType menuType = MenuType::TypeA;
    int SettingsTab = 0;

    // Panels (children of this object).
    Object* UIInitial = nullptr;
    Object* UIPaused = nullptr;
    Object* UISettings = nullptr;
    Object* SGame = nullptr;
    Object* SControls = nullptr;
    Object* SCamera = nullptr;
    Object* SVideo = nullptr;
    Object* SAudio = nullptr;
    Object* UIItemsNotes = nullptr;
    Object* TItems = nullptr;
    Object* TNotes = nullptr;
    Object* UINewGame = nullptr;
    Object* UIContinue = nullptr;
    Object* UIRestart = nullptr;
    Object* UIQuit = nullptr;
    Object* UIDead = nullptr;
    Object* UIDeadBack = nullptr;
    Object* DeadText = nullptr;
    Object* UITime = nullptr;
    Object* UIObjectives = nullptr;
    Object* Title = nullptr;
    Object* GameVersion = nullptr;
    Object* PressAny = nullptr;
    Object* IconOK = nullptr;
    Object* IconESC = nullptr;
    Object* IconBack = nullptr;
    Object* ButtonNewGame = nullptr;
    Object* ButtonRestart = nullptr;
    Object* ButtonQuit = nullptr;
    Object* ButtonContinue = nullptr;

    Animator* Fade = nullptr;
    Canvas* FadeRay = nullptr;
    Camera* MainCamera = nullptr;
    PlayerLink Player;
    Animator* Crosshair = nullptr;
    ll::Zudevede* Zudevede = nullptr;

    // The resource "Back": a button copied under the pause list at wake; it resumes the game.
    Template BackTemplate;

    // Stored settings, as read at scene start. Each starts from its key's default in the key table
    // (settings_keys.cpp), which also names the key it is read from.
    int Language, Walk, Crouch, TCrosshair, CharaBody;
    int FOV, MouseSensitivity, FOVToMouse, CameraSmooth, CameraWobble;
    int VolumeMaster, VolumeBGM, VolumeSE, VolumeMenu;
    int WindowMode, CurrentResolutionIndex, MaxFPS, VSync, Brightness;
    int GraphicsPreset, TextureQuality, AntiAliasing, AmbientOcclusion;
    int ScreenSpaceReflections, Volumetric, ShadowQuality, Bloom, LensFlare;
    int ChromaticAberration, FilmNoise, DepthOfField, MotionBlur, Jitter, Bleed;

    // The resolution list and the settings screen's number labels (found at scene start).
    std::vector<Resolution> Resolutions;
    std::vector<Resolution> FilteredResolutions;
    float CurrentRefreshRate = 60;
    Dropdown* ResolutionDropdown = nullptr;
    Text* NumBrightness = nullptr;
    UI* LensFlareButton = nullptr;
    Text* VolMaster = nullptr;
    Text* VolBGM = nullptr;
    Text* VolSE = nullptr;
    Text* VolMenu = nullptr;
    Text* NumFOV2 = nullptr;
    Text* NumMouse = nullptr;
    Text* NumFOV = nullptr;
    Text* NumSmooth = nullptr;

    // Display and graphics steps: each changes its field, applies it and stores its key at once.
    void SetResolution(int ResolutionIndex);
    void ToggleWindow();
    void ToggleVSync();
    void MaxFPSUp();
    void MaxFPSDown();
    void ChangeMaxFPS();
    void BrightnessUp();
    void BrightnessDown();
    void PresetUp();
    void PresetDown();
    void ChangePreset();
    void TextureUp();
    void TextureDown();
    void ChangeTexture();
    void AntiAliasingUp();
    void AntiAliasingDown();
    void ChangeAA();
    void ToggleAmbient();
    void ToggleSSR();
    void ToggleVolumetric();
    void ShadowsUp();
    void ShadowsDown();
    void ChangeShadows();
    void ToggleBloom();
    void ToggleLensFlare();
    void ToggleChromaticAberration();
    void ToggleDOF();
    void ToggleMotionBlur();
    void ToggleFilmNoise();
    void ToggleJitter();
    void ToggleBleed();
    // Audio, camera and control steps.
    void VolUpMaster();
    void VolUpBGM();
    void VolUpSE();
    void VolUpMenu();
    void VolDownMaster();
    void VolDownBGM();
    void VolDownSE();
    void VolDownMenu();
    void FOVUp2();
    void FOVDown2();
    void MouseUp();
    void MouseDown();
    void FOVUp();
    void FOVDown();
    void SmoothUp();
    void SmoothDown();
    void ToggleCameraWobble();
    void ToggleWalkByDefault();
    void ToggleCrouch();
    void ToggleCrosshair();
    void ToggleCharaBody();
    // The settings screen's entry: shown in the title and pause lists when "SettingsMenu" is 1.
    bool SettingsMenuShown() const { return settingsMenu_; }
    void OpenSettings();
    void CloseSettings();

    // Flashlight, held items and zoom.
    Object* Flashlight = nullptr;
    bool FlashSwitchable = false;
    bool FlashIsOn = false;
    bool FlashOnAnimation = false;  // a switch is in progress (0.25 s)
    bool FlashFlicker = false;      // a flicker step is in progress
    Vec3 FlashVectOffset{0, 0, 0};  // flashlight minus camera position, world axes
    Quat FlashRotation{1, 0, 0, 0};
    float MinFlash = 1.2f;       // random intensity in [MinFlash, 1.7]
    float MaxFlashDelay = 1.0f;  // random time to the next intensity in [0.02, MaxFlashDelay]
    float FlashNum = 0, FlashDelay = 0.3f;
    Object* Items = nullptr;
    Vec3 ItemsPos{0, 0, 0};
    float CameraZoom = 1.1f;
    float MaxFocusDistance = 6;
    float FocusDistance = 0;

    // The language option of the settings page: cycles the stored setting 0..11 and refreshes.
    void LanguageUp();
    void LanguageDown();
    Routine ChangeLanguage();

    Routine ToggleFlashlight();
    void StartFlickering();
    void StopFlickering();
    void ChangeFOV(float fov);
    void AutoFocus();

    Pause();
    void Awake() override;
    void Start() override;
    void Update() override;

    // The one switch for the player's movement, look, crouching and pausing.
    void Movement(bool state);
    void YouDead();
    void FadeAnim(int type);
    void SceneNext(bool withFade);
    void SceneNextSpecific(int whereTo, bool withFade);

    // Menu controls.
    void Paused();
    void Tabed();
    void Resume();
    void SceneRestart();
    void SceneNewGame();
    void SceneContinue();
    void SceneQuit();
    void _MenuForNo();
    void InitialSettings();
    void ItemsNotesTabManager(int code);
    void SettingsTabManager(int code);
    void _OpenLink();

    // The saved game.
    std::optional<SaveData> LoadGame();
    void SaveGame(int progress);
    void ResetData();

    // The panel helpers every menu step uses.
    static void ShowPanel(Object* panel);
    static void HidePanel(Object* panel);
    static bool PanelInteractable(const Object* panel);

private:
    // The press-any-key prompt's label, hidden while the first-run panel stands alone.
    void ShowPrompt(bool shown);
    Routine LoadSettings();
    void ApplySettings();
    // Settings helpers (load_settings.cpp, video_settings.cpp, control_settings.cpp).
    void FindSettingsLabels();
    void BuildResolutionList();
    void ApplyWindowMode();
    void ApplyResolution(const Resolution& r);
    void ApplyRenderScale();
    void ApplyVolumes();
    void ApplyCameraAndControls();
    void ApplyEffects();
    void WriteNumber(Text* label, int value);
    void LensFlareRow(bool shown);
    void MakeCustom();
    void VideoStepDone(int picture);
    void StepVolume(int& field, const char* key, const char* parameter, Text* label, bool up);
    void StepCamera(int& field, const char* key, Text* label, bool up);
    Routine RestartRoutine();
    Routine NewGameRoutine();
    Routine ContinueRoutine();
    Routine QuitRoutine();
    Routine NextRoutine(int target, bool withFade);
    void LoadOrTitle(int target);
    void StartInPlace();
    void MenuCanvas(bool on);
    // Every menu over the game opens with EnterMenu and closes with LeaveMenu.
    void EnterMenu(bool freeCursor);
    void LeaveMenu();
    void ShowPlayInfo(bool shown);
    void ShowPauseList();
    // The menu keys (pause_flow.cpp), one handler a key or question.
    void MenuInput();
    void PauseKey(InputActions& in);
    void ItemsNotesKey(InputActions& in);
    void ItemsNotesTabKeys(InputActions& in);
    void SettingsTabKeys(InputActions& in);
    void BackInGame();
    void BackToDeathScreen();
    void BackToPauseList();
    void BackToTitleList();
    void PressAnyKey(InputActions& in);
    void QuitQuestion(InputActions& in);
    void SetGroupAlpha(Object* o, float alpha);
    void Click();
    void Retranslate(bool withAdvert);
    void Blank();
    void Blank2();
    // Flashlight, sway, zoom and focus (flashlight.cpp).
    void FindFirstPersonExtras();
    void PlaceFirstPersonExtras();
    void FirstPersonExtras();
    void Zoom();

    Light* flashLight_ = nullptr;
    AudioSource* flashSound_ = nullptr;
    float flickerLeft_ = 0;  // game seconds left in the running flicker step
    bool focusCameraMissingLogged_ = false;

    UIGroup* menuGroup_ = nullptr;
    Canvas* menuCanvas_ = nullptr;
    AudioSource* sound_ = nullptr;
    bool settingsMenu_ = false;
    bool settingsRead_ = false;  // the stored settings have been read this scene
    bool previewsMade_ = false;
};

}  // namespace ll
