#pragma once
// The few things the game asks of the first-person controller, in one place, so the hub and the
// menu read as the game describes them ("movement on", "sprint speed 1", "is crouching").
namespace ll {

class Object;
class FirstPersonController;

class PlayerLink {
public:
    // Finds the controller on the object tagged "Player"; nullptr leaves every call a no-op.
    void Bind(Object* player);
    bool Bound() const { return controller_ != nullptr; }
    FirstPersonController* Controller() const { return controller_; }

    // Movement, look and crouching together: the one switch the menu flips.
    void SetMovement(bool allowed);
    void SetSprintSpeed(float speed);
    bool IsCrouching() const;
    bool IsSprinting() const;
    bool MovementAllowed() const;
    void SetSoundVolume(float volume);
    void SetBaseFieldOfView(float fov);
    // The look and movement choices of the settings.
    void SetCrouchToggles(bool toggles);
    void SetWalkByDefault(bool walk);
    void SetMouseSensitivity(float sensitivity);
    void SetFieldOfViewToSensitivity(float factor);
    void SetCameraSmoothing(float smoothing);
    void SetHeadBob(bool on);
    float BaseFieldOfView() const;

private:
    FirstPersonController* controller_ = nullptr;
};

}  // namespace ll
