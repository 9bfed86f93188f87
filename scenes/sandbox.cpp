#include "scenes/sandbox.h"

#include "game/core/tags.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"
#include "game/chapters/flicker.h"
#include "game/chapters/rotate_cube.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/walk_demo.h"

namespace ll {

void BuildSandbox(Scene& scene) {
    // Two rooms to walk: walls, a table, tumbling crates, a swinging door, a low beam, a trigger
    // volume, a person walking round the table, and the player.
    BuildWalkDemo(scene);

    // A crate that turns by itself and a failing lamp in the front room.
    Object& crate = scene.Create("Turning Crate");
    crate.SetLocalPosition({2.8f, 0.35f, -2.8f});
    crate.SetLocalScale({0.7f, 0.7f, 0.7f});
    crate.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.5f, 0.35f, 0.2f, 1}, Surface::Wood);
    crate.AddComponent<rotateCube>().speed = {0, 0.75f, 0};  // 45 degrees a second at 60 frames a second

    Object& lamp = scene.Create("Failing Lamp");
    lamp.SetLocalPosition({-2.6f, 2.6f, -2.6f});
    lamp.AddComponent<Light>(LightKind::Point, Color{1.0f, 0.85f, 0.6f, 1}, 1.5f, 6.0f);
    lamp.AddComponent<Flicker>().autoStart = true;  // no hub here, so it flickers without its buzz
    Object& bulb = scene.Create("Bulb", &lamp);
    bulb.SetLocalScale({0.12f, 0.12f, 0.12f});
    bulb.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{1, 0.9f, 0.7f, 1}).emissionStrength = 3.0f;

    // A few things from the modelling kit (drawn only, nothing to walk into): a doll, a key and a
    // note on the table, a switch by the doorway, and blood on the floor and the wall.
    Object& kitThings = scene.Create("Kit Things");
    kit::Doll(scene, kitThings, {.at = {1.5f, 0.75f, -0.9f}, .yaw = 200});
    kit::Key(scene, kitThings, {.at = {0.7f, 0.751f, -1.1f}, .yaw = 40});
    kit::Note(scene, kitThings, {.at = {0.9f, 0.751f, -0.8f}, .yaw = -15});
    kit::Switch(scene, kitThings, {.at = {-1.0f, 1.2f, 3.9f}});
    kit::Decal(scene, kitThings, {.kind = Surface::BloodPool, .at = {-1.8f, 0, -2.4f}, .size = {0.9f, 0.7f}, .seed = 3});
    kit::Decal(scene, kitThings, {.kind = Surface::BloodDrag, .at = {-0.8f, 0, -2.2f}, .size = {1.6f, 0.5f}, .yaw = 20});
    kit::Decal(scene, kitThings, {.kind = Surface::Handprint, .at = {-2.0f, 1.1f, 3.9f}, .size = {0.22f, 0.26f}, .on = kit::Facing::Wall});

    Object& system = scene.Create("System");
    system.SetTag(tags::kSystem);
    system.AddComponent<PostVolume>();
}

}  // namespace ll
