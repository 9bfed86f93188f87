/*
 * Builds the player as a chain: the body holds the camera, and the camera holds the flashlight.
 * The two children are placed by local offsets, so turning the body carries the view and tilting
 * the camera carries the beam. Only the body takes the caller's position and yaw.
 */
#include "scenes/prefabs/player_rig.h"

#include "engine/core/object.h"
#include "engine/fps/first_person_controller.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game/core/tags.h"

namespace ll {

Object& PlayerRig(Scene& scene, const PlayerRigOptions& options, Object* parent) {
    Object& player = scene.Create("Player", parent);
    player.SetTag(tags::kPlayer);
    // Our own rays (focus, visibility) start inside the capsule: they must not see it.
    player.SetLayer(kIgnoreRaycastLayer);
    player.SetPosition(options.position);
    player.SetRotation(EulerDeg(0, options.yawDeg, 0));
    player.AddComponent<CharacterController>(0.3f, 1.8f);

    Object& cam = scene.Create("Main Camera", &player);
    cam.SetTag(tags::kMainCamera);
    cam.SetLayer(kIgnoreRaycastLayer);
    // Eye height, 0.18 below the top of the 1.8 capsule.
    cam.SetLocalPosition({0, 1.62f, 0});
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = options.fieldOfView;
    camera.nearClip = 0.05f;
    camera.farClip = 60.0f;

    Object& flash = scene.Create("Flashlight", &cam);
    flash.SetLocalPosition({-0.15f, -0.1f, 0.1f});  // in the left hand; the tools are in the right
    Light& light = flash.AddComponent<Light>(LightKind::Spot, Color{1, 0.95f, 0.85f, 1}, 1.2f, 12.0f);
    light.spotAngle = 55;
    light.shadows = true;
    light.SetEnabled(false);

    FirstPersonController& fps = player.AddComponent<FirstPersonController>();
    // Takes the same option as the camera's fieldOfView, so the controller's base and the first
    // picture agree.
    fps.baseFieldOfView = options.fieldOfView;
    return player;
}

}  // namespace ll
