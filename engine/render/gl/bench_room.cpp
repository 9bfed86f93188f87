/*
 * Builds the same indoor scene on each call: a room shell, shelving, desks, lamps, a player with
 * camera and flashlight, and a volume holding effects and fog. Box places scaled boxes under a
 * parent, and Lcg varies sizes and colours from a fixed seed local to the call. Adding or removing
 * a draw shifts the numbers after it. References to parent objects are held across later Create
 * calls, so Create must leave existing objects where they are.
 */
#include "engine/render/gl/bench_room.h"

#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/gl/environment_volume.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"

namespace ll {
namespace {

// The room looks the same on every run.
struct Lcg {
    uint32_t state = 12345;
    float Next() {
        // The product wraps modulo 2^32, as unsigned arithmetic does. Dropping the low 8 bits,
        // which repeat soonest, leaves 24 that a float holds exactly, so the result is at least 0
        // and below 1.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / float(1 << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

Object& Box(Scene& s, Object& parent, const char* name, Vec3 pos, Vec3 size, Color c, Surface surface = Surface::Plain) {
    Object& o = s.Create(name, &parent);
    o.SetLocalPosition(pos);
    o.SetLocalScale(size);
    o.AddComponent<MeshRenderer>(MeshKind::Box, c, surface);
    return o;
}

}  // namespace

void BuildBenchmarkRoom(Scene& scene) {
    constexpr float kWidth = 14, kDepth = 10, kHeight = 3;
    Lcg rng;
    Object& room = scene.Create("Room");
    // Positions are box centres: the floor's top lies at -0.05 + 0.1 / 2 = 0 and the ceiling's
    // underside at 3.05 - 0.05 = 3, so heights below count from the floor.
    Box(scene, room, "Floor", {0, -0.05f, 0}, {kWidth, 0.1f, kDepth}, {0.55f, 0.55f, 0.52f, 1}, Surface::Tiles);
    Box(scene, room, "Ceiling", {0, kHeight + 0.05f, 0}, {kWidth, 0.1f, kDepth}, {0.5f, 0.5f, 0.5f, 1}, Surface::Concrete);
    Box(scene, room, "WallN", {0, kHeight / 2, kDepth / 2}, {kWidth, kHeight, 0.2f}, {0.6f, 0.58f, 0.5f, 1}, Surface::Stains);
    Box(scene, room, "WallS", {0, kHeight / 2, -kDepth / 2}, {kWidth, kHeight, 0.2f}, {0.6f, 0.58f, 0.5f, 1}, Surface::Stains);
    Box(scene, room, "WallE", {kWidth / 2, kHeight / 2, 0}, {0.2f, kHeight, kDepth}, {0.5f, 0.55f, 0.5f, 1}, Surface::Concrete);
    Box(scene, room, "WallW", {-kWidth / 2, kHeight / 2, 0}, {0.2f, kHeight, kDepth}, {0.5f, 0.55f, 0.5f, 1}, Surface::Concrete);

    // Shelves along the long walls: uprights, boards and the boxes on them.
    Object& shelves = scene.Create("Shelves", &room);
    for (int side = -1; side <= 1; side += 2) {
        for (int unit = 0; unit < 5; ++unit) {
            // Units stand at x = -5.6, -2.8, 0, 2.8 and 5.6. Centred at z = 4.55, a 0.5 deep shelf
            // ends at 4.8, short of the wall's inner face at 4.9.
            const float x = -5.6f + unit * 2.8f, z = side * (kDepth / 2 - 0.45f);
            Box(scene, shelves, "Upright", {x - 1.1f, 1.0f, z}, {0.06f, 2.0f, 0.5f}, {0.3f, 0.3f, 0.32f, 1}, Surface::Metal);
            Box(scene, shelves, "Upright", {x + 1.1f, 1.0f, z}, {0.06f, 2.0f, 0.5f}, {0.3f, 0.3f, 0.32f, 1}, Surface::Metal);
            for (int level = 0; level < 4; ++level) {
                const float y = 0.15f + level * 0.6f;
                Box(scene, shelves, "Board", {x, y, z}, {2.2f, 0.04f, 0.5f}, {0.45f, 0.32f, 0.2f, 1}, Surface::Wood);
                for (int k = 0; k < 4; ++k) {
                    const float h = rng.Range(0.15f, 0.45f);
                    // Half the board's thickness plus half the item's height puts the item's
                    // bottom on the board. Items are 0.53 apart and at most about 0.45 wide, so
                    // neighbours stay clear of each other.
                    Box(scene, shelves, "Stock", {x - 0.8f + k * 0.53f, y + 0.02f + h / 2, z + rng.Range(-0.08f, 0.08f)},
                        {rng.Range(0.25f, 0.45f), h, rng.Range(0.25f, 0.4f)},
                        {rng.Range(0.35f, 0.7f), rng.Range(0.3f, 0.55f), rng.Range(0.2f, 0.4f), 1}, Surface::Fabric);
                }
            }
        }
    }
    // Desks in rows with a monitor and papers.
    Object& desks = scene.Create("Desks", &room);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col) {
            const float x = -5.0f + col * 2.5f, z = -1.3f + row * 2.6f;
            Box(scene, desks, "Top", {x, 0.74f, z}, {1.4f, 0.05f, 0.7f}, {0.5f, 0.36f, 0.24f, 1}, Surface::Wood);
            // leg % 2 picks the side in x and leg / 2 the side in z, so 0 to 3 visit the four
            // corners.
            for (int leg = 0; leg < 4; ++leg)
                Box(scene, desks, "Leg", {x + (leg % 2 ? 0.65f : -0.65f), 0.36f, z + (leg / 2 ? 0.3f : -0.3f)},
                    {0.05f, 0.72f, 0.05f}, {0.2f, 0.2f, 0.2f, 1}, Surface::Metal);
            Box(scene, desks, "Monitor", {x, 1.0f, z + 0.2f}, {0.5f, 0.32f, 0.04f}, {0.05f, 0.05f, 0.06f, 1});
            Box(scene, desks, "Stand", {x, 0.82f, z + 0.22f}, {0.08f, 0.12f, 0.08f}, {0.1f, 0.1f, 0.1f, 1});
            Box(scene, desks, "Papers", {x - 0.35f, 0.775f, z - 0.1f}, {0.22f, 0.01f, 0.3f}, {0.85f, 0.85f, 0.8f, 1});
            Object& chair = Box(scene, desks, "Chair", {x, 0.45f, z - 0.6f}, {0.45f, 0.06f, 0.45f}, {0.15f, 0.15f, 0.2f, 1},
                                Surface::Fabric);
            // These numbers are in the chair's scaled frame: 8 * 0.06 lifts the back 0.48 above
            // the seat's centre and 10 * 0.06 makes it 0.6 tall. Resizing the seat resizes the
            // back.
            Box(scene, chair, "Back", {0, 8, -0.45f}, {1, 10, 0.1f}, {0.15f, 0.15f, 0.2f, 1}, Surface::Fabric);
        }
    }
    // Crates stacked in the corners and trash on the floor.
    Object& clutter = scene.Create("Clutter", &room);
    while (scene.ObjectCount() < 320) {
        const float x = rng.Range(-6.5f, 6.5f), z = rng.Range(-3.5f, 3.5f);
        if (std::abs(z) < 2.3f && std::abs(x) < 6.3f) continue;  // keep the aisle between the desks clear
        const float s = rng.Range(0.1f, 0.5f);
        Box(scene, clutter, "Crate", {x, s / 2, z}, {s, s, s}, {rng.Range(0.3f, 0.6f), rng.Range(0.25f, 0.45f), 0.2f, 1},
            Surface::Wood);
    }

    // Lamps under the ceiling: a glowing bulb and a point light each.
    Object& lamps = scene.Create("Lamps", &room);
    for (int i = 0; i < kBenchmarkRoomLamps; ++i) {
        Object& lamp = scene.Create("Lamp", &lamps);
        lamp.SetLocalPosition({-5.25f + (i % 4) * 3.5f, kHeight - 0.25f, i < 4 ? -2.5f : 2.5f});
        auto& bulb = lamp.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{1, 0.95f, 0.8f, 1});
        bulb.emission = {1, 0.85f, 0.6f, 1};
        bulb.emissionStrength = 3;
        // Keeps the bulb out of the casters gathered for the flashlight's shadow map.
        bulb.castShadows = false;
        lamp.SetLocalScale({0.18f, 0.18f, 0.18f});
        Object& glow = scene.Create("Light", &lamp);
        glow.AddComponent<Light>(LightKind::Point, Color{1, 0.82f, 0.6f, 1}, 1.6f, 4.5f);
    }

    // The player's eyes and flashlight.
    Object& player = scene.Create("Player");
    player.SetPosition({-6.0f, 1.6f, 0.0f});
    player.SetRotation(EulerDeg(8, 80, 0));
    auto& cam = player.AddComponent<Camera>();
    cam.fieldOfView = 65;
    Object& flashlight = scene.Create("Flashlight", &player);
    flashlight.SetLocalPosition({0.2f, -0.2f, 0.1f});
    auto& spot = flashlight.AddComponent<Light>(LightKind::Spot, Color{1, 0.97f, 0.9f, 1}, 5.0f, 14.0f);
    // Both are full cone angles, which the renderer halves: full light within 15 degrees of the
    // axis, fading out at 25.
    spot.spotAngle = 50;
    spot.innerSpotAngle = 30;
    spot.shadows = true;

    Object& volume = scene.Create("PostVolume");
    PostSettings& p = volume.AddComponent<PostVolume>().settings;
    p.bloom = p.chromaticAberration = p.lensDistortion = p.depthOfField = p.filmNoise = p.vignette = true;
    p.lensDistortionIntensity = 0.2f;
    // The renderer skips occlusion culling while jitter snaps vertices to its grid, so frames of
    // this room leave that culling out unless the screen settings switch jitter off.
    p.jitter = p.colourBleed = true;
    p.antiAliasing = AntiAliasing::TAA;
    Environment& env = volume.AddComponent<EnvironmentVolume>().environment;
    env.ambient = {0.04f, 0.04f, 0.05f, 1};
    env.fogStart = 3;
    env.fogEnd = 16;
}

}  // namespace ll
