#include "game/cleaning/laptop.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/cleaning/email_text.h"
#include "game/core/pause.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"
#include "game/interaction/line_of_sight.h"

namespace ll {
namespace {

constexpr Sfx kBuySound = Sfx::ConfirmChime;
constexpr float kBuyVolume = 0.65f;
constexpr int kBagUpgrade = 0, kMopUpgrade = 1;  // UpgradeTools' argument: the shop's row
constexpr float kScreenReadRange = 4.5f;  // metres: beyond this the closed screen is not drawn
constexpr int kClosedOrder = -1;          // under the HUD while it sits on the desk
constexpr int kOpenOrder = 5;             // over the HUD, under the hints and the menus
constexpr float kSmallestScreen = 0.12f;  // of the open size: below it the closed screen is not drawn
constexpr float kScreenStep = 1.08f;      // the closed screen's size moves in steps of 8 %

// Pays the price and raises price and value by the rule's steps; false when the money is short.
bool Buy(int& money, int& price, int& value, const UpgradeRule& rule) {
    if (money < price) return false;
    money -= price;
    price += rule.priceStep;
    value += rule.valueStep;
    return true;
}

}  // namespace

void Laptop::StartKind() {
    _Camera2 = Rig().mainCamera;
    CamTarget = Obj().Find("Cam Target");
    CamTargetLight = Obj().Find("Cam Target/Point Light");
    CamLocation = Obj().Find("Cam Location");
    if (!NotifySource) NotifySource = Obj().Get<AudioSource>();
    // The laptop's own object is its box; what is drawn are its parts.
    if (!CurrentRender && !Render.empty()) CurrentRender = Render.front();
    TurnOffAcceptButton();
    LaptopButton.resize(static_cast<size_t>(LaptopButtonId::Count), nullptr);
    if (CloseButton)
        if (auto* b = CloseButton->Get<Button>())
            b->onClick.AddListener([this] {
                if (Closeable) StartRoutine(Close());
            });
    SetScreenOpen(false);
    TranslateText();
    UpdateFurniture();
}

void Laptop::TranslateText() {
    if (!Zudevede) return;
    const ll::Zudevede& hub = *Zudevede;
    if (FurnText) FurnText->text = hub.LaptopText(22);
    for (size_t i = 0; i < LaptopText.size(); ++i)
        if (LaptopText[i]) LaptopText[i]->text = hub.LaptopText(static_cast<int>(i));
    // A button is pressable while the money covers its price and its limit is not reached.
    const bool allowed[] = {
        hub.Save.Money >= hub.Save.TrashUp && hub.Save.TrashMax < kBagRule.limit,
        hub.Save.Money >= hub.Save.MopUp && hub.Save.MopMax < kMopRule.limit,
        hub.Save.Money >= hub.Save.FLivingUp && hub.Save.FLiving < kLivingRule.limit,
        hub.Save.Money >= hub.Save.FKitchenUp && hub.Save.FKitchen < kRoomRule.limit,
        hub.Save.Money >= hub.Save.FBathroomUp && hub.Save.FBathroom < kRoomRule.limit,
        hub.Save.Money >= hub.Save.FBedroomUp && hub.Save.FBedroom < kRoomRule.limit,
    };
    for (size_t i = 0; i < LaptopButton.size() && i < std::size(allowed); ++i)
        if (LaptopButton[i]) LaptopButton[i]->interactable = allowed[i];
}

void Laptop::UpdateFurniture() {
    if (!Zudevede) return;
    const int levels[] = {Zudevede->Save.FLiving, Zudevede->Save.FKitchen, Zudevede->Save.FBathroom, Zudevede->Save.FBedroom};
    for (int room = 0; room < 4; ++room)
        for (int level = 1; level <= 3; ++level) {
            const size_t at = static_cast<size_t>(3 * room + level - 1);
            if (at < Room.size() && Room[at]) Room[at]->SetActive(levels[room] == level);
        }
}

void Laptop::TurnOnAcceptButton() {
    if (AcceptButton) AcceptButton->SetActive(true);
}

void Laptop::TurnOffAcceptButton() {
    if (AcceptButton) AcceptButton->SetActive(false);
}

void Laptop::AcceptJob() {
    if (!CurrentEmail || CurrentJob != 0) return;
    if (AcceptButton)
        if (auto* b = AcceptButton->Get<Button>()) b->interactable = false;
    CurrentJob = CurrentEmail->NameCode;
    if (Zudevede) Zudevede->PlaySFX(kBuySound, kBuyVolume);
}

void Laptop::UpgradeTools(int tools) {
    if (!Zudevede) return;
    ll::Zudevede& hub = *Zudevede;
    bool bought = false;
    if (tools == kBagUpgrade) bought = Buy(hub.Save.Money, hub.Save.TrashUp, hub.Save.TrashMax, kBagRule);
    else if (tools == kMopUpgrade) bought = Buy(hub.Save.Money, hub.Save.MopUp, hub.Save.MopMax, kMopRule);
    if (!bought) return;
    hub.PlaySFX(kBuySound, kBuyVolume);
    TranslateText();
}

void Laptop::UpgradeFurnitures(int furniture) {
    if (!Zudevede) return;
    ll::Zudevede& hub = *Zudevede;
    bool bought = false;
    switch (furniture) {
        case 0: bought = Buy(hub.Save.Money, hub.Save.FLivingUp, hub.Save.FLiving, kLivingRule); break;
        case 1: bought = Buy(hub.Save.Money, hub.Save.FKitchenUp, hub.Save.FKitchen, kRoomRule); break;
        case 2: bought = Buy(hub.Save.Money, hub.Save.FBathroomUp, hub.Save.FBathroom, kRoomRule); break;
        case 3: bought = Buy(hub.Save.Money, hub.Save.FBedroomUp, hub.Save.FBedroom, kRoomRule); break;
        default: break;
    }
    if (!bought) return;
    hub.PlaySFX(kBuySound, kBuyVolume);
    TranslateText();
    UpdateFurniture();
}

void Laptop::PlayNotif() {
    if (NotifySource) NotifySource->Play();
}

Routine Laptop::ReadEmail() {
    if (Pause) Pause->OnLaptop = true;
    BeginUse({.stopTime = false, .emptyHands = true});
    // The world goes on while the player reads, so the body keeps its collider and stays on the floor.
    OpenInspect(60);
    SetScreenOpen(true);
    ShowHint(Hint::Close, true);
    co_await WaitReal(0.01);
    Relayout();
    co_await WaitReal(0.1);
    Closeable = true;
}

Routine Laptop::Close() {
    Closeable = false;
    ShowHint(Hint::Close, false);
    ShowHint(Hint::Read, false);
    co_await WaitReal(0.01);
    Relayout();
    CloseInspect();
    if (Pause) Pause->OnLaptop = false;
    co_await EndUse({.clearLine = true, .letGoFirst = true, .resumeTime = false});
    Interacted = true;
    SetScreenOpen(false);
}

void Laptop::UpdateKind() {
    if (Closeable && Input().Pressed(Action::MouseRight)) StartRoutine(Close());
}

void Laptop::SetScreenOpen(bool open) {
    screenOpen_ = open;
    if (ScreenCanvas) {
        ScreenCanvas->sortOrder = open ? kOpenOrder : kClosedOrder;
        ScreenCanvas->raycasterEnabled = open;
    }
    if (ScreenGroup) {
        ScreenGroup->interactable = open;
        ScreenGroup->blocksRaycasts = open;
    }
    if (!ScreenPanel) return;
    auto* rect = ScreenPanel->Get<RectTransform>();
    if (!rect || !ScreenCanvas) return;
    if (open) {
        // The screen fills most of the view, whatever the window's shape.
        const Vec2 canvas = ScreenCanvas->Size();
        const float k = std::min(canvas.x * 0.92f / rect->sizeDelta.x, canvas.y * 0.9f / rect->sizeDelta.y);
        rect->anchoredPosition = canvas * 0.5f;
        ScreenPanel->SetLocalScale({k, k, 1});
        if (ScreenGroup) ScreenGroup->alpha = 1;
    }
}

void Laptop::LateUpdate() {
    if (!screenOpen_) FitScreenToLaptop();
}

// Closed, the screen is drawn where the laptop's screen is seen, so it can be read from the desk.
void Laptop::FitScreenToLaptop() {
    if (!ScreenGroup || !ScreenPanel || !ScreenSurface || !_Camera3 || !ScreenCanvas) return;
    auto* rect = ScreenPanel->Get<RectTransform>();
    const Object& surface = *ScreenSurface;
    const Vec3 eye = _Camera3->Obj().Position();
    const Vec3 toEye = eye - surface.Position();
    const bool paused = Pause && (Pause->IsPaused || Pause->IsMainMenu);
    const bool facing = glm::dot(surface.TransformDirection({0, 0, -1}), toEye) > 0;
    bool shown = rect && !paused && facing && glm::length(toEye) < kScreenReadRange && surface.ActiveInHierarchy() &&
                 SeenFrom(*_Camera3, Obj(), OcclusionLayer);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    if (shown) {
        const float h = static_cast<float>(Screen().height);
        for (Vec3 corner : {Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, -0.5f, 0), Vec3(-0.5f, 0.5f, 0), Vec3(0.5f, 0.5f, 0)}) {
            const Vec3 p = _Camera3->WorldToScreenPoint(surface.TransformPoint(corner));
            if (p.z <= 0) shown = false;
            const Vec2 c = ScreenToCanvas(*ScreenCanvas, {p.x, h - p.y});
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
    }
    if (!shown) {
        ScreenGroup->alpha = 0;
        return;
    }
    const Vec2 size = hi - lo;
    // A few sizes only: each is its own set of glyphs. Too small to read, it is not drawn.
    const float fit = std::min(size.x / rect->sizeDelta.x, size.y / rect->sizeDelta.y);
    if (fit < kSmallestScreen) {
        ScreenGroup->alpha = 0;
        return;
    }
    const float k = std::pow(kScreenStep, std::floor(std::log(fit) / std::log(kScreenStep)));
    rect->anchoredPosition = (lo + hi) * 0.5f;
    ScreenPanel->SetLocalScale({k, k, 1});
    ScreenGroup->alpha = 1;
}

}  // namespace ll
