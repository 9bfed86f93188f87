/*
 * Turns player input into body yaw, camera pitch and capsule movement. Each running frame goes
 * through Look, Crouch and Walk in that order: Look sets the heading Walk moves along, Crouch sets
 * the capsule and eye height, and Walk hands the speed really achieved to Bob, which places the
 * camera. Walk decides sprinting_, so the field-of-view kick in Look follows it one frame later.
 * With a delta time of zero these steps are skipped, which also protects Walk's division by dt,
 * but the focus cast still runs.
 */
#include "engine/fps/first_person_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"

namespace ll {

namespace {
// Brings an angle into [-180, 180). fmod keeps the sign of its input, hence the correction: 190
// gives 10 and then -170, while -190 gives -10, 350 and then 170.
float WrapDeg(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return (a < 0 ? a + 360.0f : a) - 180.0f;
}
}  // namespace

void FirstPersonController::Awake() {
    capsule_ = Obj().Get<CharacterController>();
    // Crouch and Walk use capsule_ without a null check, so one has to exist from here on.
    if (!capsule_) {
        Log::Warning("FirstPersonController on " + Obj().Path() + ": no capsule, adding one");
        capsule_ = &Obj().AddComponent<CharacterController>(0.3f, standHeight);
    }
    camera_ = Obj().GetInChildren<Camera>();
    cameraObject_ = camera_ ? &camera_->Obj() : nullptr;
    if (!camera_) Log::Warning("FirstPersonController on " + Obj().Path() + ": no camera child, looking is off");
    const Vec3 f = Obj().Forward();
    // Takes the heading the object was placed with, so the first Look does not snap it elsewhere:
    // facing +Z is 0 degrees, +X is 90.
    yaw_ = targetYaw_ = std::atan2(f.x, f.z) * kRad2Deg;
    eyeHeight_ = standHeight - eyeBelowTop;
}

void FirstPersonController::Start() {
    // Written as a negated test so that NaN is replaced as well as zero and negative values.
    if (camera_ && !(camera_->fieldOfView > 0)) camera_->fieldOfView = baseFieldOfView;
}

bool FirstPersonController::IsGrounded() const { return capsule_ && capsule_->IsGrounded(); }

void FirstPersonController::SetLook(float yawDeg, float pitchDeg) {
    // View and target are set together, or smoothing would drag the view back to the old target.
    // Clearing lookHeld_ below keeps the next Look from reading the angles back from the camera.
    yaw_ = targetYaw_ = WrapDeg(yawDeg);
    pitch_ = targetPitch_ = std::clamp(pitchDeg, -maxLookAngle, maxLookAngle);
    Obj().SetRotation(EulerDeg(0, yaw_, 0));
    if (cameraObject_) cameraObject_->SetLocalRotation(EulerDeg(pitch_, 0, 0));
    lookHeld_ = false;
}

void FirstPersonController::Update() {
    const float dt = Engine::Current().clock.DeltaTime();
    if (dt > 0) {
        Look(dt);
        Crouch(dt);
        Walk(dt);
    }
    // Runs whatever the pause state, at the end of the update.
    focus_.Cast(camera_);
}

// No Update follows to refresh the focus, so it is dropped here.
void FirstPersonController::OnDisable() { focus_.Clear(); }

float FirstPersonController::EffectiveSensitivity() const {
    float sens = mouseSensitivity;
    // Zooming in slows the look in proportion. With a base of 60, a current view of 30 and
    // fovToSensitivity at 0.5, the factor is halfway between 1 and 0.5, so 0.75.
    if (camera_ && baseFieldOfView > 1.0f)
        sens *= glm::mix(1.0f, camera_->fieldOfView / baseFieldOfView, glm::clamp(fovToSensitivity, 0.0f, 1.0f));
    return sens;
}

void FirstPersonController::Look(float dt) {
    if (!cameraObject_) return;
    if (!cameraCanMove) {
        // The view belongs to the game now (inspect views, cut scenes turn and move the camera).
        lookHeld_ = true;
        return;
    }
    if (lookHeld_) {
        // Pick the view up where the game left it, so looking resumes without a jump.
        lookHeld_ = false;
        // Uses the camera's world direction, so a turn the game gave the camera alone is carried
        // over to the body's yaw. Positive pitch looks down, hence the minus; the inner clamp
        // keeps a rounding error just past 1 from making asin return NaN.
        const Vec3 f = cameraObject_->Forward();
        yaw_ = targetYaw_ = std::atan2(f.x, f.z) * kRad2Deg;
        pitch_ = targetPitch_ = std::clamp(-std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRad2Deg, -maxLookAngle, maxLookAngle);
    }
    {
        const InputActions& in = Engine::Current().input;
        const float sens = EffectiveSensitivity();
        targetYaw_ += in.Axis(AxisId::MouseX) * sens;
        targetPitch_ += (invertY ? 1.0f : -1.0f) * in.Axis(AxisId::MouseY) * sens;
        targetPitch_ = std::clamp(targetPitch_, -maxLookAngle, maxLookAngle);
    }
    // The exponential makes the trailing independent of frame rate. At 60 frames per second a
    // smoothing of 1 closes about 63% of the gap each frame, and 10 closes about 10%.
    if (cameraSmoothing > 0) {
        // Higher smoothing trails further behind the input.
        const float k = 1.0f - std::exp(-dt * 60.0f / cameraSmoothing);
        yaw_ += (targetYaw_ - yaw_) * k;
        pitch_ += (targetPitch_ - pitch_) * k;
    } else {
        yaw_ = targetYaw_;
        pitch_ = targetPitch_;
    }
    // Keep the numbers small without a jump between view and target.
    if (std::abs(yaw_) > 720.0f) {
        // The target moves by the same amount as the view: 730 with a target of 735 becomes 10
        // with 15, so the remaining 5 degrees are still smoothed.
        const float w = WrapDeg(yaw_);
        targetYaw_ += w - yaw_;
        yaw_ = w;
    }
    Obj().SetRotation(EulerDeg(0, yaw_, 0));
    cameraObject_->SetLocalRotation(EulerDeg(pitch_, 0, 0));

    if (camera_ && fovKick) {
        const float want = baseFieldOfView + (sprinting_ ? sprintFovKick : 0.0f);
        // While fovKick is on, this pulls the field of view back each frame, so a zoom set from
        // elsewhere fades. The clamp stops a long frame from overshooting.
        camera_->fieldOfView += (want - camera_->fieldOfView) * glm::clamp(dt * 6.0f, 0.0f, 1.0f);
    }
}

void FirstPersonController::Crouch(float dt) {
    const InputActions& in = Engine::Current().input;
    // With crouching switched off, a toggled crouch stays as it was; only a held one is released.
    if (enableCrouch) {
        if (toggleCrouch) {
            if (in.Pressed(Action::Crouch)) wantsCrouch_ = !wantsCrouch_;
        } else {
            wantsCrouch_ = in.Held(Action::Crouch);
        }
    } else if (!toggleCrouch) {
        wantsCrouch_ = false;  // let go of a held crouch when switched off, stand when there is room
    }
    if (wantsCrouch_ && !crouching_) {
        crouching_ = true;
        capsule_->SetHeight(crouchHeight);
    } else if (!wantsCrouch_ && crouching_ && capsule_->CanResizeTo(standHeight)) {
        // Stays down under a beam until there is room to stand.
        crouching_ = false;
        capsule_->SetHeight(standHeight);
    }
    // The capsule changes height at once, while the eye eases towards its new place.
    const float wantEye = (crouching_ ? crouchHeight : standHeight) - eyeBelowTop;
    eyeHeight_ += (wantEye - eyeHeight_) * glm::clamp(dt * crouchTransitionSpeed, 0.0f, 1.0f);
}

void FirstPersonController::Walk(float dt) {
    const InputActions& in = Engine::Current().input;
    Vec2 stick(0, 0);
    // Without control the stick stays at zero, but braking, gravity and collisions below still
    // run.
    if (playerCanMove) {
        stick.x = in.Axis(AxisId::Horizontal);
        stick.y = std::clamp(in.Axis(AxisId::Vertical) + (in.Held(Action::W) ? 1.0f : 0.0f) -
                                 (in.Held(Action::S) ? 1.0f : 0.0f),
                             -1.0f, 1.0f);
        // Keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71), while a
        // half-tilted stick keeps its smaller length.
        if (glm::dot(stick, stick) > 1) stick = glm::normalize(stick);
    }
    const bool shift = in.Held(Action::Shift);
    // Shift reverses the default gait: it runs when walking is the default and walks otherwise.
    const bool runGait = walkByDefault ? shift : !shift;
    const bool hasInput = glm::dot(stick, stick) > 1e-4f;
    sprinting_ = playerCanMove && runGait && hasInput && !crouching_;
    const float speed = crouching_ ? crouchSpeed : (sprinting_ ? sprintSpeed : walkSpeed);

    const Vec3 forward = Obj().Forward(), right = Obj().Right();
    // The tiny offset gives normalize something to work with if the axis points straight up or
    // down.
    const Vec3 flatF = glm::normalize(Vec3(forward.x, 0, forward.z) + Vec3(0, 0, 1e-6f));
    const Vec3 flatR = glm::normalize(Vec3(right.x, 0, right.z) + Vec3(1e-6f, 0, 0));
    const Vec3 want = (flatF * stick.y + flatR * stick.x) * std::max(0.0f, speed);
    Vec3 horizontal(velocity_.x, 0, velocity_.z);
    const Vec3 delta = want - horizontal;
    // Limits speeding up and braking alike: an acceleration of 10 over 0.02 s allows a change of
    // 0.2. A smaller difference is applied whole, which avoids overshooting and normalizing a zero
    // vector.
    const float maxChange = acceleration * dt;
    horizontal += glm::length(delta) > maxChange ? glm::normalize(delta) * maxChange : delta;

    const bool grounded = capsule_->IsGrounded();
    float vy = velocity_.y;
    // Requiring vy <= 0 keeps a jump alive if the capsule still reports ground while it is rising.
    if (grounded && vy <= 0) {
        vy = -1.0f;  // keeps the capsule pressed to the floor, so grounded stays true down ramps
        if (enableJump && playerCanMove && in.Pressed(Action::Jump) && !crouching_) {
            vy = jumpSpeed;
            if (onJump) onJump(glm::clamp(soundVolume / 10.0f, 0.0f, 1.0f));
        }
    } else {
        vy -= gravity * dt;
    }
    velocity_ = Vec3(horizontal.x, vy, horizontal.z);
    const Vec3 before = Obj().Position();
    const CollisionFlags flags = capsule_->Move(velocity_ * dt);
    const Vec3 moved = (Obj().Position() - before) / dt;
    // Hitting a ceiling ends the rise, so the fall starts at once instead of after gravity has
    // used up the speed.
    if (flags.above && velocity_.y > 0) velocity_.y = 0;
    // Blocked sideways: what we could not do is not kept as speed.
    velocity_.x = moved.x;
    velocity_.z = moved.z;
    if (capsule_->IsGrounded() && velocity_.y < 0) velocity_.y = -1.0f;
    // Measured from the real movement, so pushing against a wall makes neither steps nor bobbing.
    const float groundSpeed = capsule_->IsGrounded() ? glm::length(Vec2(moved.x, moved.z)) : 0.0f;
    moving_ = groundSpeed > 0.1f;
    if (!wasGrounded_ && capsule_->IsGrounded() && onFootstep)
        onFootstep(glm::clamp(soundVolume / 10.0f, 0.0f, 1.0f));  // landing
    wasGrounded_ = capsule_->IsGrounded();
    Bob(dt, groundSpeed);
}

void FirstPersonController::Bob(float dt, float groundSpeed) {
    if (!cameraObject_ || !cameraCanMove) return;  // the game has the camera
    // A step every stepDistance of ground; faster gaits take longer strides.
    const float stride = stepDistance * (sprinting_ ? 1.3f : 1.0f);
    Vec3 offset(0, 0, 0);
    if (groundSpeed > 0.1f && stride > 0.01f) {
        stepTravel_ += groundSpeed * dt;
        // The phase advances by half a turn per stride, so the camera dips once per step and sways
        // to the other side on the next.
        bobPhase_ += groundSpeed * dt / stride * kPi;
        if (stepTravel_ >= stride) {
            // Subtracting keeps the remainder, so the rhythm stays even: 2.1 travelled with a
            // stride of 2 leaves 0.1 for the next step.
            stepTravel_ -= stride;
            if (onFootstep) onFootstep(glm::clamp(soundVolume / 10.0f, 0.0f, 1.0f));
        }
    } else {
        // Settle back to the middle.
        bobPhase_ = 0;
    }
    if (headBob && groundSpeed > 0.1f)
        offset = Vec3(std::cos(bobPhase_) * bobAmount * 0.5f, -std::abs(std::sin(bobPhase_)) * bobAmount, 0);
    const Vec3 local = cameraObject_->LocalPosition();
    const Vec3 target(offset.x, eyeHeight_ + offset.y, 0);
    // Sideways motion is eased because the bob starts at full sway when its phase is 0. Height is
    // set directly, as eyeHeight_ is already eased.
    cameraObject_->SetLocalPosition(
        Vec3(glm::mix(local.x, target.x, glm::clamp(dt * 12, 0.0f, 1.0f)), target.y, local.z));
}

}  // namespace ll
