#pragma once
// The player: walks, sprints, crouches and jumps a CharacterController capsule on its object,
// turns the body with the look yaw and the camera child with the pitch, bobs the head, reports
// footsteps and jumps through hooks (the sound is the game's business), and at the end of its
// update casts the focus ray. Movement, look and crouching can each be switched off.
// Input: axes "Horizontal", "Vertical" (and "W"/"S"), "Mouse X", "Mouse Y"; "Shift" to run (or
// to walk, when running is the default), "Crouch", "Jump".
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fps/focus_ray.h"

namespace ll {

class Camera;
class CharacterController;

class FirstPersonController : public Component {
public:
    // Switches the game flips (the menu's Movement(State) sets all three). With look off the
    // controller leaves the camera's pose alone; switched back on, it carries on from it.
    bool playerCanMove = true;
    bool cameraCanMove = true;
    bool enableCrouch = true;
    bool enableJump = true;

    // Movement, metres and seconds.
    float walkSpeed = 1.0f;
    float sprintSpeed = 2.2f;  // the game lowers it while the player is out of breath
    float crouchSpeed = 0.6f;
    float acceleration = 12.0f;  // how fast the speed follows the stick
    float jumpSpeed = 3.5f;
    float gravity = 9.81f;
    bool walkByDefault = true;  // false: running unless "Shift" is held

    // Crouching.
    bool toggleCrouch = false;  // true: the key toggles; false: held
    float standHeight = 1.8f;
    float crouchHeight = 1.0f;
    float eyeBelowTop = 0.18f;  // camera height = capsule height - this
    float crouchTransitionSpeed = 6.0f;

    // Look.
    float mouseSensitivity = 1.2f;    // degrees per unit of "Mouse X"/"Mouse Y"
    float fovToSensitivity = 0.0f;    // 0..1: how much a narrower view slows the look
    float cameraSmoothing = 0.0f;     // 0 follows at once; higher trails more (1..10 in the settings)
    float maxLookAngle = 85.0f;
    bool invertY = false;
    float baseFieldOfView = 60.0f;
    // When set, the controller owns the camera's field of view: it eases to the base value,
    // widened by sprintFovKick while sprinting. Off, it leaves the field of view to the game.
    bool fovKick = false;
    float sprintFovKick = 6.0f;

    // Head bob and steps.
    bool headBob = true;
    float bobAmount = 0.04f;
    float stepDistance = 0.75f;  // ground covered per footstep at walking pace
    float soundVolume = 10.0f;   // 0..10; hooks get soundVolume / 10
    std::function<void(float volume)> onFootstep;
    std::function<void(float volume)> onJump;

    bool IsCrouching() const { return crouching_; }
    bool IsSprinting() const { return sprinting_; }
    bool IsWalking() const { return moving_; }
    bool IsGrounded() const;
    Camera* PlayerCamera() const { return camera_; }
    CharacterController* Capsule() const { return capsule_; }
    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }
    // Where the look input has asked the view to be (the view trails it by the camera smoothing).
    float TargetYaw() const { return targetYaw_; }
    float TargetPitch() const { return targetPitch_; }
    // Degrees per unit of "Mouse X" right now: the sensitivity, slowed by a narrower view.
    float EffectiveSensitivity() const;
    // Turns the view at once (cut scenes), with no smoothing left over.
    void SetLook(float yawDeg, float pitchDeg);

    // The interactable in focus (none at scene start).
    iInteract* curInteract() const { return focus_.Current(); }
    FocusRay& Focus() { return focus_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Look(float dt);
    void Crouch(float dt);
    void Walk(float dt);
    void Bob(float dt, float groundSpeed);

    CharacterController* capsule_ = nullptr;
    Camera* camera_ = nullptr;
    Object* cameraObject_ = nullptr;
    FocusRay focus_;

    float yaw_ = 0, pitch_ = 0;              // where the view is
    float targetYaw_ = 0, targetPitch_ = 0;  // where the input asks it to be
    bool crouching_ = false;
    bool wantsCrouch_ = false;
    bool sprinting_ = false;
    bool moving_ = false;
    Vec3 velocity_{0, 0, 0};
    float eyeHeight_ = 0;  // current camera height over the feet
    float bobPhase_ = 0;
    float stepTravel_ = 0;
    bool wasGrounded_ = true;
    bool lookHeld_ = false;  // look was off: the game may have turned the camera
};

}  // namespace ll
