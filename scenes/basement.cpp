#include "scenes/basement.h"

#include <string>
#include <vector>

#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_room.h"
#include "scenes/prefabs/kit_parts.h"

namespace ll {

using namespace kit;

namespace {

const Color kBlock{0.34f, 0.34f, 0.32f, 1};     // painted breeze block
const Color kSlab{0.24f, 0.23f, 0.22f, 1};      // the concrete floor
const Color kJoists{0.28f, 0.24f, 0.2f, 1};     // the underside of the house
const Color kPipe{0.36f, 0.3f, 0.24f, 1};       // old copper gone dull
const Color kIron{0.18f, 0.18f, 0.19f, 1};
const Color kCardboard{0.45f, 0.35f, 0.22f, 1};

// A run of pipe between two points along one axis.
void Pipe(Scene& s, Object* r, const std::string& name, Vec3 a, Vec3 b, float radius = 0.035f, Color c = kPipe) {
    const Vec3 mid = (a + b) * 0.5f;
    const Vec3 d = b - a;
    Object& p = kit::Add(s, r, {.name = name, .at = mid, .size = {2 * radius, glm::length(d), 2 * radius}, .material = {c, Surface::Metal}});
    p.Get<MeshRenderer>()->mesh = MeshKind::Cylinder;
    if (std::abs(d.x) > std::abs(d.y) && std::abs(d.x) > std::abs(d.z)) p.SetLocalRotation(EulerDeg(0, 0, 90));
    if (std::abs(d.z) > std::abs(d.y) && std::abs(d.z) > std::abs(d.x)) p.SetLocalRotation(EulerDeg(90, 0, 0));
}

Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

}  // namespace

void BasementBoxes(Scene& s, Object* r, const std::string& name, Vec3 at, int count, float seed) {
    float y = 0;
    for (int i = 0; i < count; ++i) {
        const float w = 0.45f + 0.08f * std::sin(seed + static_cast<float>(i) * 1.7f);
        const float h = 0.3f + 0.06f * std::cos(seed * 0.7f + static_cast<float>(i));
        Object& b = kit::Add(s, r, {.name = name + " " + std::to_string(i + 1), .at = {at.x, y + h / 2, at.z}, .size = {w, h, w * 0.8f}, .material = {Shade(kCardboard, 0.85f + 0.1f * static_cast<float>(i % 2)), Surface::Fabric}, .solid = kit::Solid::Bounds});
        b.SetLocalRotation(EulerDeg(0, 12 * std::sin(seed + static_cast<float>(i)), 0));
        // A strip of tape across the lid.
        kit::Add(s, b, {.name = "Tape", .at = {0, 0.5f, 0}, .size = {1.02f, 0.02f, 0.15f}, .material = {{0.6f, 0.55f, 0.4f, 1}}});
        y += h;
    }
}

namespace {

// Open steel shelving: four posts and three shelves, against a wall.
Object& Shelving(Scene& s, Object* r, const std::string& name, Vec3 at, float yaw, float width) {
    Object& g = s.Create(name, r);
    g.SetLocalPosition(at);
    g.SetLocalRotation(EulerDeg(0, yaw, 0));
    for (float x : {-width / 2 + 0.02f, width / 2 - 0.02f})
        for (float z : {-0.2f, 0.2f}) kit::Add(s, g, {.name = "Post", .at = {x, 0.95f, z}, .size = {0.04f, 1.9f, 0.04f}, .material = {kIron, Surface::Metal}, .solid = kit::Solid::Bounds});
    for (float y : {0.3f, 0.95f, 1.6f})
        kit::Add(s, g, {.name = "Shelf", .at = {0, y, 0}, .size = {width, 0.03f, 0.44f}, .material = {{0.3f, 0.3f, 0.31f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
    return g;
}

}  // namespace

Basement BuildBasementRooms(Scene& s) {
    Basement b;
    Object& root = s.Create("Basement");
    b.root = &root;
    Object* r = &root;

    // Painted breeze block, each wall its own seed of damp and dirt; concrete underfoot.
    const kit::Material blocks{.color = kBlock, .surface = Surface::Stains, .grime = 0.9f};
    auto wall = [&](const char* name, Vec2 from, Vec2 to, std::vector<kit::Opening> openings, float height, uint32_t seed) {
        kit::Wall(s, *r, {.from = from, .to = to, .height = height, .openings = std::move(openings), .material = blocks, .seed = seed,
                          .skirting = false, .skirtingBehind = false})
            .SetName(name);
    };
    const float tall = 3.2f;  // the stairwell rises into the house
    // Outer walls; the stairwell's are taller, with the house door at the top of the flight.
    wall("Wall Stairs South", {-5.6f, -5}, {-7, -5}, {{.along = -5.6f - b.stairDoor.x, .width = 1.0f, .top = 2.9f}}, tall, 51);
    wall("Wall South", {7, -5}, {-5.6f, -5}, {}, b.height, 52);
    wall("Wall Stairs West", {-7, -5}, {-7, -2.7f}, {}, tall, 53);
    wall("Wall West", {-7, -2.7f}, {-7, 5}, {}, b.height, 54);
    wall("Wall North", {-7, 5}, {7, 5},
         {{.along = b.storeDoor.x + 7, .width = 0.9f, .top = 2.05f}, {.along = 9.6f, .width = 0.9f, .bottom = 2.0f, .top = 2.3f}}, b.height, 55);
    wall("Wall East", {7, 5}, {7, -5}, {{.along = 5 - b.gardenDoor.z, .width = 0.95f, .top = 2.05f}}, b.height, 56);
    // The stairwell is open to the room below the ceiling; above it, the house's floor boxes it in.
    kit::Add(s, *r, {.name = "Stairwell Bulkhead", .at = {-6.3f, 2.9f, -2.7f}, .size = {1.4f, 0.6f, 0.14f}, .material = blocks,
                     .solid = kit::Solid::Bounds, .seed = 57});
    kit::Add(s, *r, {.name = "Stairwell Bulkhead Side", .at = {-5.6f, 2.9f, -3.85f}, .size = {0.14f, 0.6f, 2.44f}, .material = blocks,
                     .solid = kit::Solid::Bounds, .seed = 58});
    // The storage room behind a wall of blocks, with a wide opening.
    wall("Wall Storage", {-7, 1}, {-2, 1}, {{.along = 3.6f, .width = 1.3f, .top = 2.1f}}, b.height, 59);
    wall("Wall Storage East", {-2, 1}, {-2, 5}, {}, b.height, 60);

    // Floors of cracked slab, ceilings of the house's dusty joists, each patch its own seed.
    const kit::Material slab{.color = kSlab, .surface = Surface::Concrete, .grime = 0.8f};
    const kit::Material joists{.color = kJoists, .surface = Surface::Wood, .scale = 0.5f, .grime = 0.9f};
    uint32_t patch = 61;
    auto slabs = [&](const char* name, float x0, float z0, float x1, float z1, float height) {
        Object& room = s.Create(name, r);
        const Vec3 c{(x0 + x1) / 2, 0, (z0 + z1) / 2};
        const Vec3 size{x1 - x0, 0.2f, z1 - z0};
        kit::Add(s, room, {.name = "Floor", .at = {c.x, -0.1f, c.z}, .size = size, .material = slab, .solid = kit::Solid::Bounds, .seed = patch++});
        kit::Add(s, room, {.name = "Ceiling", .at = {c.x, height + 0.1f, c.z}, .size = size, .material = joists, .solid = kit::Solid::Bounds,
                           .seed = patch++});
    };
    slabs("Stairwell", -7, -5, -5.6f, -2.7f, tall);
    slabs("Foot Of Stairs", -7, -2.7f, -5.6f, 1, b.height);
    slabs("Middle", -5.6f, -5, 2, 1, b.height);
    slabs("Storage", -7, 1, -2, 5, b.height);
    slabs("Boiler Corner", 2, -5, 7, 1, b.height);
    slabs("Play Corner", -2, 1, 7, 5, b.height);

    // The stairs: a landing at the door and three deep steps of bare wood down to the floor. Feet
    // find an even slope under the treads, so nobody catches a toe on the way down in the dark.
    const Color tread{0.33f, 0.24f, 0.16f, 1};
    kit::Add(s, r, {.name = "Landing", .at = {-6.3f, 0.4f, -4.6f}, .size = {1.4f, 0.8f, 0.8f}, .material = {tread, Surface::Wood}, .solid = kit::Solid::Bounds});
    for (int k = 1; k <= 3; ++k) {
        const float top = 0.8f - 0.2f * static_cast<float>(k);
        const float z = -4.2f + 0.4f * (static_cast<float>(k) - 0.5f);
        kit::Add(s, r, {.name = "Step " + std::to_string(k), .at = {-6.3f, top / 2, z}, .size = {1.4f, top, 0.4f}, .material = {Shade(tread, 1.0f - 0.04f * k), Surface::Wood}});
    }
    {
        const float rise = 0.8f, run = 1.2f, thick = 0.1f;
        const float angle = std::atan2(rise, run);
        const Vec3 normal{0, std::cos(angle), std::sin(angle)};
        Object& ramp = s.Create("Stair Slope", r);
        ramp.SetLocalPosition(Vec3(-6.3f, rise / 2, -4.2f + run / 2) - normal * (thick / 2));
        ramp.SetLocalRotation(EulerDeg(angle * kRad2Deg, 0, 0));
        // Its ends run on into the landing and under the floor, so no edge of it catches a foot.
        ramp.SetLocalScale({1.4f, thick, 1.8f * std::hypot(rise, run)});
        ramp.AddComponent<BoxCollider>();
    }
    kit::Add(s, r, {.name = "Handrail", .at = {-5.7f, 1.5f, -3.9f}, .size = {0.05f, 0.05f, 1.3f}, .material = {{0.2f, 0.15f, 0.1f, 1}, Surface::Wood}, .solid = kit::Solid::Bounds})
        .SetLocalRotation(EulerDeg(-30, 0, 0));

    // Joists under the house and the pipes that run along them.
    for (float x = -5.0f; x < 7.0f; x += 1.2f)
        kit::Add(s, r, {.name = "Joist", .at = {x, b.height - 0.08f, 0}, .size = {0.1f, 0.16f, 10}, .material = {kJoists, Surface::Wood}});
    Pipe(s, r, "Water Main", {-6.8f, 2.28f, -1.5f}, {6.8f, 2.28f, -1.5f});
    Pipe(s, r, "Heating Flow", {-5.4f, 2.2f, -1.7f}, {6.6f, 2.2f, -1.7f}, 0.03f, kIron);
    Pipe(s, r, "Heating Return", {6.6f, 2.2f, -4.8f}, {6.6f, 2.2f, 4.8f}, 0.03f, kIron);
    Pipe(s, r, "Drain", {-1.0f, 2.32f, -4.8f}, {-1.0f, 2.32f, 4.8f}, 0.06f, {0.15f, 0.15f, 0.15f, 1});
    Pipe(s, r, "Drain Down", {-1.0f, 0.1f, -4.8f}, {-1.0f, 2.3f, -4.8f}, 0.06f, {0.15f, 0.15f, 0.15f, 1});

    // The middle: a steel post holding up the house, a washing machine, a line of old washing.
    kit::Add(s, r, {.name = "Post", .at = {0.5f, b.height / 2, -0.5f}, .size = {0.14f, b.height, 0.14f}, .material = {{0.3f, 0.12f, 0.08f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
    kit::Add(s, r, {.name = "Washing Machine", .at = {-4.9f, 0.42f, -4.6f}, .size = {0.6f, 0.85f, 0.6f}, .material = {{0.75f, 0.75f, 0.72f, 1}}, .solid = kit::Solid::Bounds});
    kit::Add(s, r, {.name = "Porthole", .at = {-4.9f, 0.5f, -4.29f}, .size = {0.36f, 0.36f, 0.02f}, .material = {{0.08f, 0.1f, 0.12f, 1}, Surface::Metal}});
    Pipe(s, r, "Washing Line", {-4.5f, 1.95f, 0.2f}, {1.8f, 1.95f, 0.2f}, 0.005f, {0.7f, 0.7f, 0.65f, 1});
    for (float x : {-3.9f, -3.1f, -1.6f})
        kit::Add(s, r, {.name = "Sheet", .at = {x, 1.55f, 0.2f}, .size = {0.6f, 0.8f, 0.01f}, .material = {{0.62f, 0.6f, 0.55f, 1}, Surface::Fabric}});

    // The boiler corner: the boiler, the hot-water tank, their pipes, a workbench with tools.
    Object& boiler = kit::Add(s, r, {.name = "Boiler", .at = {5.9f, 0.8f, -4.45f}, .size = {1.0f, 1.6f, 0.8f}, .material = {{0.5f, 0.48f, 0.42f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
    kit::Add(s, boiler, {.name = "Burner Window", .at = {-0.2f, -0.2f, 0.51f}, .size = {0.12f, 0.06f, 0.01f}, .material = {{0.6f, 0.25f, 0.05f, 1}}})
        .Get<MeshRenderer>()->emission = {1.0f, 0.45f, 0.1f, 1};
    boiler.Find("Burner Window")->Get<MeshRenderer>()->emissionStrength = 1.5f;
    kit::PointLight(s, r, {.name = "Burner Glow", .at = {5.7f, 0.55f, -3.9f}, .intensity = 0.3f, .range = 2.2f, .color = {1.0f, 0.45f, 0.15f, 1}});
    Object& tank = kit::Add(s, r, {.name = "Hot Water Tank", .at = {4.5f, 0.85f, -4.5f}, .size = {0.7f, 1.7f, 0.7f}, .material = {{0.55f, 0.3f, 0.18f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
    tank.Get<MeshRenderer>()->mesh = MeshKind::Cylinder;
    Pipe(s, r, "Flue", {5.9f, 1.6f, -4.45f}, {5.9f, 2.5f, -4.45f}, 0.09f, kIron);
    Pipe(s, r, "Tank Feed", {4.5f, 1.7f, -4.5f}, {4.5f, 2.28f, -4.5f});
    Pipe(s, r, "Boiler Flow", {5.6f, 1.6f, -4.2f}, {5.6f, 2.2f, -4.2f}, 0.03f, kIron);
    Table(s, r, "Workbench", {3.2f, 0, -4.55f}, 180, {1.6f, 0.9f, 0.6f}, {0.32f, 0.24f, 0.15f, 1});
    kit::Add(s, r, {.name = "Pegboard", .at = {3.2f, 1.45f, -4.92f}, .size = {1.5f, 0.8f, 0.02f}, .material = {{0.45f, 0.38f, 0.28f, 1}}});
    kit::Add(s, r, {.name = "Vice", .at = {2.6f, 0.96f, -4.5f}, .size = {0.16f, 0.12f, 0.2f}, .material = {kIron, Surface::Metal}, .solid = kit::Solid::Bounds});
    kit::Add(s, r, {.name = "Oil Stain", .at = {4.0f, 0.003f, -3.2f}, .size = {1.1f, 0.005f, 0.7f}, .material = {{0.1f, 0.09f, 0.08f, 1}, Surface::Stains}});
    kit::Add(s, r, {.name = "Damp", .at = {6.93f, 0.5f, -1.8f}, .size = {0.02f, 1.0f, 1.6f}, .material = {{0.2f, 0.22f, 0.18f, 1}, Surface::Stains}});
    kit::Add(s, r, {.name = "Garden Steps Sill", .at = {b.gardenDoor.x + 0.15f, 0.05f, b.gardenDoor.z}, .size = {0.3f, 0.1f, 1.1f}, .material = {kBlock, Surface::Concrete}, .solid = kit::Solid::Bounds});

    // The storage room: shelving along the walls, boxes, paint tins, a covered armchair, a bike.
    Shelving(s, r, "Shelving West", {-6.7f, 0, 3.0f}, 90, 2.2f);
    Shelving(s, r, "Shelving North", {-4.2f, 0, 4.7f}, 0, 1.8f);
    BasementBoxes(s, r, "Box Stack A", {-6.5f, 0, 1.5f}, 3, 0.3f);
    BasementBoxes(s, r, "Box Stack B", {-6.4f, 0, 4.45f}, 2, 1.9f);
    BasementBoxes(s, r, "Box Stack C", {-2.35f, 0, 4.6f}, 1, 3.1f);
    for (int i = 0; i < 4; ++i) {
        Object& tin = kit::Add(s, r, {.name = "Paint Tin", .at = {-4.6f + 0.22f * i, 1.05f, 4.7f}, .size = {0.17f, 0.19f, 0.17f}, .material = {Color{0.5f + 0.1f * i, 0.45f, 0.35f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
        tin.Get<MeshRenderer>()->mesh = MeshKind::Cylinder;
    }
    Sofa(s, r, "Armchair Under Sheet", {-4.6f, 0, 2.1f}, 180, 1.0f, {0.55f, 0.54f, 0.5f, 1});
    kit::Add(s, r, {.name = "Bike Frame", .at = {-2.35f, 0.6f, 2.4f}, .size = {0.04f, 0.5f, 1.0f}, .material = {{0.3f, 0.05f, 0.05f, 1}, Surface::Metal}});
    for (float z : {1.95f, 2.85f}) {
        Object& wheel = kit::Add(s, r, {.name = "Bike Wheel", .at = {-2.35f, 0.35f, z}, .size = {0.66f, 0.03f, 0.66f}, .material = {kIron, Surface::Metal}});
        wheel.Get<MeshRenderer>()->mesh = MeshKind::Cylinder;
        wheel.SetLocalRotation(EulerDeg(0, 0, 90));
    }

    // The play corner: a rug, a little table and chairs, a toy chest, children's drawings.
    kit::Add(s, r, {.name = "Play Rug", .at = {4.0f, 0.006f, 3.0f}, .size = {3.0f, 0.01f, 2.2f}, .material = {{0.22f, 0.3f, 0.42f, 1}, Surface::Fabric}});
    kit::Add(s, r, {.name = "Rug Border", .at = {4.0f, 0.005f, 3.0f}, .size = {3.2f, 0.01f, 2.4f}, .material = {{0.5f, 0.42f, 0.2f, 1}, Surface::Fabric}});
    Table(s, r, "Little Table", {3.0f, 0, 3.6f}, 0, {0.7f, 0.5f, 0.5f}, {0.7f, 0.55f, 0.3f, 1});
    Chair(s, r, "Little Chair", {3.0f, 0, 4.15f}, 180, {0.35f, 0.5f, 0.7f, 1});
    Cabinet(s, r, "Toy Chest", {5.2f, 0, 4.65f}, 180, {1.0f, 0.5f, 0.5f}, {0.5f, 0.18f, 0.15f, 1});
    const Color crayon[] = {{0.7f, 0.2f, 0.15f, 1}, {0.25f, 0.45f, 0.7f, 1}, {0.85f, 0.75f, 0.3f, 1}};
    for (int i = 0; i < 3; ++i)
        kit::Add(s, r, {.name = "Drawing", .at = {2.6f + 0.55f * i, 1.35f + 0.07f * (i % 2), 4.92f}, .size = {0.4f, 0.3f, 0.01f}, .material = {Shade(crayon[i], 0.6f)}});
    kit::Add(s, r, {.name = "Crayon Scrawl", .at = {1.3f, 0.45f, 4.925f}, .size = {0.9f, 0.3f, 0.005f}, .material = {{0.45f, 0.1f, 0.1f, 1}, Surface::Stains}});

    // A slit window high in the north wall: a little grey night from the garden.
    kit::Window(s, *r, {.at = {2.6f, 2.0f, 5}, .name = "Basement Window"},
                {.width = 0.9f, .height = 0.3f, .sillHeight = 0, .curtains = kit::Curtains::None, .seed = 21});
    kit::PointLight(s, r, {.name = "Window Night", .at = {2.6f, 2.0f, 4.4f}, .intensity = 0.1f, .range = 3.0f, .color = {0.5f, 0.58f, 0.9f, 1}});
    return b;
}

}  // namespace ll
