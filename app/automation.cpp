/*
 * Turns the player's view to an object or walks the player to it, one request at a time, since
 * starting either drops the other. A look is tried at once and, if it must wait, retried on each
 * PollInput call. A walk is carried entirely by PollInput, which re-aims the yaw at the target and
 * sets the scripted Vertical axis to 1 until it stops. Both are bounded by giveUpAfter, measured
 * on the real clock.
 */
#include "app/automation.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/render/camera.h"

namespace ll {
namespace {

FirstPersonController* Controller() {
    Scene* s = Scenes().Active();
    Object* player = s ? s->FindWithTag("Player") : nullptr;
    return player ? player->Get<FirstPersonController>() : nullptr;
}

// Yaw 0 looks along +Z, 90 along +X; pitch is positive looking down.
void AimAt(FirstPersonController& fps, Vec3 from, Vec3 to, bool keepPitch) {
    const Vec3 d = to - from;
    // x comes first so that yaw is measured from +Z: an offset of (1, 0, 0) gives 90.
    const float yaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Negated because pitch grows downward: a target 1 below and 1 ahead gives +45.
    const float pitch = keepPitch ? fps.Pitch() : -std::atan2(d.y, flat) * kRad2Deg;
    fps.SetLook(yaw, pitch);
}

}  // namespace

void PlayerAutomation::LookAt(Object& target) {
    FirstPersonController* fps = Controller();
    if (!fps || !fps->PlayerCamera()) {
        Log::Warning("look-at needs the first-person controller in the scene");
        return;
    }
    if (walking_) {
        Log::Info("look-at " + target.Name() + " ends the walk to " + walking_->Name());
        StopWalking(Engine::Current().input);
    }
    looking_ = &target;
    lookAsked_ = Time().RealClock();
    TryLook();
}

bool PlayerAutomation::TryLook() {
    FirstPersonController* fps = Controller();
    // True means the request is finished, whether turned or dropped.
    if (!looking_ || !fps || !fps->PlayerCamera() || looking_->IsDestroyed()) {
        if (looking_) Log::Warning("look-at " + looking_->Name() + " was dropped: the object or the player is gone");
        looking_ = nullptr;
        return true;
    }
    // While the game holds the view it turns the camera itself (and may set it back when it lets
    // go), so a turn made now would not last.
    if (!fps->cameraCanMove || !fps->IsActiveAndEnabled()) {
        // looking_ stays set here, so the next PollInput tries again.
        if (Time().RealClock() - lookAsked_ <= giveUpAfter) return false;
        Log::Warning("look-at gave up on " + looking_->Name() + ": the game kept the view");
        looking_ = nullptr;
        return true;
    }
    AimAt(*fps, fps->PlayerCamera()->Obj().Position(), looking_->Position(), false);
    looking_ = nullptr;
    return true;
}

void PlayerAutomation::WalkTo(Object& target) {
    if (!Controller()) {
        Log::Warning("walk-to needs the first-person controller in the scene");
        return;
    }
    walking_ = &target;
    walkStarted_ = Time().RealClock();
    looking_ = nullptr;  // the later step steers the view
}

void PlayerAutomation::StopWalking(InputActions& input) {
    walking_ = nullptr;
    // Undoes the 1 that PollInput sets for walking.
    input.SetAxis(InputSource::Script, AxisId::Vertical, 0);
}

void PlayerAutomation::PollInput(InputActions& input) {
    if (looking_) TryLook();
    if (!walking_) return;
    FirstPersonController* fps = Controller();
    if (!fps || walking_->IsDestroyed()) {
        StopWalking(input);
        return;
    }
    const Vec3 from = fps->Obj().Position();
    const Vec3 to = walking_->Position();
    // Height is ignored, so a target on a shelf still counts as reached from below.
    const float dx = to.x - from.x, dz = to.z - from.z;
    const bool arrived = dx * dx + dz * dz <= arrival * arrival;
    if (arrived || Time().RealClock() - walkStarted_ > giveUpAfter) {
        if (!arrived) Log::Warning("walk-to gave up short of " + walking_->Name());
        StopWalking(input);
        return;
    }
    // Pitch is kept, so walking changes only the heading.
    AimAt(*fps, from, to, true);
    input.SetAxis(InputSource::Script, AxisId::Vertical, 1);
}

}  // namespace ll
