#pragma once
// The scene hub on the object tagged "System": where the rest of the game meets. It keeps the HUD
// widgets it finds at scene start, counts play time, runs the player's stamina, fades the HUD groups,
// plays sound effects and music, makes the scene's random creaking, and holds the game state the
// save carries (money, progress, capacities, furniture, inventory, the doll choice).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/core/items.h"
#include "game/core/player_link.h"
#include "game/core/save_data.h"
#include "game/core/sounds.h"
#include "game/core/tools.h"

namespace ll {

class Animator;
class AudioSource;
class ContentSizeFitter;
class HorizontalLayoutGroup;
class Image;
class MeshRenderer;
class Pause;
class PostVolume;
class Slider;
class Text;
class Trash;
class UIGroup;

class Zudevede;

// A door or lock waiting in its key selection: the keys panel hands it the player's choice.
class KeySelection {
public:
    // The inventory code of the key that opens it.
    virtual int KeyCodeWanted() const = 0;
    // Ends the selection: 0 closed without a key, 1 the right key, 2 a wrong key.
    virtual void StartKeying(int result) = 0;

protected:
    ~KeySelection() = default;
};

// The hub's, the menu's and the HUD's sections of the state report.
void RegisterStateSections(Zudevede& hub, Pause* pause);
void UnregisterStateSections();

class Zudevede : public Component {
public:
    // Language (the texts pick their row by LanguageFix).
    int Language = 0;
    int LanguageFix = 0;

    // Found at scene start.
    ll::Pause* Pause = nullptr;
    PlayerLink Player;

    int Objective = 99;
    uint32_t OcclusionLayer = ~0u;  // layers that hide interactables from view

    // Stamina and sprint.
    float MaxSprintSpeed = 2.2f;
    float Stamina = 100;
    float MaxStamina = 100;
    float StaminaRec = 20;
    float StaminaDep = 5;
    float StaminaCD = 0;
    float StaminaCDDelay = 1.2f;
    bool WS = false;

    int IntroNum = -1;
    float IconRange = 2.2f;
    bool ShowInteractText = true;
    bool ShowOpenLogicText = true;

    // Creaking noise placed at random in a box of the hub's local space.
    bool RandomNoise = false;
    Vec3 minPosition{-3, 0, -3};
    Vec3 maxPosition{3, 2.5f, 3};

    float _RAM = 0;
    float _VRAM = 0;

    // HUD fade targets, written by the message presenters.
    float UIDialogueF = 0;
    float UITutorialF = 0;
    float UIObjectiveF = 0;

    // Sound: one looping music source per track, effect clips by index.
    std::vector<AudioSource*> BGM;
    int CurrentBGM = -1;
    std::vector<ClipRef> SFX;
    std::vector<ClipRef> CreakingSFX;
    std::vector<ClipRef> FootSFX1;

    // Templates: 0 floating icon, 1 one-shot sound emitter, 2 item row, 3 note row, 4 key row,
    // 5 notification row, 6 e-mail row.
    std::vector<Template> Templates;

    // The game state the save carries (money, progress, play time, capacities and their prices,
    // furniture, inventory, the doll choice): the menu's load fills it at scene start and its save
    // writes it back. Play time is summed in double: a float drifts by seconds over an evening of
    // small frame times (the save keeps its float).
    SaveData Save = SaveData::NoSave();
    std::vector<int> Offers;
    std::map<int, std::string> ItemTypeMapping;

    // Cleaning and economy.
    int CurrentTool = ToInt(Tool::Hands);
    bool CanClean = false;
    int TotalTrash = 0, TotalPuddle = 0, TotalFixed = 0;
    int CleanedTrash = 0, CleanedPuddle = 0, CleanFixed = 0;
    bool FinishCleaning = false;
    int TrashCarry = 0;  // pieces in the bag now
    int MopDirty = 0;    // puddles mopped since the last wash
    bool ShowTrash = false;  // the "Q" highlight runs
    bool QCheck = false;     // the player has used the highlight in this scene

    // The tools in the player's hands and on the HUD, found at scene start.
    Object* ToolMop = nullptr;    // tagged "Mop"
    Object* ToolTrash = nullptr;  // the bag, tagged "Bucket"
    UIGroup* Tool1 = nullptr;     // icons: empty hands, bag, mop
    UIGroup* Tool2 = nullptr;
    UIGroup* Tool3 = nullptr;
    UIGroup* UITools = nullptr;  // the tool bar
    Animator* MopAnim = nullptr;           // on the mop: states "Reset" and "Clean"
    MeshRenderer* MopTowel = nullptr;      // the mop head (child "Towel" of the mop)
    std::vector<Color> MopTowelMaterial{  // 0 clean, 1 dirty, 2 bloody
        {0.86f, 0.84f, 0.76f, 1}, {0.40f, 0.36f, 0.27f, 1}, {0.42f, 0.04f, 0.03f, 1}};
    std::vector<Object*> TrashFull;  // inside the bag: 0 "Full", 1 "Full Bloody"
    // The cleanables of the last search (active ones only).
    std::vector<Trash*> AllTrash;

    // HUD references.
    UIGroup* UIStamina = nullptr;
    Slider* StaminaBar = nullptr;
    Image* BGStamina = nullptr;
    AudioSource* CharaAudio = nullptr;
    UIGroup* UIDialogue = nullptr;
    UIGroup* UITutorial = nullptr;
    UIGroup* UIObjective = nullptr;
    UIGroup* DynamicTab = nullptr;
    UIGroup* UIKeys = nullptr;
    Image* UIKeysBG = nullptr;
    ContentSizeFitter* FitterInteract = nullptr;
    HorizontalLayoutGroup* HLG = nullptr;
    AudioSource* Effects = nullptr;  // the sound source on "Pause"; ignores the listener pause
    PostVolume* Volume = nullptr;
    Object* ParentItem = nullptr;
    Object* ParentKey = nullptr;
    Object* ParentNote = nullptr;
    Object* ParentNotify = nullptr;
    Object* ParentEmail = nullptr;
    Object* UIPaused = nullptr;
    Object* UIItemsNotes = nullptr;

    // Labels.
    Text* T_Dialogue = nullptr;
    Text* T_DialogueItems = nullptr;
    Text* T_Tutorial = nullptr;
    Text* T_Desc = nullptr;
    Text* T_Note = nullptr;
    Text* T_Keys = nullptr;
    Text* TimeText = nullptr;
    std::vector<Text*> ObjectivesText;
    Text* T_Use = nullptr;
    Text* T_Rotate = nullptr;
    Text* T_Reset = nullptr;
    Text* T_Read = nullptr;
    Text* T_Close = nullptr;
    Text* T_Warning = nullptr;
    Text* T_Intro = nullptr;
    Text* T_Stats = nullptr;  // only some scenes have it
    std::vector<Text*> T_Yes;
    std::vector<Text*> T_No;
    Text* T_DescVideo = nullptr;
    // Menu labels by their child paths under the hub; the translation writes them.
    std::map<std::string, Text*, std::less<>> MenuLabels;
    Text* MenuLabel(std::string_view path) const;

    Zudevede();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Plays SFX[index] once on the effects source at the given volume scale.
    void PlaySFX(int index, float volume);
    void PlaySFX(Sfx sfx, float volume) { PlaySFX(ToInt(sfx), volume); }
    // Switches the music; -1 fades it out; an index outside the list is ignored.
    void ChangeBGM(int index, float maxVolume);
    void ChangeBGM(Bgm bgm, float maxVolume) { ChangeBGM(ToInt(bgm), maxVolume); }
    Routine BGMIn(AudioSource* source, float maxVolume);
    Routine BGMOut(AudioSource* source);
    static std::string FormatTime(double seconds);
    static void WriteTime(double seconds, char* buffer, size_t size);
    void VideoEffect(int num) {}  // scripts and pursuers call it; it shows nothing
    Routine GenerateRandomNoise();
    Routine RefreshLayout();

    // Inventory: rows of the items and notes screen, key buttons of the keys panel, notifications.
    void _SpawnInventory(int number, std::string_view type);
    // A new e-mail row at the top of the laptop's list; an offer (accept != 0) rings the laptop.
    void _SpawnEmail(int name, int email, int accept);
    void SpawnInventory();
    using Component::OnPointerEnter;
    using Component::OnPointerExit;
    void OnPointerEnter(int keyCode);  // a key button under the pointer
    void OnPointerExit(int);           // the pointer left a key button
    void Notify(int number, std::string_view type);
    // After a language change: renames every row and key button, restarts every notification.
    void RefreshInventoryTexts();
    // A key button was pressed: tries that key on the door in CurrentOpenLogic.
    void UseKey(int keyCode);
    // The door whose key selection is open; none otherwise.
    KeySelection* CurrentOpenLogic = nullptr;
    // The inventory code renames the rows; the menu translation reaches it through here so the hub
    // builds without it (set when the inventory is linked in).
    static void (*RefreshInventoryHook)(Zudevede&);

    // Cleaning. ChangeTools takes "1", "2", "3" (hands, bag, mop), "Down" (next), "Up"
    // (previous); any other text re-applies the current tool's look.
    void ChangeTools(std::string_view s);
    // The opacity of the tool-bar icons of the tools not in hand: dim, yet readable on a lit wall.
    static constexpr float ToolIconDimmed = 0.4f;
    void StartCleaning();
    void StopCleaning();
    Routine _ShowTrash();  // the "Q" highlight, 4 s of game time
    Routine QChecker();    // the highlight reminder a minute into the job
    void SetTrashBagMaterial(int material);  // 0 empty, 1 full, 2 full and bloody
    void SetMopMaterial(int material);       // 0 clean, 1 dirty, 2 bloody

    // HUD helpers.
    void Blank();
    void Blank2();
    void Blank3();
    void Blank4();
    void UnderlineSettingsHeader(int code);  // 0 Game .. 4 Audio
    void UnderlineItemsHeader(int code);     // 0 Items, 1 Notes

    // Text tables: the last verb, dialogue, item and note rows picked.
    std::string InteractText;
    std::string _D, _I, _N;
    // The item-and-note pictures by item or note code, and the video-page previews (2-35 are the
    // quality previews VideoTabImg shows). Entries are picture names the renderer knows.
    std::vector<std::string> ItemPictures;
    std::vector<std::string> VideoPictures;
    Image* VideoImage = nullptr;
    Text* VideoCaption = nullptr;  // the caption drawn on the preview swatch
    Image* ItemsImage = nullptr;
    Image* NotesImage = nullptr;
    Text* ItemDesc = nullptr;
    Text* NoteDesc = nullptr;

    // HUD lines (routines; callers start them and go on).
    Routine _Dialogue(int textCode, float duration, bool stop);
    Routine _Tutorial(int textCode, float duration, bool stop);
    Routine _Objective();
    void ShowObjective(bool condition);
    void UGame() { UnderlineSettingsHeader(0); }
    void UControls() { UnderlineSettingsHeader(1); }
    void UCamera() { UnderlineSettingsHeader(2); }
    void UVideo() { UnderlineSettingsHeader(3); }
    void UAudio() { UnderlineSettingsHeader(4); }
    void UItems() { UnderlineItemsHeader(0); }
    void UNotes() { UnderlineItemsHeader(1); }

    // Text lookups; every table answers a code outside it with its fallback.
    void Interact(int textCode);
    void Dialogue(int textCode, std::string_view textType);
    std::string Notif(int textCode) const;
    std::string LaptopText(int textCode) const;
    std::string Email(int textCode) const;
    static std::string NPCName(int textCode);
    static std::string NPCDialogue(int textCode);
    static std::string NPCAnswer(int textCode);
    static std::string ReName(int textCode);
    void Item(int textCode, int textType);
    void Note(int textCode, int textType);
    std::string ItemText(int textCode) const;
    static std::string NoteText(int textCode);
    static std::string DialogueText(int textCode);
    static std::string EmailBody(int textCode);

    // Setting descriptions: UI(code) picks one of the 52 below; any other code blanks the lines.
    void UI(int textCode);
    void VideoTabImg(int code);
    // Asks the renderer for the preview pictures: the scene's view at each value of each option.
    void MakePreviewPictures();
    void DescSettings(), DescRestart(), DescQuit(), DescGame(), DescCrouch(), DescCrosshair(), DescLanguage(),
        DescWalk(), DescMouse(), DescFOVtoMouse(), DescWobble(), DescAudio(), DescBGM(), DescSE(), DescMenu(),
        DescVideo(), DescScreen(), DescVSync(), DescBrightness(), DescTexture(), DescAnti(), DescAmbient(),
        DescSSR(), DescVolumetric(), DescShadows(), DescBloom(), DescLensFlare(), DescChroma(), DescFilm(),
        DescDOF(), DescMotion(), DescJitter(), DescControls(), DescWinMode(), DescContinue(), DescNewGame(),
        DescMaster(), DescDisplay(), DescCamera(), DescPreset(), DescItem(), DescNote(), DescSystem(),
        DescPreset2(), DescInitial(), DescLink(), DescFOV(), DescChara(), DescChapters(), DescCameraSmooth(),
        DescBleed(), DescMaxFPS();
    // The number as the settings page shows memory sizes (shortest form, "8.19", "16").
    static std::string FormatGigabytes(float value);

    // Texts.
    void StartTranslateMenu();
    // The menu's back actions refresh through here, asking the publisher for its advert first.
    void _TranslateMenu();
    Routine TranslateMenu();
    void RefreshObjective(int code);
    std::string ObjectiveText(int code) const;
    static std::string IntroText(int introNum);

private:
    Routine ShowLine(Text* label, const char* target, float* fade, int textCode, float duration, bool stop);
    void SetLabel(Text* label, const std::string& text);
    void SetPathLabel(const std::string& path, const std::optional<std::string>& text);
    void SetRow(const std::string& row, const char* valueChild, const std::string& caption,
                const std::optional<std::string>& value);
    void FindHud();
    void FindLabels();
    void FindTextTargets();
    void DefaultPictures();
    void Describe(int code);
    void FadeGroup(UIGroup* group, float target, float rate, float realDelta);
    // Cleaning steps of the scene start (count, find the tools, lock the cleanables) and of the
    // frame (tool keys, the highlight key).
    void StartCleaningState();
    void LockCleanables();
    void CleaningKeys();
    void FindAllTrash();

    RoutineHandle creaking_;
};

}  // namespace ll
