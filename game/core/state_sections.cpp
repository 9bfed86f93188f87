// What the state report (--dump-state) tells about the hub, the menu and the HUD.
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/state_report.h"
#include "engine/fps/first_person_controller.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/publisher/publisher_state.h"

namespace ll {
namespace {

using Json = nlohmann::ordered_json;

Json HubSection(const Zudevede& h) {
    Json j;
    j["money"] = h.Money;
    j["progress"] = h.Progress;
    j["timeSpent"] = h.TimeSpent;
    j["dollTaken"] = h.DollTaken;
    j["trashMaxCarry"] = h.TrashMaxCarry;
    j["trashUpgrade"] = h.TrashUpgrade;
    j["mopMaxDirty"] = h.MopMaxDirty;
    j["mopUpgrade"] = h.MopUpgrade;
    j["furniture"] = {{"living", h.FLiving},       {"kitchen", h.FKitchen},       {"bathroom", h.FBathroom},
                      {"bedroom", h.FBedroom},     {"livingUp", h.FLivingUp},     {"kitchenUp", h.FKitchenUp},
                      {"bathroomUp", h.FBathroomUp}, {"bedroomUp", h.FBedroomUp}};
    j["inventory"] = h.Inventory;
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

Json HudTexts(Scene& scene) {
    Json j = Json::object();
    for (Text* t : scene.FindComponents<Text>())
        if (t->IsActiveAndEnabled() && !t->text.empty() && Visible(t->Obj())) j[t->Obj().Path()] = t->VisibleText();
    return j;
}

Json PlayerSection(Scene& scene) {
    Json j = Json::object();
    Object* player = scene.FindWithTag("Player");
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

}  // namespace

void RegisterStateSections(Zudevede& hub, Pause* pause) {
    Zudevede* h = &hub;
    StateReport::Get().Add("hub", [h] { return HubSection(*h); });
    if (pause) StateReport::Get().Add("menu", [pause] { return MenuSection(*pause); });
    Scene* scene = &hub.GetScene();
    StateReport::Get().Add("hudTexts", [scene] { return HudTexts(*scene); });
    StateReport::Get().Add("player", [scene] { return PlayerSection(*scene); });
    RegisterPublisherState();  // the run's host calls, kept across scenes
}

void UnregisterStateSections() {
    for (const char* name : {"hub", "menu", "hudTexts", "player"}) StateReport::Get().Remove(name);
}

}  // namespace ll
