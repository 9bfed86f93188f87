#include "scenes/dark_flat.h"

#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/ambience_bed.h"
#include "scenes/prefabs/flat_dressing.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/kit_bathroom.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/kit_storage.h"

namespace ll {

using namespace kit;

namespace {

const Color kPaper{0.36f, 0.35f, 0.31f, 1};  // old wallpaper
const Color kTiles{0.45f, 0.5f, 0.5f, 1};

// A window and the little moonlight it lets in: enough to see the window, not the room. The
// curtains are half drawn; the street beyond is mostly dark.
void MoonWindow(Scene& s, Object* parent, const std::string& name, float z, const WallWindow& w, const WallStyle& style,
                Vec3 moonAt) {
    WindowInWallX(s, parent, name, z, w, style);
    kit::PointLight(s, parent, {.name = name + " Moonlight", .at = moonAt, .intensity = 0.12f, .range = 3.0f, .color = {0.5f, 0.6f, 1.0f, 1}});
}

}  // namespace

DarkFlat BuildDarkFlatRooms(Scene& s) {
    DarkFlat flat;
    Object& root = s.Create("Flat");
    flat.root = &root;
    Object* r = &root;

    WallStyle wall;
    wall.colour = kPaper;
    WallStyle tiled = wall;
    tiled.colour = kTiles;
    tiled.surface = Surface::Tiles;

    const WallWindow living{.along = -4.2f, .width = 1.4f, .bottom = 0.95f, .top = 2.05f, .outsidePlus = false,
                            .curtains = kit::Curtains::Drawn, .seed = 21};
    const WallWindow kitchen{.along = -4.3f, .width = 1.1f, .bottom = 1.15f, .top = 2.05f, .curtains = kit::Curtains::None,
                             .seed = 22};
    const WallWindow bedroom{.along = 1.0f, .width = 0.9f, .bottom = 1.0f, .top = 2.0f, .seed = 23};
    WallX(s, r, "Wall South", -6, -7, 5, {{0, 1.0f, 2.1f}, {living.along, living.width, living.top}}, wall);
    WallX(s, r, "Wall North", 4, -7, 5, {{0, 0.9f, 2.05f}, {kitchen.along, kitchen.width, kitchen.top}}, wall);
    WallZ(s, r, "Wall West", -7, -6, 4, {}, wall);
    WallZ(s, r, "Wall East", 5, -6, 4, {}, wall);
    WallZ(s, r, "Wall Hall West", -1, -6, 4, {{-3, 1.2f, 2.2f}, {2, 1.0f, 2.1f}}, wall);
    WallZ(s, r, "Wall Hall East", 1, -6, 4, {{-3.5f, 0.85f, 2.05f}, {1.5f, 0.9f, 2.05f}}, wall);
    WallX(s, r, "Wall Living Kitchen", 0, -7, -1, {{-5.5f, 1.0f, 2.1f}}, wall);
    WallX(s, r, "Wall Bath Study", -1, 1, 5, {}, tiled);
    // The bedroom beyond the hallway's end.
    WallZ(s, r, "Wall Bedroom West", -2.2f, 4, 8, {}, wall);
    WallZ(s, r, "Wall Bedroom East", 2.2f, 4, 8, {}, wall);
    WallX(s, r, "Wall Bedroom North", 8, -2.2f, 2.2f, {{bedroom.along, bedroom.width, bedroom.top}}, wall);

    RoomStyle wood;
    wood.floor = {0.24f, 0.2f, 0.16f, 1};
    RoomStyle tiles;
    tiles.floor = {0.3f, 0.32f, 0.32f, 1};
    tiles.floorSurface = Surface::Tiles;
    RoomSlabs(s, r, "Hallway", -1, -6, 1, 4, wood);
    RoomSlabs(s, r, "Living Room", -7, -6, -1, 0, wood);
    RoomSlabs(s, r, "Kitchen", -7, 0, -1, 4, tiles);
    RoomSlabs(s, r, "Bathroom", 1, -6, 5, -1, tiles);
    RoomSlabs(s, r, "Study", 1, -1, 5, 4, wood);
    RoomSlabs(s, r, "Bedroom", -2.2f, 4, 2.2f, 8, wood);
    WearSurfaces(root, 4);

    // Living room: old furniture under dust sheets, a sideboard, a standard lamp.
    const Color sheet{0.5f, 0.5f, 0.47f, 1};
    Sofa(s, r, "Sofa Under Sheet", {-4.2f, 0, -5.3f}, 0, 2.0f, sheet);
    Table(s, r, "Low Table", {-4.2f, 0, -3.9f}, 0, {1.0f, 0.4f, 0.6f}, kit::palette::kDarkWood.color);
    kit::Sideboard(s, r, {.at = {-6.7f, 0, -2.8f}, .yaw = -90, .name = "Sideboard"},
                   {.size = {1.8f, 0.8f, 0.45f}, .drawers = 1, .doors = 3, .wood = kit::palette::kDarkWood});
    kit::Add(s, r, {.name = "Rug", .at = {-4.2f, 0.005f, -3.6f}, .size = {2.4f, 0.01f, 1.7f}, .material = {{0.18f, 0.16f, 0.22f, 1}, Surface::Fabric}});
    MoonWindow(s, r, "Window Living", -6, living, wall, {-4.2f, 1.4f, -5.4f});

    // Kitchen: counters along the west wall, a small table, the fridge.
    // Two runs of three cupboards of 0.6 m, the same doors as every other flat's counter: each
    // worktop short enough to take only the lamps near it, as one of 3.6 m would take them all.
    const CounterDesc counter{.length = 1.8f, .top = {.color = {0.2f, 0.2f, 0.2f, 1}, .surface = Surface::Concrete, .scale = 2},
                              .doors = {.color = {0.5f, 0.48f, 0.42f, 1}, .surface = Surface::Plain, .grime = 0.7f}};
    kit::Counter(s, r, {.at = {-6.62f, 0, 1.1f}, .yaw = -90, .name = "Counter"}, counter);
    kit::Counter(s, r, {.at = {-6.62f, 0, 2.9f}, .yaw = -90, .name = "Counter"}, counter);
    kit::Fridge(s, r, {.at = {-2.0f, 0, 3.55f}}, {.size = {0.7f, 1.8f, 0.65f}, .seed = 11});
    Table(s, r, "Kitchen Table", {-4.3f, 0, 2.2f}, 0, {1.0f, 0.76f, 0.7f}, kit::palette::kDarkWood.color);
    Chair(s, r, "Kitchen Chair", {-4.3f, 0, 1.5f}, 0, kit::palette::kDarkWood.color);
    MoonWindow(s, r, "Window Kitchen", 4, kitchen, wall, {-4.3f, 1.5f, 3.4f});

    // Bathroom: tub, toilet, basin with a mirror.
    kit::Bath(s, root, {.at = {4.5f, 0, -4.2f}, .yaw = 90, .name = "Bathtub"}, {.length = 1.6f});
    kit::Toilet(s, root, {.at = {1.5f, 0, -5.6f}, .yaw = 180, .name = "Toilet"}, {.lid = kit::Lid::Down});
    kit::Sink(s, root, {.at = {2.9f, 0, -5.72f}, .yaw = 180, .name = "Basin"}, {.mirror = kit::Mirror::No});
    kit::Add(s, r, {.name = "Mirror", .at = {2.9f, 1.5f, -5.92f}, .size = {0.5f, 0.7f, 0.02f}, .material = {{0.18f, 0.2f, 0.22f, 1}, Surface::Metal}});

    // Study: a desk, shelves of boxes.
    Table(s, r, "Desk", {3.8f, 0, 3.4f}, 0, {1.4f, 0.76f, 0.7f}, kit::palette::kDarkWood.color);
    Chair(s, r, "Desk Chair", {3.8f, 0, 2.7f}, 0, kit::palette::kDarkWood.color);
    Cabinet(s, r, "Bookcase", {4.75f, 0, 0.6f}, -90, {1.6f, 2.0f, 0.4f}, kit::palette::kDarkWood.color);
    for (int i = 0; i < 3; ++i)
        kit::Add(s, r, {.name = "Box", .at = {2.0f + 0.6f * static_cast<float>(i), 0.2f + 0.05f * static_cast<float>(i % 2), -0.5f}, .size = {0.5f, 0.4f, 0.45f}, .material = {{0.42f, 0.33f, 0.22f, 1}}, .solid = kit::Solid::Bounds});

    // Bedroom: the bed, a wardrobe; nobody has slept here for a long time.
    Bed(s, r, "Bed", {0, 0, 6.8f}, 180, {0.35f, 0.3f, 0.32f, 1});
    Cabinet(s, r, "Bedroom Wardrobe", {-1.85f, 0, 5.3f}, 90, {1.2f, 2.0f, 0.55f}, kit::palette::kDarkWood.color);
    MoonWindow(s, r, "Window Bedroom", 8, bedroom, wall, {1.0f, 1.4f, 7.4f});

    // Hallway: a coat stand and a runner.
    kit::Add(s, r, {.name = "Runner", .at = {0, 0.005f, -1.0f}, .size = {0.9f, 0.01f, 8.0f}, .material = {{0.25f, 0.09f, 0.08f, 1}, Surface::Fabric}});
    kit::Add(s, r, {.name = "Coat Stand", .at = {-0.75f, 0.9f, -5.5f}, .size = {0.1f, 1.8f, 0.1f}, .material = kit::palette::kDarkWood, .solid = kit::Solid::Bounds});
    kit::AmbienceBed(s, AmbienceKind::EmptyFlat, 4);
    return flat;
}

}  // namespace ll
