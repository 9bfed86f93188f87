#include "scenes/men_house.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "game/npc/npc_dialogue.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/prefabs/npc_props.h"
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

const Color kPaper{0.30f, 0.27f, 0.22f, 1};     // brown wallpaper gone dark with smoke
const Color kConcrete{0.30f, 0.30f, 0.29f, 1};
const Color kTiles{0.42f, 0.46f, 0.44f, 1};

}  // namespace

MenHouse BuildMenHouseRooms(Scene& s) {
    MenHouse house;
    Object& root = s.Create("House");
    house.root = &root;
    Object* r = &root;

    WallStyle wall;
    wall.colour = kPaper;
    WallStyle tiled = wall;
    tiled.colour = kTiles;
    tiled.surface = Surface::Tiles;

    // Outer walls of the ground floor.
    WallX(s, r, "Wall North", 6, -7.5f, 5.5f, {{-1, 1.0f, 2.1f}}, wall);
    WallX(s, r, "Wall South West", -4, -7.5f, 0.5f, {{-1, 0.9f, 2.05f}}, wall);
    WallX(s, r, "Wall South East", -4, 0.5f, 3.5f, {}, tiled);
    const WallWindow living{.along = 3.5f, .width = 1.4f, .bottom = 0.9f, .top = 2.1f, .outsidePlus = false, .curtains = Curtains::Drawn, .seed = 17};
    WallZ(s, r, "Wall West", -7.5f, -4, 6, {{living.along, living.width, living.top}}, wall);
    WindowInWallZ(s, r, "Window Living", -7.5f, living, wall);
    WallZ(s, r, "Wall East Kitchen", 5.5f, 1, 6, {}, wall);
    WallZ(s, r, "Wall East Bathroom", 3.5f, -4, 1, {}, tiled);
    WallX(s, r, "Wall Kitchen South", 1, 3.5f, 5.5f, {}, wall);
    // The hall's sides: the living rooms' openings to the west, the kitchen's and the bathroom
    // door to the east.
    WallZ(s, r, "Wall Hall West", -2.5f, -4, 6, {{-3.1f, 1.4f, 2.2f}, {-0.5f, 1.2f, 2.2f}, {3.5f, 1.2f, 2.2f}}, wall);
    WallZ(s, r, "Wall Hall East", 0.5f, -4, 6, {{-1.5f, 0.9f, 2.05f}, {3.5f, 1.2f, 2.2f}}, wall);
    WallX(s, r, "Wall Living Rooms", 1, -7.5f, -2.5f, {{-5.5f, 1.2f, 2.2f}}, wall);
    WallX(s, r, "Wall Bath Kitchen", 1, 0.5f, 3.5f, {}, tiled);

    RoomStyle boards;
    boards.floor = {0.2f, 0.16f, 0.12f, 1};
    boards.ceiling = {0.32f, 0.3f, 0.27f, 1};
    RoomStyle tiles;
    tiles.floor = {0.26f, 0.28f, 0.27f, 1};
    tiles.floorSurface = Surface::Tiles;
    RoomSlabs(s, r, "Hall", -2.5f, -4, 0.5f, 6, boards);
    RoomSlabs(s, r, "Living Room", -7.5f, 1, -2.5f, 6, boards);
    RoomSlabs(s, r, "Back Room", -7.5f, -4, -2.5f, 1, boards);
    RoomSlabs(s, r, "Kitchen", 0.5f, 1, 5.5f, 6, tiles);
    RoomSlabs(s, r, "Bathroom", 0.5f, -4, 3.5f, 1, tiles);

    // The passage from the basement door to the basement, bare concrete.
    WallStyle well = wall;
    well.height = 2.7f;
    well.colour = kConcrete;
    well.surface = Surface::Concrete;
    Object& basement = s.Create("Basement", r);
    basement.SetLocalPosition({0, house.basementFloor, 0});
    house.basement = &basement;
    Object* b = &basement;
    WallZ(s, b, "Passage West", -1.7f, -8.2f, -4.0f, {}, well);
    WallZ(s, b, "Passage East", -0.3f, -8.2f, -4.0f, {}, well);
    RoomStyle passage;
    passage.floor = {0.2f, 0.2f, 0.19f, 1};
    passage.floorSurface = Surface::Concrete;
    passage.ceiling = {0.24f, 0.24f, 0.23f, 1};
    RoomSlabs(s, b, "Passage", -1.7f, -8.2f, -0.3f, -4.0f, passage);

    // The basement: one long room of bare concrete with a low ceiling.
    WallStyle bare = well;
    bare.height = 2.5f;
    WallX(s, b, "Basement North", -8.2f, -6, 3, {{-1.0f, 1.3f, 2.3f}}, bare);
    WallX(s, b, "Basement South", -15, -6, 3, {}, bare);
    WallZ(s, b, "Basement West", -6, -15, -8.2f, {}, bare);
    WallZ(s, b, "Basement East", 3, -15, -8.2f, {}, bare);
    RoomStyle cellar;
    cellar.floor = {0.2f, 0.2f, 0.19f, 1};
    cellar.floorSurface = Surface::Concrete;
    cellar.ceiling = {0.24f, 0.24f, 0.23f, 1};
    cellar.height = 2.5f;
    RoomSlabs(s, b, "Cellar", -6, -15, 3, -8.2f, cellar);

    // Living room: armchairs toward a dead television, heavy curtains.
    const Color leather{0.18f, 0.1f, 0.07f, 1};
    Sofa(s, r, "Sofa", {-5.0f, 0, 5.4f}, 180, 2.2f, leather);
    Table(s, r, "Coffee Table", {-5.0f, 0, 4.2f}, 0, {1.1f, 0.42f, 0.6f}, kit::palette::kDarkWood.color);
    Cabinet(s, r, "Television Stand", {-5.0f, 0, 1.35f}, 0, {1.4f, 0.55f, 0.45f}, kit::palette::kDarkWood.color);
    kit::Add(s, r, {.name = "Television", .at = {-5.0f, 0.85f, 1.4f}, .size = {0.9f, 0.6f, 0.35f}, .material = {{0.05f, 0.05f, 0.05f, 1}}, .solid = kit::Solid::Bounds});
    // Back room: a long table with chairs where the men eat.
    Table(s, r, "Long Table", {-5.0f, 0, -1.5f}, 90, {2.4f, 0.76f, 0.9f}, kit::palette::kDarkWood.color);
    for (float z : {-2.4f, -1.5f, -0.6f}) {
        Chair(s, r, "Chair W", {-5.8f, 0, z}, 90, kit::palette::kDarkWood.color);
        Chair(s, r, "Chair E", {-4.2f, 0, z}, -90, kit::palette::kDarkWood.color);
    }
    kit::Sideboard(s, r, {.at = {-7.18f, 0, -3.0f}, .yaw = -90, .name = "Dresser"},
                   {.size = {1.4f, 1.0f, 0.5f}, .drawers = 2, .doors = 2, .wood = kit::palette::kDarkWood});
    // Kitchen: counters on the north and east walls, a fridge, a small table. The counters' lengths
    // are whole cupboards of 0.6 m, so their doors are the same as every other flat's; the north
    // one starts past the fridge. Painted plain, as the house has no plaster elsewhere.
    const CounterDesc counter{.top = {.color = {0.3f, 0.29f, 0.27f, 1}, .surface = Surface::Concrete, .scale = 2, .grime = 0.8f},
                              .doors = {.color = {0.42f, 0.4f, 0.35f, 1}, .surface = Surface::Plain, .grime = 0.9f}};
    CounterDesc north = counter, east = counter;
    north.length = 3.0f;
    east.length = 2.4f;
    kit::Counter(s, r, {.at = {2.97f, 0, 5.61f}, .name = "Counter North"}, north);
    kit::Counter(s, r, {.at = {5.11f, 0, 3.2f}, .yaw = 90, .name = "Counter East"}, east);
    kit::Fridge(s, r, {.at = {1.1f, 0, 5.57f}},
                {.size = {0.7f, 1.8f, 0.65f}, .body = {.color = {0.6f, 0.6f, 0.55f, 1}, .surface = Surface::Ceramic, .grime = 0.9f}, .seed = 17});
    Table(s, r, "Kitchen Table", {2.8f, 0, 2.6f}, 0, {1.0f, 0.76f, 0.8f}, kit::palette::kDarkWood.color);
    // Bathroom: a tub along the south wall with its end at the east one, a toilet beside it, a basin
    // on the east wall; all stained (the walls' faces are 7 cm in from their lines).
    const kit::Material porcelain = {.color = {0.72f, 0.71f, 0.66f, 1}, .surface = Surface::Ceramic, .grime = 0.8f};
    kit::Bath(s, r, {.at = {2.62f, 0, -3.54f}, .yaw = 180, .name = "Bathtub"}, {.length = 1.6f, .body = porcelain});
    kit::Toilet(s, r, {.at = {1.1f, 0, -3.57f}, .yaw = 180, .name = "Toilet"}, {.lid = kit::Lid::Up, .body = porcelain});
    kit::Sink(s, r, {.at = {3.185f, 0, 0.2f}, .yaw = 90, .name = "Basin"}, {.body = porcelain});
    // Hall: a coat rack, a runner, old photographs.
    kit::Add(s, r, {.name = "Runner", .at = {-1.0f, 0.005f, 1.0f}, .size = {1.0f, 0.01f, 8.5f}, .material = {{0.22f, 0.07f, 0.06f, 1}, Surface::Fabric}});
    kit::Add(s, r, {.name = "Coat Rack", .at = {-2.2f, 0.9f, 5.5f}, .size = {0.12f, 1.8f, 0.12f}, .material = kit::palette::kDarkWood, .solid = kit::Solid::Bounds});
    for (float z : {0.8f, 1.8f, 4.6f})
        kit::Add(s, r, {.name = "Photograph", .at = {0.42f, 1.6f, z}, .size = {0.02f, 0.35f, 0.28f}, .material = {{0.12f, 0.1f, 0.08f, 1}}});

    // Basement: shelves of boxes, a work bench, a chair with ropes, drains in the floor.
    Object& shelf = Cabinet(s, b, "Shelf", {-5.6f, 0, -11.0f}, 90, {2.6f, 1.9f, 0.5f}, {0.3f, 0.28f, 0.25f, 1},
                            Surface::Metal);
    (void)shelf;
    for (int i = 0; i < 4; ++i)
        kit::Add(s, b, {.name = "Box", .at = {1.6f, 0.25f, -14.4f + 0.7f * static_cast<float>(i)}, .size = {0.6f, 0.5f, 0.55f}, .material = {{0.36f, 0.28f, 0.18f, 1}}, .solid = kit::Solid::Bounds});
    Table(s, b, "Work Bench", {-3.0f, 0, -14.5f}, 0, {1.8f, 0.9f, 0.7f}, {0.3f, 0.25f, 0.2f, 1});
    Chair(s, b, "Chair", {-4.6f, 0, -12.6f}, 30, kit::palette::kDarkWood.color);
    kit::Add(s, b, {.name = "Drain", .at = {-1.5f, 0.005f, -12.0f}, .size = {0.3f, 0.01f, 0.3f}, .material = {{0.05f, 0.05f, 0.05f, 1}, Surface::Metal}});
    kit::Add(s, b, {.name = "Old Stain", .at = {-2.2f, 0.006f, -12.4f}, .size = {1.6f, 0.01f, 1.1f}, .material = {{0.12f, 0.03f, 0.02f, 1}}});

    // Light: very little of it. A bulb over the hall, a lamp left on in the living room, the
    // kitchen's fridge light, one bare bulb in the basement.
    CeilingLamp(s, r, "Hall Bulb", {-1.0f, 2.5f, 1.5f}, 0.55f, 5.0f, {1.0f, 0.72f, 0.45f, 1});
    kit::PointLight(s, r, {.name = "Living Lamp", .at = {-6.8f, 1.2f, 5.4f}, .intensity = 0.45f, .range = 3.5f, .color = {1.0f, 0.65f, 0.4f, 1}});
    // Far enough out from the fridge's door that it lights the floor and the counters, not a hot
    // spot on the door.
    kit::PointLight(s, r, {.name = "Fridge Glow", .at = {1.1f, 1.0f, 4.6f}, .intensity = 0.2f, .range = 2.0f, .color = {0.75f, 0.85f, 1.0f, 1}});
    CeilingLamp(s, b, "Basement Bulb", {-2.0f, 2.3f, -11.5f}, 0.4f, 5.0f, {1.0f, 0.8f, 0.55f, 1});
    kit::AmbienceBed(s, AmbienceKind::EmptyFlat, 4);
    return house;
}

NPCDialogue& BuildMan(Scene& s, const std::string& name, Vec3 at, float yaw, std::vector<int> lines, Object* parent) {
    kit::PersonDesc p;
    p.name = name;
    p.position = at;
    p.yaw = yaw;
    p.skin = {0.66f, 0.55f, 0.48f, 1};
    p.top = {0.1f, 0.1f, 0.11f, 1};
    p.bottom = {0.07f, 0.07f, 0.08f, 1};
    p.hair = {0.05f, 0.04f, 0.04f, 1};
    p.height = 1.86f;
    p.look = PersonLook::Man;
    p.nameCode = 6;  // "M": none of them gives a name
    p.lines = std::move(lines);
    p.talkable = p.lines.empty() ? kit::Talkable::No : kit::Talkable::Yes;
    p.gaze = kit::Gaze::Ahead;
    p.walkSpeed = 1.7f;
    NPCDialogue& man = kit::Person(s, parent, p);
    if (auto* agent = man.Obj().Get<NavAgent>()) {
        agent->radius = 0.3f;
        agent->stoppingDistance = 0.5f;
        agent->acceleration = 6;
    }
    return man;
}

UIGroup& BuildScreenLayer(Scene& s, const std::string& name, Color colour, int sortOrder) {
    Object& root = s.Create(name);
    root.AddComponent<Canvas>().sortOrder = sortOrder;
    root.AddComponent<RectTransform>().Stretch();
    auto& group = root.AddComponent<UIGroup>();
    group.alpha = 0;
    group.interactable = group.blocksRaycasts = false;
    auto& image = root.AddComponent<Image>();
    image.color = colour;
    image.raycastTarget = false;
    auto& sound = root.AddComponent<AudioSource>();
    sound.clip = SoundBank::Get().Prop(PropSound::Catch);
    sound.outputGroup = MixerGroup::SE;
    sound.ignoreListenerPause = true;
    return group;
}

}  // namespace ll
