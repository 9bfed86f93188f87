#include "game/core/player_link.h"

#include "engine/core/object.h"
#include "engine/fps/first_person_controller.h"

namespace ll {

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
bool PlayerLink::MovementAllowed() const { return controller_ && controller_->playerCanMove; }

void PlayerLink::SetSoundVolume(float volume) {
    if (controller_) controller_->soundVolume = volume;
}

void PlayerLink::SetBaseFieldOfView(float fov) {
    if (controller_) controller_->baseFieldOfView = fov;
}

float PlayerLink::BaseFieldOfView() const { return controller_ ? controller_->baseFieldOfView : 0.0f; }

}  // namespace ll
