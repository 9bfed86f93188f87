// What the state report (--dump-state) tells about the hub, the menu and the HUD.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/state_report.h"
#include "engine/fps/first_person_controller.h"
#include "engine/audio/audio_mixer.h"
#include "engine/render/camera.h"
#include "engine/render/post_volume.h"
#include "engine/render/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"
#include "game/publisher/publisher_state.h"

namespace ll {
namespace {

using Json = nlohmann::ordered_json;

Json HubSection(const Zudevede& h) {
    Json j;
    // The state the save carries, by the saved game's own member names.
    Json save;
    // A field added to LL_SAVED_FIELDS appears here with no further edit. Durations go out as full
    // doubles, whereas the stored record narrows them to float.
    ForEachSaved(h.Save, [&save](const char* name, const auto& v) { save[name] = v; });
    j["save"] = save;
    j["objective"] = h.Objective;
    j["stamina"] = h.Stamina;
    j["currentTool"] = h.CurrentTool;
    j["cleaning"] = {{"trash", h.CleanedTrash},     {"totalTrash", h.TotalTrash}, {"puddles", h.CleanedPuddle},
                     {"totalPuddles", h.TotalPuddle}, {"fixed", h.CleanFixed},  {"totalFixed", h.TotalFixed},
                     {"finished", h.FinishCleaning}, {"on", h.CanClean},      {"bag", h.TrashCarry},
                     {"mop", h.MopDirty}};
    j["currentBGM"] = h.CurrentBGM;
    return j;
}

// Being active is not enough: an active object with an effective alpha of 0.005 counts as hidden.
bool Visible(const Object& o) { return o.ActiveInHierarchy() && UIGroup::EffectiveAlpha(o) > 0.01f; }

Json MenuSection(Pause& p) {
    Json j;
    j["IsMainMenu"] = p.IsMainMenu;
    j["IsPaused"] = p.IsPaused;
    j["Pauseable"] = p.Pauseable;
    j["FocusingItem"] = p.FocusingItem;
    j["IsDeadMenu"] = p.IsDeadMenu;
    j["Fading"] = p.Fading;
    Json shown = Json::array();
    // Null panels are skipped below, so an absent panel and a hidden one look the same in
    // shownPanels. The names come out in this table's order.
    const std::pair<const char*, Object*> panels[] = {
        {"_Initial", p.UIInitial},   {"_Pause", p.UIPaused},     {"_Settings", p.UISettings},
        {"_ItemsNotes", p.UIItemsNotes}, {"_NewGame", p.UINewGame}, {"_Continue", p.UIContinue},
        {"_Restart", p.UIRestart},   {"_Quit", p.UIQuit},        {"_Dead", p.UIDead},
        {"_DeadBackground", p.UIDeadBack}, {"_Title", p.Title},   {"_PressAnyKey", p.PressAny}};
    for (auto [name, o] : panels)
        if (o && Visible(*o)) shown.push_back(name);
    j["shownPanels"] = shown;
    return j;
}

// Keyed by hierarchy path, so of two labels with the same path only the one visited last is
// reported.
Json HudTexts(Scene& scene) {
    Json j = Json::object();
    for (Text* t : scene.FindComponents<Text>())
        if (t->IsActiveAndEnabled() && !t->text.empty() && Visible(t->Obj())) j[t->Obj().Path()] = t->VisibleText();
    return j;
}

// Gives an empty object without a player, and the position alone when the player has no
// controller.
Json PlayerSection(Scene& scene) {
    Json j = Json::object();
    // In a scene built with the System rig, this ask can be the one that settles the rig and logs
    // its missing parts.
    Object* player = SceneRig::Of(scene).player;
    if (!player) return j;
    const Vec3 p = player->Position();
    j["position"] = {p.x, p.y, p.z};
    if (auto* fps = player->Get<FirstPersonController>()) {
        j["yaw"] = fps->Yaw();
        j["pitch"] = fps->Pitch();
        j["crouching"] = fps->IsCrouching();
        j["canMove"] = fps->playerCanMove;
    }
    return j;
}

// What the engine and the controller actually run with, so a setting can be seen to take effect.
Json SettingsAppliedSection(Scene& scene, const Pause* pause) {
    const ScreenState& screen = Screen();
    Json j;
    j["resolution"] = {{"width", screen.width}, {"height", screen.height}};
    j["requested"] = {{"width", screen.requested.width}, {"height", screen.requested.height}};
    // Without a menu both resolution keys are left out, not written empty.
    if (pause) {
        Json choices = Json::array();
        for (const Resolution& r : pause->FilteredResolutions) choices.push_back(std::to_string(r.width) + "x" + std::to_string(r.height));
        j["resolutionChoices"] = choices;
        j["resolutionIndex"] = pause->CurrentResolutionIndex;
    }
    j["windowMode"] = screen.mode == WindowMode::Windowed ? "windowed" : "fullScreenWindow";
    // One number carries switch and interval: interval 2 gives 2 with vsync on and 0 with it off.
    j["vsync"] = screen.vsync ? screen.vsyncInterval : 0;
    j["fpsCap"] = screen.frameRateLimit;
    j["renderScale"] = screen.renderScale;
    j["brightness"] = screen.brightness;
    j["textureLimit"] = screen.textureLimit;
    // Indexed by the enum's number, as kAA is below: the names must follow the enum's order, and a
    // new level needs a name here or the lookup runs past the array.
    static constexpr const char* kShadows[] = {"off", "low", "medium", "high", "veryHigh"};
    j["shadowQuality"] = kShadows[static_cast<int>(screen.shadows)];
    // std::clamp would let a NaN through, and the cast to int below needs a finite value, so a
    // non-finite scale counts as 1. A scale of 0.1 is raised to 0.25 here, while renderScale above
    // reports it unchanged.
    const float scale = std::isfinite(screen.renderScale) ? std::clamp(screen.renderScale, 0.25f, 1.0f) : 1.0f;
    // Adding 0.5 before the cast rounds to the nearest line: a height of 1081 at 0.75 is 810.75,
    // then 811.25, cut to 811.
    j["shadowMapSize"] = ShadowMapTexels(screen.shadows, static_cast<int>(screen.height * scale + 0.5f));
    j["shadowDistance"] = screen.shadowDistance;
    static constexpr const char* kAA[] = {"none", "FXAA", "SMAA", "TAA"};
    const PostVolume* volume = nullptr;
    // Takes the first active, enabled volume found anywhere in the scene, which need not be the
    // rig's volume on the System object.
    for (PostVolume* v : scene.FindComponents<PostVolume>())
        if (v->IsActiveAndEnabled()) {
            volume = v;
            break;
        }
    // The enum's order serves as a ranking, so the smaller value wins: a volume set to TAA under a
    // cap of FXAA reports FXAA. Without a volume the answer is none, whatever the cap.
    const AntiAliasing aa = volume ? std::min(volume->settings.antiAliasing, screen.antiAliasing) : AntiAliasing::None;
    j["antiAliasing"] = kAA[static_cast<int>(aa)];
    j["antiAliasingCap"] = kAA[static_cast<int>(screen.antiAliasing)];
    // An effect runs where the scene's volume and the player's switch both have it.
    const ScreenState::Effects& e = screen.effects;
    // Takes the effect as a pointer to member, so one test serves them all. With no active volume
    // each effect reports false, even if its switch is on.
    auto runs = [volume](bool PostSettings::*flag, bool allowed) { return allowed && volume && volume->settings.*flag; };
    // lensDistortion passes a constant true, so the volume alone decides it.
    j["effects"] = {{"bloom", runs(&PostSettings::bloom, e.bloom)},
                    {"depthOfField", runs(&PostSettings::depthOfField, e.depthOfField)},
                    {"chromaticAberration", runs(&PostSettings::chromaticAberration, e.chromaticAberration)},
                    {"filmNoise", runs(&PostSettings::filmNoise, e.filmNoise)},
                    {"jitter", runs(&PostSettings::jitter, e.jitter)},
                    {"colourBleed", runs(&PostSettings::colourBleed, e.colourBleed)},
                    {"lensDistortion", runs(&PostSettings::lensDistortion, true)}};
    // Set beside effects, these show whether a false there comes from the switch or from the
    // volume.
    j["effectSwitches"] = {{"bloom", e.bloom}, {"depthOfField", e.depthOfField},
                           {"chromaticAberration", e.chromaticAberration}, {"filmNoise", e.filmNoise},
                           {"jitter", e.jitter}, {"colourBleed", e.colourBleed}};
    Json mixer = Json::object();
    // A name GetFloat does not find is left out, since a 0 would read as a real level.
    for (const char* name : {"VolMaster", "VolBGM", "VolSE", "VolMenu"}) {
        float db = 0;
        if (AudioMixer::Main().GetFloat(name, db)) mixer[name] = db;
    }
    j["mixer"] = mixer;
    Object* player = SceneRig::Of(scene).player;
    // A missing player and a missing controller end the same way, with no controller key.
    if (auto* fps = player ? player->Get<FirstPersonController>() : nullptr) {
        j["controller"] = {{"mouseSensitivity", fps->mouseSensitivity}, {"fovToSensitivity", fps->fovToSensitivity},
                           {"cameraSmoothing", fps->cameraSmoothing},   {"crouchToggles", fps->toggleCrouch},
                           {"walkByDefault", fps->walkByDefault},       {"headBob", fps->headBob},
                           {"baseFieldOfView", fps->baseFieldOfView}};
    }
    if (Camera* c = SceneRig::Of(scene).camera) j["fieldOfView"] = c->fieldOfView;
    return j;
}

}  // namespace

// The callbacks hold raw pointers to the hub, the menu and the scene and read them when called, so
// UnregisterStateSections has to run before any of these is destroyed.
void RegisterStateSections(Zudevede& hub, Pause* pause) {
    Zudevede* h = &hub;
    StateReport::Get().Add("hub", [h] { return HubSection(*h); });
    // With no menu this section is skipped, but settingsApplied is still added and checks the null
    // pointer itself.
    if (pause) StateReport::Get().Add("menu", [pause] { return MenuSection(*pause); });
    Scene* scene = &hub.GetScene();
    StateReport::Get().Add("hudTexts", [scene] { return HudTexts(*scene); });
    StateReport::Get().Add("player", [scene] { return PlayerSection(*scene); });
    StateReport::Get().Add("settingsApplied", [scene, pause] { return SettingsAppliedSection(*scene, pause); });
    RegisterPublisherState();  // the run's host calls, kept across scenes
}

// Keep this list in step with the names added above: a section left registered would go on holding
// pointers into a scene that has ended. "menu" is removed even when it was not added.
void UnregisterStateSections() {
    for (const char* name : {"hub", "menu", "hudTexts", "player", "settingsApplied"}) StateReport::Get().Remove(name);
}

}  // namespace ll
