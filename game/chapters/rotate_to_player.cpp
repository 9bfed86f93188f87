/*
 * Looks up the main camera once at start, then turns its object toward the camera's position at
 * each update, by a step scaled with the frame time. Without a camera it warns once and stays
 * still.
 */
#include "game/chapters/rotate_to_player.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/chapters/turn_towards.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"

namespace ll {

void RotateToPlayer::Start() {
    camera_ = SceneRig::Of(GetScene()).mainCamera;
    if (!camera_) Log::Warning(Obj().Path() + ": RotateToPlayer finds no camera tagged \"MainCamera\"");
}

void RotateToPlayer::Update() {
    if (camera_) TurnTowardsFlat(Obj(), camera_->Position(), 7 * Time().DeltaTime());
}

}  // namespace ll
