/*
 * Start resolves the hub's pointers by tag or by path, and Update then works on them once a frame
 * in a fixed order of numbered steps. A lookup that fails leaves a null pointer, so the frame code
 * tests its widgets before use and a scene lacking one just goes without that display. Slower
 * effects (music fades, creaking, the layout refresh) are routines that yield between steps and
 * share the hub's fields with Update. Other code steers the HUD by writing the fade targets, and
 * Update moves the group opacities towards them.
 */
#include "game/core/zudevede.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/platform/system_info.h"
#include "engine/render/post_volume.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/settings/settings_keys.h"
#include "game/text/languages.h"

namespace ll {
namespace {

// Every menu label the hub keeps, by its path under the hub (the translation writes their texts).
constexpr const char* kMenuLabelPaths[] = {
    "Pause/Background/_Pause/Settings/Text (TMP)",
    "Pause/Buttons/OK/Text (TMP)",
    "Pause/Buttons/Back/Text (TMP)",
    "Pause/Buttons/Quit/Text (TMP)",
    "Fade/Text (TMP)",
    "Pause/Background/_Initial/Initial Tab/Start/Text (TMP)",
    "Pause/Background/_PressAnyKey",
    "Pause/Background/_Pause/NewGame/Text (TMP)",
    "Pause/Background/_Pause/Restart/Text (TMP)",
    "Pause/Background/_Pause/Continue/Text (TMP)",
    "Pause/Background/_Pause/Quit/Text (TMP)",
    "Pause/Background/_Pause/ItemsNotes/Text (TMP)",
    "Pause/Background/_NewGame/Text",
    "Pause/Background/_Restart/Text",
    "Pause/Background/_Continue/Text",
    "Pause/Background/_Quit/Text",
    "Pause/Background/_DeadBackground/Text (TMP)",
    "Pause/Background/_Dead/Restart/Text (TMP)",
    "Pause/Background/_Dead/Quit/Text (TMP)",
    "Pause/Background/_ItemsNotes/Items",
    "Pause/Background/_ItemsNotes/Notes",
    "Pause/Background/_ItemsNotes/Items Tab/Text",
    "Pause/Background/_ItemsNotes/Notes Tab/Text",
};

// Child names under "Pause/Background/_Settings/"; FindLabels adds that prefix. The order matches
// the codes 0 to 4 that UnderlineSettingsHeader takes.
constexpr const char* kSettingsHeaders[] = {"Game", "Controls", "Camera", "Video", "Audio"};

}  // namespace

// Fills the table from inventory code to type text here, so it is complete before Start runs. A
// code in none of the lists has no entry.
Zudevede::Zudevede() {
    using namespace items;
    // The loops assign by code, so a code put in two lists would keep the type of the later one.
    // "Key&Item" marks a code that counts as both.
    for (int code : {kRightKey, kWrongKey, ch4::kWardrobeKey, ch6::kBoltCutter, ch11::kBasementKey, ch13::kStorageKey})
        ItemTypeMapping[code] = "Key&Item";
    for (int code : {kFlashlight, kMoney, kMop, kTrashBag}) ItemTypeMapping[code] = "Item";
    for (int code : {kCleaningNote, ch1::kRentNotice, ch4::kTenantNote, ch6::kClue1, ch6::kClue2, ch6::kClue3, ch6::kClue4,
                     ch6::kGrandfathersNote, ch11::kBloodyNote1, ch10::kBloodyNote2, ch11::kBloodyNote3, ch12::kNewsDead,
                     ch12::kNewsAtLarge, ch13::kStorageNote})
        ItemTypeMapping[code] = "Note";
}

// Returns null for a path that FindLabels did not keep. The map's transparent comparison lets a
// string_view be looked up without building a string.
Text* Zudevede::MenuLabel(std::string_view path) const {
    auto it = MenuLabels.find(path);
    return it == MenuLabels.end() ? nullptr : it->second;
}

void Zudevede::Start() {
    // These three assignments replace the header's defaults (the recovery delay drops from 1.2 to
    // 0.7 s, the icon range from 2.2 to 1.6), so a value set on the hub before Start does not
    // survive.
    StaminaCDDelay = 0.7f;
    MaxSprintSpeed = 2.2f;
    IconRange = 1.6f;
    StartCleaningState();

    Language = ReadSetting(Prefs(), "Language");
    LanguageFix = TextIndexForLanguage(Language);

    Scene& scene = GetScene();
    const SceneRig& rig = SceneRig::Of(scene);
    Pause = rig.pause;
    // A missing menu is logged but not fatal: Update then treats the scene as neither the main
    // menu nor paused, and play time runs.
    if (!Pause) Log::Error("The scene has no menu (an object tagged Pause)");
    UIPaused = Obj().Find("Pause/Background/_Pause");
    UIItemsNotes = Obj().Find("Pause/Background/_ItemsNotes");

    FindHud();
    if (StaminaBar) {
        // The bar's range is set to MaxStamina so that Update can hand it the raw stamina value
        // without scaling.
        StaminaBar->maxValue = MaxStamina;
        StaminaBar->SetValueWithoutNotify(MaxStamina);
    }
    Stamina = MaxStamina;
    Player.Bind(rig.player);

    _RAM = ThousandsOfMegabytes(SystemInfo::Get().SystemMemoryMB());
    _VRAM = ThousandsOfMegabytes(SystemInfo::Get().GraphicsMemoryMB());
    Volume = Obj().Get<PostVolume>();

    // The label pointers must be in place before StartTranslateMenu below, because the translation
    // writes its texts through them.
    FindLabels();
    FindTextTargets();
    if (Object* o = Obj().Find("Pause/Buttons")) HLG = o->Get<HorizontalLayoutGroup>();
    if (Object* o = scene.FindWithTag(tags::kUIKeys)) UIKeys = o->Get<UIGroup>();
    if (Object* o = scene.FindWithTag(tags::kUIKeysBG)) UIKeysBG = o->Get<Image>();
    if (UIKeysBG) UIKeysBG->SetEnabled(false);

    // The handle is kept so that Update can see whether the routine still runs and stop it when
    // the scene turns the noise off.
    if (RandomNoise) creaking_ = StartRoutine(GenerateRandomNoise());
    StartRoutine(RefreshLayout());
    StartTranslateMenu();
    LockCleanables();  // the chapter script switches cleaning on
    RegisterStateSections(*this, Pause);
}

// The report sections were registered with a reference to this hub, so they have to be withdrawn
// before it goes away.
void Zudevede::OnDestroy() { UnregisterStateSections(); }

void Zudevede::FindHud() {
    Scene& scene = GetScene();
    // Logs the missing tag and returns null, which leaves the matching field at its old value. An
    // object that exists but lacks the wanted component gives a null field without a log line.
    auto tagged = [&](const char* tag) {
        Object* o = scene.FindWithTag(tag);
        if (!o) Log::Error(std::string("The scene has no object tagged ") + tag);
        return o;
    };
    if (Object* o = tagged(tags::kUIInteract)) FitterInteract = o->Get<ContentSizeFitter>();
    ParentItem = tagged(tags::kParentItem);
    ParentKey = tagged(tags::kKeysPanel);
    ParentNote = tagged(tags::kParentNote);
    ParentNotify = tagged(tags::kParentNotify);
    ParentEmail = tagged(tags::kParentEmail);
    if (Object* o = SceneRig::Of(scene).mainCamera) CharaAudio = o->Get<AudioSource>();
    else Log::Error("The scene has no object tagged MainCamera");
    if (Object* o = tagged(tags::kUIStamina)) UIStamina = o->Get<UIGroup>();
    if (Object* o = tagged(tags::kStaminaBG)) BGStamina = o->Get<Image>();
    if (Object* o = tagged(tags::kStaminaBar)) StaminaBar = o->Get<Slider>();
    if (Object* o = tagged(tags::kUIDialogue)) UIDialogue = o->Get<UIGroup>();
    if (Object* o = tagged(tags::kUITutorial)) UITutorial = o->Get<UIGroup>();
    if (Object* o = tagged(tags::kDynamicTab)) DynamicTab = o->Get<UIGroup>();
    if (Object* o = tagged(tags::kObjectives)) UIObjective = o->Get<UIGroup>();
    if (Object* o = Obj().Find("Pause")) Effects = o->Get<AudioSource>();
}

void Zudevede::FindLabels() {
    Scene& scene = GetScene();
    // Pass false for a label that some scenes rightly lack, so that its absence is not logged as
    // an error.
    auto label = [&](const char* tag, bool required = true) -> Text* {
        Object* o = scene.FindWithTag(tag);
        if (!o) {
            if (required) Log::Error(std::string("The scene has no label tagged ") + tag);
            return nullptr;
        }
        return o->Get<Text>();
    };
    T_Dialogue = label(tags::kTDialogue);
    T_DialogueItems = label(tags::kTDialogueItems);
    T_Tutorial = label(tags::kTTutorial);
    T_Desc = label(tags::kUIDescription);
    T_Note = label(tags::kUINoteText);
    T_Keys = label(tags::kUIKeysText);
    TimeText = label(tags::kGameTime);
    // The lists are emptied before being filled, so a second call would not leave duplicates.
    // Several objects may carry the same tag, and those without a Text are skipped.
    ObjectivesText.clear();
    for (Object* o : scene.FindAllWithTag(tags::kObjectivesText))
        if (Text* t = o->Get<Text>()) ObjectivesText.push_back(t);
    T_Use = label(tags::kTUse);
    T_Rotate = label(tags::kTRotate);
    T_Reset = label(tags::kTReset);
    T_Read = label(tags::kTRead);
    T_Close = label(tags::kTClose);
    T_Warning = label(tags::kTWarning);
    T_Intro = label(tags::kIntroText);
    T_Stats = label(tags::kTStats, false);
    T_Yes.clear();
    T_No.clear();
    for (Object* o : scene.FindAllWithTag(tags::kTYes))
        if (Text* t = o->Get<Text>()) T_Yes.push_back(t);
    for (Object* o : scene.FindAllWithTag(tags::kTNo))
        if (Text* t = o->Get<Text>()) T_No.push_back(t);
    if (Object* o = Obj().Find("Pause/Background/_Settings/Video Tab/Text (TMP)")) T_DescVideo = o->Get<Text>();

    MenuLabels.clear();
    // Stores a label only once its Text is found, so MenuLabels holds no null pointers and a null
    // from MenuLabel means the path is absent.
    auto keep = [&](const std::string& path) {
        Object* o = Obj().Find(path);
        Text* t = o ? o->Get<Text>() : nullptr;
        if (!t) {
            Log::Error("The menu has no label at " + path);
            return;
        }
        MenuLabels[path] = t;
    };
    for (const char* path : kMenuLabelPaths) keep(path);
    for (const char* header : kSettingsHeaders) keep(std::string("Pause/Background/_Settings/") + header);
}

// Moves the opacity a share of the remaining distance each frame. At rate 15 and 0.016 s the share
// is 0.24, so a fade from 0 to 1 goes 0.24, then about 0.42. The clamp makes a long frame (1/15 s
// or more at that rate) land on the target instead of overshooting.
void Zudevede::FadeGroup(UIGroup* group, float target, float rate, float realDelta) {
    if (!group) return;
    const float t = std::min(1.0f, std::max(0.0f, realDelta * rate));
    group->alpha = group->alpha + (target - group->alpha) * t;
}

void (*Zudevede::RefreshInventoryHook)(Zudevede&) = nullptr;

// Two clocks are in use: the scaled one drives stamina and breathing volume, the unscaled one
// drives play time and the HUD fades. Swapping them would change what goes on while game time is
// stopped.
void Zudevede::Update() {
    const Clock& clock = Time();
    const float dt = clock.DeltaTime();
    const float realDt = clock.UnscaledDeltaTime();
    InputActions& input = Input();
    const bool mainMenu = Pause && Pause->IsMainMenu;
    const bool paused = Pause && Pause->IsPaused;

    // 1. The creaking runs exactly while the scene asks for it.
    const bool creaking = IsRunning(creaking_);
    // Stopping drops the wait in progress, so noise switched on again starts with a fresh 20 to 60
    // second wait.
    if (RandomNoise && !creaking) creaking_ = StartRoutine(GenerateRandomNoise());
    if (!RandomNoise && creaking) StopRoutine(creaking_);

    // 2. Play time, in real time, outside menus.
    if (!mainMenu && !paused) {
        Save.TimeSpent += realDt;
        if (TimeText) {
            char buffer[48];
            WriteTime(Save.TimeSpent, buffer, sizeof buffer);
            // The text changes about once a second, so comparing first spares the label a rewrite
            // on the frames between.
            if (TimeText->text != buffer) TimeText->text = buffer;  // short enough to need no allocation
        }
    }

    // 3-5. Stamina: spent while sprinting forward or back, recovered after a pause in spending.
    WS = input.Held(Action::W) || input.Held(Action::S);
    // With the default rates a full bar lasts 20 s of sprinting and reaches the exhaustion mark of
    // 15 after 17 s. The last step can take the value slightly below zero; the clamp on recovery
    // brings it back into range.
    if (!paused && !Player.IsCrouching() && Stamina > 0 && input.Held(Action::Shift) && WS) {
        Stamina -= StaminaDep * dt;
        StaminaCD = 0;
    } else {
        // Recovery begins once 0.7 s have passed without spending, then refills an empty bar in 5
        // s at the default rate. Any frame of sprinting resets the wait.
        StaminaCD += dt;
        if (StaminaCD >= StaminaCDDelay) Stamina = std::clamp(Stamina + StaminaRec * dt, 0.0f, MaxStamina);
    }

    // 6. HUD fades run in real time, so they go on while the game is paused.
    FadeGroup(UIStamina, Stamina < MaxStamina ? 1.0f : 0.0f, 15, realDt);
    const bool focusing = Pause && Pause->FocusingItem;
    FadeGroup(DynamicTab, focusing || paused ? 0.0f : 1.0f, 15, realDt);
    FadeGroup(UIDialogue, UIDialogueF, 7, realDt);
    FadeGroup(UITutorial, UITutorialF, 3, realDt);
    FadeGroup(UIObjective, UIObjectiveF, 3, realDt);

    // 7. The bar.
    if (StaminaBar) StaminaBar->SetValueWithoutNotify(Stamina);

    // 8. Breathing only while time runs.
    if (CharaAudio) CharaAudio->SetEnabled(clock.TimeScale() != 0);

    // 9. Exhaustion at 15 and below: heavy breathing, a red bar, no more running.
    if (Stamina <= 15) {
        // Breathing swells by 0.03 a second, so going from the floor of 0.0001 to the ceiling of
        // 0.13 takes a little over 4 s. The other branch lowers it at the same rate.
        if (CharaAudio) CharaAudio->volume = std::min(0.13f, CharaAudio->volume + 0.03f * dt);
        if (BGStamina) BGStamina->color = Color::FromBytes(255, 0, 0, 20);
        // Set again each frame in both branches, so no separate event is needed to restore the
        // speed. Step 3 does not look at this mark: holding Shift below 15 goes on spending
        // stamina.
        Player.SetSprintSpeed(1);
    } else {
        if (CharaAudio) CharaAudio->volume = std::max(0.0001f, CharaAudio->volume - 0.03f * dt);
        if (BGStamina) BGStamina->color = Color::FromBytes(131, 165, 255, 120);
        Player.SetSprintSpeed(MaxSprintSpeed);
    }

    // 10. The keys panel closes without a key on "MouseRight".
    if (UIKeys && UIKeys->interactable && CurrentOpenLogic && input.Pressed(Action::MouseRight))
        CurrentOpenLogic->StartKeying(0);

    // 11-12. Tool keys and the highlight key.
    CleaningKeys();

    // 13. The job site is clean once every counter reaches its total.
    FinishCleaning = CleanedTrash >= TotalTrash && CleanedPuddle >= TotalPuddle && CleanFixed >= TotalFixed;
}

// Rounds down at each unit: 3725.9 s gives 1 hour, 2 minutes (125.9 / 60) and 5 seconds, written
// "01:02:05". Hours do not wrap at 24 and take more digits from 100 up.
void Zudevede::WriteTime(double seconds, char* buffer, size_t size) {
    if (!(seconds >= 0)) seconds = 0;  // negative or not a number reads as zero
    const double s = seconds;
    const long long hours = static_cast<long long>(std::floor(s / 3600));
    const int minutes = static_cast<int>(std::floor(std::fmod(s, 3600) / 60));
    const int secs = static_cast<int>(std::floor(std::fmod(s, 60)));
    std::snprintf(buffer, size, "%02lld:%02d:%02d", hours, minutes, secs);
}

std::string Zudevede::FormatTime(double seconds) {
    char buffer[48];
    WriteTime(seconds, buffer, sizeof buffer);
    return buffer;
}

// Does nothing when the effects source is missing, the index is outside the list or the slot is
// empty. The bounds tests must stay ahead of the indexing.
void Zudevede::PlaySFX(int index, float volume) {
    if (!Effects || index < 0 || index >= static_cast<int>(SFX.size()) || !SFX[index]) return;
    Effects->PlayOneShot(SFX[index], volume);
}

// Asking for the current track returns at once, so repeated calls do not restart it, nor do they
// apply a new maxVolume. On a real change both fades run together, which crossfades the tracks.
void Zudevede::ChangeBGM(int index, float maxVolume) {
    if (index == CurrentBGM) return;
    if (index == -1) {
        if (CurrentBGM != -1 && CurrentBGM < static_cast<int>(BGM.size())) StartRoutine(BGMOut(BGM[CurrentBGM]));
        CurrentBGM = -1;
        return;
    }
    if (index < -1 || index >= static_cast<int>(BGM.size())) return;
    if (CurrentBGM != -1 && CurrentBGM < static_cast<int>(BGM.size())) StartRoutine(BGMOut(BGM[CurrentBGM]));
    StartRoutine(BGMIn(BGM[index], maxVolume));
    CurrentBGM = index;
}

// The step is scaled by maxVolume, so a target of 0.5 rises by 0.5 a second and still takes one
// second. The final assignment trims any overshoot.
Routine Zudevede::BGMIn(AudioSource* source, float maxVolume) {
    if (!source) co_return;
    source->volume = 0;
    source->Play();
    // A full fade takes one second of game time.
    while (source->volume < maxVolume) {
        source->volume += Time().DeltaTime() * maxVolume;
        co_await NextFrame();
    }
    source->volume = maxVolume;
}

// The rate is fixed, so a source at 0.5 is silent after half a second. Its earlier volume is put
// back only after Stop, so the restored level is not heard.
Routine Zudevede::BGMOut(AudioSource* source) {
    if (!source) co_return;
    const float remembered = source->volume;
    // One volume unit per second of game time.
    while (source->volume > 0) {
        source->volume -= Time().DeltaTime();
        co_await NextFrame();
    }
    source->Stop();
    source->volume = remembered;
}

Routine Zudevede::GenerateRandomNoise() {
    for (;;) {
        co_await WaitGame(Rng().Range(20.0f, 60.0f));
        // Checked after the wait because the flag and lists may have changed meanwhile. Going
        // round again leads back to the wait, so the loop cannot spin without yielding.
        if (!RandomNoise || Templates.size() < 2 || CreakingSFX.empty()) continue;
        Object& emitter = GetScene().Instantiate(Templates[1], &Obj());
        emitter.SetLocalPosition({Rng().Range(minPosition.x, maxPosition.x), Rng().Range(minPosition.y, maxPosition.y),
                                  Rng().Range(minPosition.z, maxPosition.z)});
        if (AudioSource* s = emitter.Get<AudioSource>()) {
            s->clip = CreakingSFX[Rng().Range(0, static_cast<int>(CreakingSFX.size()))];
            s->volume = 1;
            s->Play();
            // The emitter lives as long as its clip, since destroying it at once would cut the
            // sound off. One without an audio source has nothing to play and goes immediately.
            GetScene().Destroy(emitter, s->clip ? s->clip->Length() : 0.0);
        } else {
            GetScene().Destroy(emitter);
        }
    }
}

Routine Zudevede::RefreshLayout() {
    if (!HLG) co_return;
    HLG->SetEnabled(false);
    HLG->SetEnabled(true);
    // Real time, so the second toggle also happens while game time is stopped. The group is tested
    // again because the field may have changed during the wait.
    co_await WaitReal(0.01);
    if (!HLG) co_return;
    HLG->SetEnabled(false);
    HLG->SetEnabled(true);
}

}  // namespace ll
