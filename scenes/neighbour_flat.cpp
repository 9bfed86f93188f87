#include "scenes/neighbour_flat.h"

#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/chapters/flicker.h"
#include "scenes/prefabs/ambience_bed.h"
#include "scenes/prefabs/flat_dressing.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/kit_bathroom.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/kit_storage.h"
#include "scenes/prefabs/world_props.h"

namespace ll {

using namespace kit;

namespace {

const Color kPlaster{0.46f, 0.43f, 0.38f, 1};
}  // namespace

NeighbourFlat BuildNeighbourFlatRooms(Scene& s) {
    NeighbourFlat flat;
    Object& root = s.Create("Flat");
    flat.root = &root;
    Object* r = &root;

    WallStyle wall;
    wall.colour = kPlaster;

    // Outer walls and the front door opening.
    WallX(s, r, "Wall South", -5, -6, 4, {{0, 1.0f, 2.1f}}, wall);
    // The street side: the living room's two windows and the kitchen's.
    const WallWindow living{.along = -3.5f, .width = 1.6f, .bottom = 0.95f, .top = 2.05f, .seed = 3};
    const WallWindow corner{.along = -0.3f, .width = 1.0f, .bottom = 0.95f, .top = 2.05f, .curtains = kit::Curtains::None,
                            .seed = 5};
    const WallWindow kitchen{.along = 3.4f, .width = 1.2f, .bottom = 1.15f, .top = 2.05f, .seed = 8};
    WallX(s, r, "Wall North", 5, -6, 6,
          {{living.along, living.width, living.top}, {corner.along, corner.width, corner.top},
           {kitchen.along, kitchen.width, kitchen.top}},
          wall);
    WallZ(s, r, "Wall West", -6, -5, 5, {}, wall);
    WallZ(s, r, "Wall East", 6, -1, 5, {}, wall);
    WallZ(s, r, "Wall Bath East", 4, -5, -1, {}, wall);
    // Inside: the hallway opens to the living room; the kitchen through a wide doorway; the
    // bedroom and the bathroom off the hallway.
    WallX(s, r, "Wall Middle", -1, -6, 6, {{0, 1.6f, 2.3f}}, wall);
    WallZ(s, r, "Wall Kitchen", 1, -1, 5, {{1.5f, 1.4f, 2.2f}}, wall);
    WallZ(s, r, "Wall Bedroom", -1, -5, -1, {{-3, 0.9f, 2.05f}}, wall);
    WallZ(s, r, "Wall Bathroom", 1, -5, -1, {{-3.5f, 0.95f, 2.05f}}, wall);

    RoomStyle wood;
    RoomStyle tiles;
    tiles.floor = {0.34f, 0.36f, 0.36f, 1};
    tiles.floorSurface = Surface::Tiles;
    RoomSlabs(s, r, "Hallway", -1, -5, 1, -1, wood);
    RoomSlabs(s, r, "Living Room", -6, -1, 1, 5, wood);
    RoomSlabs(s, r, "Kitchen", 1, -1, 6, 5, tiles);
    RoomSlabs(s, r, "Bedroom", -6, -5, -1, -1, wood);
    RoomSlabs(s, r, "Bathroom", 1, -5, 4, -1, tiles);
    WearSurfaces(root, 2);

    // Living room: the sofa facing the television, a low table, a shelf, a rug, two windows.
    const Color fabric{0.32f, 0.22f, 0.2f, 1};
    kit::Sofa(s, r, {.at = {-3.5f, 0, 3.9f}}, {.detail = kit::Detail::Lean, .cloth = {.color = fabric, .surface = Surface::Fabric, .scale = 3}});
    kit::Table(s, r, {.at = {-3.5f, 0, 2.3f}, .name = "Coffee Table"}, {.size = {1.1f, 0.6f}, .height = 0.42f, .wood = kit::palette::kDarkWood});
    // The stand faces the sofa; what stands on it is laid out towards its front (-Z of the stand).
    Object& tvStand = kit::Sideboard(s, r, {.at = {-3.5f, 0, -0.7f}, .yaw = 180, .name = "TV Stand"},
                                     {.size = {1.6f, 0.5f, 0.45f}, .doors = 0, .shelved = kit::Shelved::Media,
                                      .wood = {.color = {0.16f, 0.14f, 0.13f, 1}, .surface = Surface::Wood},
                                      .handles = kit::palette::kDarkMetal});
    // The television, left on: a black bezel on its foot round a screen giving off a faint blue.
    const kit::Material bezel{.color = {0.04f, 0.04f, 0.05f, 1}, .surface = Surface::Plastic, .scale = 4};
    kit::Add(s, tvStand, {.name = "TV Foot", .at = {0, 0.515f, 0}, .size = {0.38f, 0.03f, 0.22f}, .round = 0.008f, .material = bezel});
    kit::Add(s, tvStand, {.name = "TV Neck", .at = {0, 0.56f, 0.005f}, .size = {0.07f, 0.07f, 0.04f}, .material = bezel});
    kit::Add(s, tvStand, {.name = "Television", .at = {0, 0.87f, 0}, .size = {1.1f, 0.62f, 0.05f}, .round = 0.008f, .material = bezel,
                          .solid = kit::Solid::Bounds});
    kit::Add(s, tvStand, {.name = "Screen", .at = {0, 0.88f, -0.026f}, .size = {1.03f, 0.56f, 0.004f},
                          .material = {.color = {0.02f, 0.025f, 0.04f, 1}, .surface = Surface::Plastic, .scale = 2, .glowColor = {0.16f, 0.22f, 0.45f, 1}, .glow = 0.12f},
                          .shadow = kit::Shadow::None});
    // The shelf stands clear of the blood smeared low on the wall by the corner (z 0 to 0.8) and of
    // the picture that hangs at z 2.6: a smear half behind its side read as a box in the wall.
    kit::Bookshelf(s, r, {.at = {-5.75f, 0, 1.55f}, .yaw = -90, .name = "Shelf"},
                   {.size = {1.4f, 1.9f, 0.36f}, .books = kit::Books::Sparse, .wood = kit::palette::kDarkWood, .seed = 6});
    kit::Add(s, r, {.name = "Rug", .at = {-3.5f, 0.005f, 2.3f}, .size = {2.6f, 0.01f, 1.8f}, .material = {{0.3f, 0.1f, 0.09f, 1}, Surface::Fabric}});
    WindowInWallX(s, r, "Window Living", 5, living, wall);
    WindowInWallX(s, r, "Window Corner", 5, corner, wall);
    kit::Picture(s, r, {.at = {-5.93f, 1.6f, 3.6f}, .yaw = -90}, {.sky = {0.25f, 0.28f, 0.2f, 1}, .land = {0.17f, 0.21f, 0.12f, 1}});
    CeilingLamp(s, r, "Living Lamp", {-3.5f, 2.45f, 2.0f}, 1.5f, 7.5f);
    kit::PointLight(s, r, {.name = "TV Glow", .at = {-3.5f, 1.0f, -0.2f}, .intensity = 0.25f, .range = 3, .color = {0.4f, 0.5f, 0.9f, 1}});

    // Kitchen: the counter along the east wall, the fridge, a table with two chairs.
    // Backs against the east wall's face (x 5.93), not in it.
    kit::Counter(s, r, {.at = {5.62f, 0, 2.2f}, .yaw = 90, .name = "Counter"},
                 {.length = 3.6f, .top = {.color = {0.2f, 0.2f, 0.21f, 1}, .surface = Surface::Concrete, .scale = 2},
                  .doors = {.color = {0.55f, 0.52f, 0.47f, 1}, .surface = Surface::Plaster, .scale = 2, .grime = 0.6f}});
    kit::Fridge(s, r, {.at = {5.61f, 0, -0.55f}, .yaw = 90}, {.size = {0.68f, 1.8f, 0.64f}, .seed = 5});
    Table(s, r, "Kitchen Table", {3.0f, 0, 2.6f}, 0, {1.2f, 0.76f, 0.8f}, kit::palette::kDarkWood.color);
    Chair(s, r, "Chair North", {3.0f, 0, 3.35f}, 180, kit::palette::kDarkWood.color);
    WindowInWallX(s, r, "Window Kitchen", 5, kitchen, wall);
    CeilingLamp(s, r, "Kitchen Lamp", {3.2f, 2.45f, 2.2f}, 1.25f, 6.5f, {0.85f, 0.9f, 1.0f, 1});

    // Bedroom: the bed against the west wall, a wardrobe, a night stand with a small red lamp.
    kit::Bed(s, r, {.at = {-4.9f, 0, -3.2f}, .yaw = -90},
             {.detail = kit::Detail::Lean, .sheets = {.color = {0.42f, 0.4f, 0.45f, 1}, .surface = Surface::Fabric, .scale = 3}});
    kit::Wardrobe(s, r, {.at = {-2.3f, 0, -4.62f}, .yaw = 180}, {.size = {1.3f, 2.0f, 0.55f}, .wood = kit::palette::kDarkWood});
    kit::Sideboard(s, r, {.at = {-5.6f, 0, -1.6f}, .yaw = -90, .name = "Night Stand"},
                   {.size = {0.45f, 0.5f, 0.4f}, .drawers = 1, .doors = 1, .wood = kit::palette::kDarkWood});
    kit::Lamp(s, r, {.at = {-5.6f, 0.5f, -1.6f}, .yaw = 120, .name = "Bedside Lamp"},
              {.light = {1.0f, 0.35f, 0.25f, 1}, .intensity = 0.5f, .range = 3.5f, .cordDrop = 0.5f,
               .shade = {.color = {0.6f, 0.16f, 0.12f, 1}, .surface = Surface::Fabric, .scale = 4}});

    // Bathroom: the tub, the toilet, a basin, and a tube light that fails.
    kit::Bath(s, root, {.at = {3.55f, 0, -3.0f}, .yaw = 90, .name = "Bathtub"}, {.length = 1.6f});
    kit::Toilet(s, root, {.at = {1.45f, 0, -4.6f}, .yaw = 180, .name = "Toilet"}, {.lid = kit::Lid::Up});
    kit::Sink(s, root, {.at = {2.4f, 0, -1.3f}, .name = "Basin"});
    Flicker& tube = kit::FlickerLamp(s, r, {.name = "Bathroom Tube", .at = {2.5f, 2.5f, -3.0f}, .intensity = 0.8f});
    FittingFor(s, r, tube.Obj(), {.at = {2.5f, 2.7f, -3.0f}, .yaw = 90, .name = "Bathroom Tube Fitting"}, kit::LampKind::Tube);

    // Hallway: coat hooks, a shoe rack, a bare bulb.
    kit::ShoeRack(s, r, {.at = {0.72f, 0, -4.3f}, .yaw = 90}, {.size = {0.8f, 0.45f, 0.3f}, .wood = kit::palette::kDarkWood, .seed = 4});
    CeilingLamp(s, r, "Hallway Bulb", {0, 2.45f, -3.2f}, 0.9f, 5.0f);

    flat.frontDoor = {0, 0, -5};
    flat.playerStart = {0, 0.05f, -4.3f};
    flat.neighbourEntry = {-0.4f, 0, -2.2f};
    flat.neighbourSpot = {-0.4f, 0, 4.1f};
    kit::AmbienceBed(s, AmbienceKind::OldFlat, 2);
    return flat;
}

}  // namespace ll
