// The office floor at night, as chapter 13 finds it. Coordinates: x east, z north, floor at y 0;
// the lobby and the way out at the south-west, the open plan in the middle, the rooms along the
// north wall and the washroom on the west side.
#include "scenes/office.h"

#include <string>

#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/ambience_bed.h"
#include "scenes/prefabs/flat_dressing.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/kit_bathroom.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_parts.h"

namespace ll {

using namespace kit;

namespace {

const Color kOfficeWall{0.5f, 0.5f, 0.47f, 1};
const Color kCarpet{0.2f, 0.22f, 0.24f, 1};
const Color kDeskTop{0.55f, 0.5f, 0.42f, 1};
const Color kPartition{0.3f, 0.33f, 0.36f, 1};
const Color kMetal{0.35f, 0.36f, 0.38f, 1};
const Color kScreenOff{0.04f, 0.045f, 0.05f, 1};

Object& Glow(Object& o, Color c, float strength) {
    if (auto* r = o.Get<MeshRenderer>()) {
        r->emission = c;
        r->emissionStrength = strength;
    }
    return o;
}

// A desk with its monitor (dark), keyboard and chair; the monitor's face is `screen` in front.
void Desk(Scene& s, Object* r, const std::string& name, Vec3 at, float yaw) {
    Object& d = s.Create(name, r);
    d.SetLocalPosition(at);
    d.SetLocalRotation(EulerDeg(0, yaw, 0));
    kit::Add(s, d, {.name = "Top", .at = {0, 0.73f, 0}, .size = {1.4f, 0.04f, 0.7f}, .material = {kDeskTop, Surface::Wood}, .solid = kit::Solid::Bounds});
    kit::Add(s, d, {.name = "Leg L", .at = {-0.66f, 0.36f, 0}, .size = {0.04f, 0.72f, 0.66f}, .material = {kMetal, Surface::Metal}, .solid = kit::Solid::Bounds});
    kit::Add(s, d, {.name = "Leg R", .at = {0.66f, 0.36f, 0}, .size = {0.04f, 0.72f, 0.66f}, .material = {kMetal, Surface::Metal}, .solid = kit::Solid::Bounds});
    kit::Add(s, d, {.name = "Monitor", .at = {0, 1.0f, 0.18f}, .size = {0.55f, 0.34f, 0.03f}, .material = {{0.08f, 0.08f, 0.09f, 1}, Surface::Plastic}});
    kit::Add(s, d, {.name = "Monitor Face", .at = {0, 1.0f, 0.163f}, .size = {0.5f, 0.29f, 0.005f}, .material = {kScreenOff, Surface::Glass}});
    kit::Add(s, d, {.name = "Stand", .at = {0, 0.8f, 0.2f}, .size = {0.06f, 0.14f, 0.06f}, .material = {{0.08f, 0.08f, 0.09f, 1}, Surface::Plastic}});
    kit::Add(s, d, {.name = "Keyboard", .at = {0, 0.76f, -0.1f}, .size = {0.45f, 0.02f, 0.15f}, .material = {{0.12f, 0.12f, 0.13f, 1}, Surface::Plastic}});
    Chair(s, &d, "Chair", {0.1f, 0, -0.65f}, 0, {0.15f, 0.15f, 0.17f, 1});
}

// A partition panel: cloth stretched in a thin grey metal frame (a capped top rail, a post at each
// end) on a dark kick strip; `along` is its length along X, or along Z when `alongZ`.
void Partition(Scene& s, Object& c, const char* name, Vec3 centre, float along, float height, bool alongZ) {
    const float t = 0.06f;
    const auto sized = [alongZ](float l, float h, float d) { return alongZ ? Vec3(d, h, l) : Vec3(l, h, d); };
    const auto at = [&](float u, float y) { return centre + (alongZ ? Vec3(0, y, u) : Vec3(u, y, 0)); };
    const kit::Material frame{.color = {0.42f, 0.43f, 0.45f, 1}, .surface = Surface::Metal, .scale = 4};
    kit::Add(s, c, {.name = name, .at = at(0, height * 0.5f), .size = sized(along, height, t), .material = {kPartition, Surface::Fabric, 3},
                    .solid = kit::Solid::Bounds});
    kit::Add(s, c, {.name = "Top Rail", .at = at(0, height - 0.012f), .size = sized(along + 0.01f, 0.03f, t + 0.012f), .round = 0.008f,
                    .material = frame});
    for (float end : {-1.0f, 1.0f})
        kit::Add(s, c, {.name = "Post", .at = at(end * (along * 0.5f - 0.015f), height * 0.5f), .size = sized(0.035f, height - 0.02f, t + 0.01f),
                        .material = frame});
    kit::Add(s, c, {.name = "Kick Strip", .at = at(0, 0.045f), .size = sized(along - 0.07f, 0.09f, t + 0.006f),
                    .material = {{0.1f, 0.1f, 0.11f, 1}, Surface::Plastic, 3}});
}

// A cubicle's partitions: a back panel behind the desk and a side panel on its left.
void Cubicle(Scene& s, Object* r, const std::string& name, Vec3 at, float yaw) {
    Object& c = s.Create(name, r);
    c.SetLocalPosition(at);
    c.SetLocalRotation(EulerDeg(0, yaw, 0));
    Partition(s, c, "Back", {0, 0, 0.45f}, 1.7f, 1.3f, false);
    Partition(s, c, "Side", {-0.85f, 0, -0.1f}, 1.2f, 1.3f, true);
    Desk(s, &c, name + " Desk", {0, 0, 0}, 0);
}

// A ceiling light panel: a dim glowing square and the weak light under it (most are off at
// night; the few left on are the office's only light besides the emergency signs).
void CeilingPanel(Scene& s, Object* r, const std::string& name, Vec3 at, bool on, float intensity = 0.5f) {
    Object& p = kit::Add(s, r, {.name = name, .at = {at.x, 2.78f, at.z}, .size = {1.2f, 0.03f, 0.6f}, .material = {{0.6f, 0.62f, 0.6f, 1}, Surface::Plastic}});
    if (!on) return;
    Glow(p, {0.75f, 0.85f, 0.95f, 1}, 0.6f);
    kit::PointLight(s, r, {.name = name + " Light", .at = {at.x, 2.5f, at.z}, .intensity = intensity, .range = 6.5f, .color = {0.7f, 0.8f, 0.95f, 1}});
}

// The green sign over a door that stays lit all night.
void ExitSign(Scene& s, Object* r, const std::string& name, Vec3 at, float yaw) {
    Object& sign = kit::Add(s, r, {.name = name, .at = at, .size = {0.4f, 0.16f, 0.03f}, .material = {{0.1f, 0.5f, 0.2f, 1}, Surface::Plastic}});
    sign.SetLocalRotation(EulerDeg(0, yaw, 0));
    Glow(sign, {0.2f, 1.0f, 0.35f, 1}, 1.6f);
    kit::PointLight(s, r, {.name = name + " Glow", .at = at + Vec3(0, -0.2f, 0), .intensity = 0.35f, .range = 3.5f, .color = {0.25f, 0.9f, 0.4f, 1}});
}

void Rooms(Scene& s, Object* r) {
    WallStyle wall;
    wall.colour = kOfficeWall;
    wall.surface = Surface::Plaster;
    wall.height = 2.8f;
    // The outer walls: x -9..9, z -7..7, the windows along the south and east.
    // The south wall's three windows onto the city's glow, each a kit window in its opening.
    WallX(s, r, "Wall South", -7, -9, 9, {{-3.0f, 2.4f, 2.25f}, {1.0f, 2.4f, 2.25f}, {5.0f, 2.4f, 2.25f}}, wall);
    for (float x : {-3.0f, 1.0f, 5.0f})
        WindowInWallX(s, r, "Window " + std::to_string(static_cast<int>(x)), -7,
                      {.along = x, .width = 2.4f, .bottom = 0.75f, .top = 2.25f, .outsidePlus = false, .curtains = Curtains::None,
                       .seed = static_cast<uint32_t>(30 + x)},
                      wall);
    WallX(s, r, "Wall North", 7, -9, 9, {}, wall);
    WallZ(s, r, "Wall West", -9, -7, 7, {}, wall);
    WallZ(s, r, "Wall East", 9, -7, 7, {}, wall);
    // The lobby (x -9..-5, z -7..-3) and the washroom (x -9..-5, z -3..3) off the floor's west side.
    WallZ(s, r, "Wall Lobby", -5, -7, -3, {{-5.0f, 1.0f, 2.2f}}, wall);
    WallX(s, r, "Wall Lobby North", -3, -9, -5, {}, wall);
    WallZ(s, r, "Wall Washroom", -5, -3, 3, {{0.0f, 0.9f, 2.1f}}, wall);
    // The rooms along the north (z 3..7): meeting room x -9..-3, project manager -3..1, chief
    // analyst 1..5, storage 5..9.
    WallX(s, r, "Wall Rooms", 3, -9, 9, {{-6.0f, 1.0f, 2.1f}, {-1.0f, 0.9f, 2.1f}, {3.0f, 0.9f, 2.1f}, {7.0f, 0.9f, 2.1f}},
          wall);
    WallZ(s, r, "Wall Meeting", -3, 3, 7, {}, wall);
    WallZ(s, r, "Wall Manager", 1, 3, 7, {}, wall);
    WallZ(s, r, "Wall Analyst", 5, 3, 7, {}, wall);

    RoomStyle carpet;
    carpet.floor = kCarpet;
    carpet.floorSurface = Surface::Fabric;
    carpet.ceiling = {0.55f, 0.55f, 0.53f, 1};
    carpet.height = 2.8f;
    RoomStyle tiles = carpet;
    tiles.floor = {0.42f, 0.43f, 0.42f, 1};
    tiles.floorSurface = Surface::Tiles;
    RoomStyle concrete = carpet;
    concrete.floor = {0.33f, 0.33f, 0.32f, 1};
    concrete.floorSurface = Surface::Concrete;
    RoomSlabs(s, r, "Open Plan", -5, -7, 9, 3, carpet);
    RoomSlabs(s, r, "Lobby", -9, -7, -5, -3, tiles);
    RoomSlabs(s, r, "Washroom", -9, -3, -5, 3, tiles);
    RoomSlabs(s, r, "Meeting Room", -9, 3, -3, 7, carpet);
    RoomSlabs(s, r, "Manager Office", -3, 3, 1, 7, carpet);
    RoomSlabs(s, r, "Analyst Office", 1, 3, 5, 7, carpet);
    RoomSlabs(s, r, "Storage Room", 5, 3, 9, 7, concrete);
}

void Furnish(Scene& s, Object* r, Office& office) {
    // The open plan: three rows of cubicles facing north, an aisle down the middle.
    int n = 0;
    for (float z : {-5.6f, -3.2f, -0.8f})
        for (float x : {-2.6f, -0.6f, 3.4f, 5.4f, 7.4f}) Cubicle(s, r, "Cubicle " + std::to_string(++n), {x, 0, z}, 0);
    // Monitors that will light up: one in each row.
    office.screens = {Vec3{-0.6f, 1.0f, -5.6f + 0.163f}, Vec3{5.4f, 1.0f, -3.2f + 0.163f}, Vec3{-2.6f, 1.0f, -0.8f + 0.163f}};
    office.screenYaw = {0, 0, 0};
    // Filing cabinets and a copier along the east wall, a water cooler by the washroom.
    for (int i = 0; i < 3; ++i)
        Cabinet(s, r, "Filing Cabinet " + std::to_string(i + 1), {8.65f, 0, -6.0f + 0.7f * static_cast<float>(i)}, -90,
                {0.6f, 1.3f, 0.55f}, kMetal, Surface::Metal);
    Cabinet(s, r, "Copier", {8.5f, 0, 1.8f}, -90, {1.0f, 1.1f, 0.7f}, {0.7f, 0.7f, 0.68f, 1}, Surface::Plastic);
    kit::Add(s, r, {.name = "Water Cooler", .at = {-4.6f, 0.6f, 2.2f}, .size = {0.35f, 1.2f, 0.35f}, .material = {{0.75f, 0.78f, 0.8f, 1}, Surface::Plastic}, .solid = kit::Solid::Bounds});
    // The moon through the south windows.
    for (float x : {-3.0f, 1.0f, 5.0f}) {
        kit::PointLight(s, r, {.name = "Moonlight " + std::to_string(static_cast<int>(x)), .at = {x, 1.6f, -6.2f}, .intensity = 0.2f, .range = 4.5f, .color = {0.5f, 0.6f, 1.0f, 1}});
    }

    // The lobby: a reception counter, a bench, the lifts.
    Cabinet(s, r, "Reception", {-7.2f, 0, -5.6f}, 90, {1.8f, 1.05f, 0.6f}, kDeskTop, Surface::Wood);
    for (float z : {-6.0f, -4.2f})
        kit::Add(s, r, {.name = "Lift Door", .at = {-8.93f, 1.05f, z}, .size = {0.02f, 2.1f, 1.0f}, .material = {{0.55f, 0.56f, 0.58f, 1}, Surface::Metal}});

    // The meeting room: the long table and its chairs, a screen on the wall.
    Table(s, r, "Meeting Table", {-6.0f, 0, 5.0f}, 90, {3.2f, 0.75f, 1.2f}, kDeskTop);
    for (int i = 0; i < 3; ++i) {
        const float x = -7.2f + 1.2f * static_cast<float>(i);
        Chair(s, r, "Meeting Chair N" + std::to_string(i), {x, 0, 5.9f}, 180, {0.15f, 0.15f, 0.17f, 1});
        Chair(s, r, "Meeting Chair S" + std::to_string(i), {x, 0, 4.1f}, 0, {0.15f, 0.15f, 0.17f, 1});
    }
    kit::Add(s, r, {.name = "Wall Screen", .at = {-6.0f, 1.5f, 6.92f}, .size = {1.8f, 1.0f, 0.03f}, .material = {kScreenOff, Surface::Glass}});
    // The project manager's office: a big desk, a cabinet, a plant.
    Desk(s, r, "Manager Desk", {-1.0f, 0, 5.6f}, 180);
    Cabinet(s, r, "Manager Cabinet", {-2.65f, 0, 5.5f}, 90, {1.2f, 1.8f, 0.45f}, kit::palette::kDarkWood.color);
    // The chief analyst's office: a desk and the shelf the key lies on.
    Desk(s, r, "Analyst Desk", {1.9f, 0, 4.7f}, 0);
    Cabinet(s, r, "Analyst Shelf", {3.6f, 0, 6.7f}, 0, {2.0f, 1.2f, 0.4f}, kit::palette::kDarkWood.color);
    // The storage room: racks of boxes, mops, a bucket, and whatever is kept here.
    for (int i = 0; i < 2; ++i) {
        const float x = 5.6f + 2.6f * static_cast<float>(i);
        Cabinet(s, r, "Rack " + std::to_string(i + 1), {x, 0, 5.0f}, i == 0 ? 90 : -90, {3.0f, 2.0f, 0.5f}, kMetal,
                Surface::Metal);
    }
    for (int i = 0; i < 4; ++i)
        kit::Add(s, r, {.name = "Box " + std::to_string(i), .at = {5.6f + 0.05f * static_cast<float>(i), 2.2f, 3.8f + 0.7f * static_cast<float>(i)}, .size = {0.4f, 0.35f, 0.5f}, .material = {{0.42f, 0.33f, 0.22f, 1}}, .solid = kit::Solid::Bounds});
    kit::Decal(s, *r, {.kind = Surface::BloodDrag, .at = {7.0f, 0, 4.6f}, .size = {0.6f, 2.2f}, .seed = 13,
                       .name = "Drag Marks"});
    // The washroom: basins and a mirror, two stalls.
    for (float z : {-2.2f, -1.2f})
        kit::Sink(s, r, {.at = {-8.695f, 0, z}, .yaw = -90, .name = "Basin"}, {.mirror = kit::Mirror::No});
    kit::Add(s, r, {.name = "Mirror", .at = {-8.93f, 1.55f, -1.7f}, .size = {0.02f, 0.8f, 1.8f}, .material = {{0.2f, 0.22f, 0.24f, 1}, Surface::Metal}});
    for (float z : {1.0f, 2.3f}) {
        kit::Add(s, r, {.name = "Stall Wall", .at = {-7.6f, 1.0f, z - 0.6f}, .size = {2.6f, 2.0f, 0.05f}, .material = {kPartition, Surface::Plastic}, .solid = kit::Solid::Bounds});
        kit::Toilet(s, r, {.at = {-8.58f, 0, z}, .yaw = -90, .name = "Toilet"}, {.lid = z > 2 ? kit::Lid::Down : kit::Lid::Up});
    }

    // The light: a few panels left on over the open plan, the exit signs, a lamp in the storage
    // room that does not come on until the door is opened.
    CeilingPanel(s, r, "Panel A", {-1.6f, 0, -4.4f}, true, 0.45f);
    CeilingPanel(s, r, "Panel B", {4.4f, 0, -2.0f}, false);
    CeilingPanel(s, r, "Panel C", {6.4f, 0, 0.6f}, true, 0.35f);
    CeilingPanel(s, r, "Panel D", {-1.6f, 0, 0.6f}, false);
    CeilingPanel(s, r, "Panel E", {1.4f, 0, -2.0f}, false);
    CeilingPanel(s, r, "Panel Lobby", {-7.0f, 0, -5.0f}, true, 0.4f);
    ExitSign(s, r, "Exit Sign", {-5.08f, 2.3f, -5.0f}, 90);
    ExitSign(s, r, "Exit Sign Rooms", {0.0f, 2.4f, 2.9f}, 0);
    kit::PointLight(s, r, {.name = "Analyst Desk Lamp", .at = {2.3f, 1.0f, 4.9f}, .intensity = 0.5f, .range = 3.5f});
    kit::PointLight(s, r, {.name = "Meeting Glow", .at = {-6.0f, 2.2f, 5.0f}, .intensity = 0.15f, .range = 5, .color = {0.5f, 0.6f, 0.9f, 1}});
    kit::PointLight(s, r, {.name = "Washroom Tube", .at = {-7.0f, 2.5f, -1.0f}, .intensity = 0.25f, .range = 5, .color = {0.75f, 0.9f, 0.85f, 1}});
}

}  // namespace

Office BuildOfficeRooms(Scene& s) {
    Office office;
    Object& root = s.Create("Office");
    office.root = &root;
    Rooms(s, &root);
    Furnish(s, &root, office);
    kit::AmbienceBed(s, AmbienceKind::EmptyFlat, 13);
    return office;
}

}  // namespace ll
