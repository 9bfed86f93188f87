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
    const float yaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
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
    AimAt(*fps, fps->PlayerCamera()->Obj().Position(), target.Position(), false);
}

void PlayerAutomation::WalkTo(Object& target) {
    if (!Controller()) {
        Log::Warning("walk-to needs the first-person controller in the scene");
        return;
    }
    walking_ = &target;
    walkStarted_ = Time().RealClock();
}

void PlayerAutomation::PollInput(InputActions& input) {
    if (!walking_) return;
    FirstPersonController* fps = Controller();
    if (!fps || walking_->IsDestroyed()) {
        walking_ = nullptr;
        input.SetAxis(InputSource::Script, AxisId::Vertical, 0);
        return;
    }
    const Vec3 from = fps->Obj().Position();
    const Vec3 to = walking_->Position();
    const float dx = to.x - from.x, dz = to.z - from.z;
    const bool arrived = dx * dx + dz * dz <= arrival * arrival;
    if (arrived || Time().RealClock() - walkStarted_ > giveUpAfter) {
        if (!arrived) Log::Warning("walk-to gave up short of " + walking_->Name());
        walking_ = nullptr;
        input.SetAxis(InputSource::Script, AxisId::Vertical, 0);
        return;
    }
    AimAt(*fps, from, to, true);
    input.SetAxis(InputSource::Script, AxisId::Vertical, 1);
}

}  // namespace ll
