#pragma once
// The player: the object tagged "Player" (capsule, first-person controller) with the camera child
// tagged "MainCamera" at eye height and the flashlight beside it (off; the menu drives it).
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

class FirstPersonController;

struct PlayerRigOptions {
    Vec3 position{0, 0, 0};  // the feet
    float yawDeg = 0;        // 0 looks along +Z
    float fieldOfView = 60;
};

Object& PlayerRig(Scene& scene, const PlayerRigOptions& options = {}, Object* parent = nullptr);

}  // namespace ll
