/*
 * Forwards the game's requests to one first-person controller through a borrowed pointer that Bind
 * sets. Setters write straight into the controller and queries ask it; with nothing bound, setters
 * drop the value and queries answer false or 0. A value set before Bind is not replayed, so bind
 * first.
 */
#include "game/core/player_link.h"

#include "engine/core/object.h"
#include "engine/fps/first_person_controller.h"

namespace ll {

// Binding again replaces the old pointer; a null player, or one without the component, clears it.
void PlayerLink::Bind(Object* player) { controller_ = player ? player->Get<FirstPersonController>() : nullptr; }

void PlayerLink::SetMovement(bool allowed) {
    if (!controller_) return;
    controller_->playerCanMove = allowed;
    controller_->cameraCanMove = allowed;
    controller_->enableCrouch = allowed;
}

void PlayerLink::SetSprintSpeed(float speed) {
    if (controller_) controller_->sprintSpeed = speed;
}

bool PlayerLink::IsCrouching() const { return controller_ && controller_->IsCrouching(); }
bool PlayerLink::IsSprinting() const { return controller_ && controller_->IsSprinting(); }
// Reads playerCanMove alone to answer for the three flags that SetMovement writes together.
bool PlayerLink::MovementAllowed() const { return controller_ && controller_->playerCanMove; }

void PlayerLink::SetSoundVolume(float volume) {
    if (controller_) controller_->soundVolume = volume;
}

void PlayerLink::SetBaseFieldOfView(float fov) {
    if (controller_) controller_->baseFieldOfView = fov;
}

void PlayerLink::SetCrouchToggles(bool toggles) {
    if (controller_) controller_->toggleCrouch = toggles;
}

void PlayerLink::SetWalkByDefault(bool walk) {
    if (controller_) controller_->walkByDefault = walk;
}

void PlayerLink::SetMouseSensitivity(float sensitivity) {
    if (controller_) controller_->mouseSensitivity = sensitivity;
}

void PlayerLink::SetFieldOfViewToSensitivity(float factor) {
    if (controller_) controller_->fovToSensitivity = factor;
}

void PlayerLink::SetCameraSmoothing(float smoothing) {
    if (controller_) controller_->cameraSmoothing = smoothing;
}

void PlayerLink::SetHeadBob(bool on) {
    if (controller_) controller_->headBob = on;
}

// 0 means nothing is bound, so check Bound() before storing the result or handing it back to
// SetBaseFieldOfView.
float PlayerLink::BaseFieldOfView() const { return controller_ ? controller_->baseFieldOfView : 0.0f; }

}  // namespace ll
