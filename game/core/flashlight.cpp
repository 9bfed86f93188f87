// The player's first-person extras that the menu drives every frame: the flashlight that trails
// the camera, dips while running and flickers; the sway of the held items; the zoom and the
// camera's easing toward its field of view; and the focus measurement in front of the camera.
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "game/core/pause.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {

namespace {
constexpr float kSwayLimit = 0.1f;
constexpr float kRunDipDeg = 13.0f;
constexpr float kTurnRate = 8.5f;
constexpr float kMaxFlash = 1.7f;
constexpr float kMinFlashDelay = 0.02f;
constexpr double kSwitchTime = 0.25;
}  // namespace

void Pause::FindFirstPersonExtras() {
    Scene& scene = GetScene();
    Flashlight = scene.FindWithTag(tags::kFlashlight);
    flashLight_ = Flashlight ? Flashlight->Get<Light>() : nullptr;
    flashSound_ = Flashlight ? Flashlight->Get<AudioSource>() : nullptr;
    if (flashLight_) {
        flashLight_->spotAngle = 50;
        flashLight_->range = 7;
    }
    Items = scene.FindWithTag(tags::kItems);
    if (Items) ItemsPos = Items->LocalPosition();
}

void Pause::PlaceFirstPersonExtras() {
    if (Flashlight && MainCamera) FlashVectOffset = Flashlight->Position() - MainCamera->Obj().Position();
}

void Pause::FirstPersonExtras() {
    const InputActions& in = Input();
    const float dt = Time().DeltaTime();

    // Held tools sway against the turn of the view, never further than kSwayLimit.
    if (Items && !IsMainMenu && !IsPaused && !FocusingItem) {
        const float s = static_cast<float>(MouseSensitivity);
        Vec3 v = Vec3(in.Axis(AxisId::MouseX) * s, in.Axis(AxisId::MouseY) * s, 0) * 0.5f * 0.01f;
        const float length = glm::length(v);
        if (length > kSwayLimit) v *= kSwayLimit / length;
        const Vec3 target = ItemsPos + v;
        const Vec3 now = Items->LocalPosition();
        Items->SetLocalPosition(now + (target - now) * std::min(1.0f, dt));
    }

    if (Flashlight && MainCamera) {
        // The light follows the camera's place at once but turns after it, in game time.
        const Object& cam = MainCamera->Obj();
        Flashlight->SetPosition(cam.Position() + FlashVectOffset);
        FlashRotation = cam.Rotation();
        if ((in.Held(Action::W) || in.Held(Action::S)) && Player.IsSprinting() && Player.MovementAllowed())
            FlashRotation = FlashRotation * glm::angleAxis(kRunDipDeg * kDeg2Rad, Vec3(1, 0, 0));
        const float t = glm::clamp(dt * kTurnRate, 0.0f, 1.0f);
        Flashlight->SetRotation(glm::normalize(glm::slerp(Flashlight->Rotation(), FlashRotation, t)));
    }

    // The flicker: a new random intensity, held for a random time of game time, on or off.
    if (!FlashFlicker) {
        FlashFlicker = true;
        FlashNum = Rng().Range(MinFlash, kMaxFlash);
        FlashDelay = Rng().Range(kMinFlashDelay, MaxFlashDelay);
        if (flashLight_) flashLight_->intensity = FlashNum;
        flickerLeft_ = FlashDelay;
    } else {
        flickerLeft_ -= dt;
        if (flickerLeft_ <= 0) FlashFlicker = false;
    }

    if (in.Pressed(Action::F) && FlashSwitchable && !IsPaused && !IsMainMenu && !FlashOnAnimation)
        StartRoutine(ToggleFlashlight());
}

Routine Pause::ToggleFlashlight() {
    // Switching only happens in normal time: menus (scale 0) and slow-motion scares refuse it.
    if (Time().TimeScale() != 1.0f) co_return;
    FlashOnAnimation = true;
    const size_t click = ToInt(Sfx::Flashlight);
    if (flashSound_ && Zudevede && Zudevede->SFX.size() > click && Zudevede->SFX[click]) flashSound_->PlayOneShot(Zudevede->SFX[click], 1);
    FlashIsOn = !FlashIsOn;
    if (flashLight_) flashLight_->SetEnabled(FlashIsOn);
    co_await WaitGame(kSwitchTime);
    FlashOnAnimation = false;
}

void Pause::StartFlickering() {
    MaxFlashDelay = 0.2f;
    MinFlash = 0.4f;
    if (flashLight_) flashLight_->range = 6.5f;
}

void Pause::StopFlickering() {
    MaxFlashDelay = 1;
    MinFlash = 1.2f;
    if (flashLight_) flashLight_->range = 7;
}

void Pause::ChangeFOV(float fov) {
    if (MainCamera) MainCamera->fieldOfView = fov;
}

void Pause::Zoom() {
    // Until the stored field of view has been read (0.1 s into the scene) there is no target, so the
    // view is left alone rather than shrinking toward 0.
    if (!MainCamera || !settingsRead_ || FOV <= 0) return;
    if (Input().Pressed(Action::MouseMid)) {
        const bool fadeCatches = FadeRay && FadeRay->raycasterEnabled;
        if (!IsPaused && !fadeCatches && !IsMainMenu && !FocusingItem) CameraZoom = static_cast<float>(FOV - 30);
    } else {
        CameraZoom = OnLaptop ? 75.0f : static_cast<float>(FOV);
    }
    // Real time, so the view settles in menus too.
    const float t = std::min(1.0f, Time().UnscaledDeltaTime() * 3);
    MainCamera->fieldOfView += (CameraZoom - MainCamera->fieldOfView) * t;
    Player.SetBaseFieldOfView(Player.BaseFieldOfView() + (CameraZoom - Player.BaseFieldOfView()) * t);
}

void Pause::AutoFocus() {
    if (!MainCamera || !MainCamera->IsActiveAndEnabled()) {
        if (!focusCameraMissingLogged_) Log::Error("Camera is not assigned or disabled.");
        focusCameraMissingLogged_ = true;  // once a scene, not every frame
        return;
    }
    if (IsPaused) {
        FocusDistance = 0.1f;
        return;
    }
    const Ray ray = MainCamera->ViewportPointToRay({0.5f, 0.5f, MainCamera->nearClip});
    RaycastHit hit;
    if (Physics::Raycast(ray, MaxFocusDistance, hit))
        FocusDistance = glm::length(hit.point - MainCamera->Obj().Position());
    else
        FocusDistance = MaxFocusDistance;
}

}  // namespace ll
