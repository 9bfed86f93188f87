#pragma once
// The rig every scene holds once: the object tagged "System" with the hub, the post-processing
// volume, the music sources and the effect clips; its child "Pause" with the menu component and the
// whole menu layer; its child "Fade" with the full-screen fade; the HUD canvas; and the player
// with the camera, the flashlight and the held-items anchor.
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/core/pause.h"

namespace ll {

class Pause;
class Zudevede;

struct SystemRigOptions {
    MenuType menuType = MenuType::TypeA;
    bool fadeStart = true;        // fade in and hand over movement by itself
    bool randomNoise = false;     // creaks in this scene
    Vec3 noiseMin{-4, 0, -4};     // the box the creaks come from (hub space)
    Vec3 noiseMax{4, 2.6f, 4};
    int introNum = -1;
    bool flashlightOn = false;
    bool flashSwitchable = false;  // a chapter hands the flashlight over where its story does
    bool withPlayer = true;
    Vec3 playerPosition{0, 0, 0};
    float playerYaw = 0;
};

struct SystemRig {
    Object* system = nullptr;
    Zudevede* hub = nullptr;
    Pause* pause = nullptr;
    Object* player = nullptr;
};

SystemRig BuildSystemRig(Scene& scene, const SystemRigOptions& options = {});

// Parts of the rig, each under its parent.
void BuildMenuLayer(Scene& scene, Object& pauseObject, Pause& pause);
void BuildHud(Scene& scene, Object& system);
Object& BuildGamePlayer(Scene& scene, const SystemRigOptions& options);

}  // namespace ll
