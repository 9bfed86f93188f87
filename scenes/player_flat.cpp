// The player's flat at night: a rented two-room flat over a dim corridor. The rooms and the
// furniture the player can buy are here; so is every usable thing the mornings need and the
// trigger volumes, so the chapters only pick them up.
#include "game/core/items.h"
#include "scenes/player_flat.h"

#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/chapters/flicker.h"
#include "game/cleaning/laptop.h"
#include "game/cleaning/trash.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/kit_bathroom.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_food.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/kit_room.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/kit_storage.h"
#include "scenes/prefabs/world_props.h"
#include "scenes/prefabs/npc_props.h"

namespace ll {

using namespace kit;

namespace {

const Color kCorridorPaint{0.30f, 0.33f, 0.29f, 1};
const Color kWhite{0.78f, 0.78f, 0.76f, 1};
// The night stand the better bedrooms come with: a drawer over a door, the neighbour's own size.
const kit::SideboardDesc kNightStand{.size = {0.45f, 0.5f, 0.4f}, .drawers = 1, .doors = 1, .wood = kit::palette::kDarkWood};
constexpr float kFlatHeight = 2.7f;

// Item and note codes of the first day's things.
constexpr int kRentNoticeNote = items::ch1::kRentNotice;
constexpr int kCleaningNote = items::kCleaningNote;
constexpr int kFlashlightItem = items::kFlashlight;
constexpr int kMopItem = items::kMop;
constexpr int kTrashBagItem = items::kTrashBag;
constexpr int kDoorLine = 15;  // "...门口有人吗？", looking through the door's lens

// The sound a usable thing makes where it stands when used.
Interact& WithSound(Interact& it, ClipRef clip) {
    auto& src = it.Obj().AddComponent<AudioSource>();
    src.clip = std::move(clip);
    src.spatialBlend = 1;
    src.maxDistance = 12;
    src.outputGroup = MixerGroup::SE;
    it.HasAudio = true;
    return it;
}

// A usable thing that is only used once a morning (bath, breakfast, toilet): a drawn box with
// its sound; the chapter polls Interacted.
Interact& UseOnce(Scene& s, const std::string& name, Vec3 at, Vec3 size, Color colour, ClipRef clip, Object* parent,
                  float useRadius = 1.3f) {
    kit::InteractDesc p;
    p.name = name;
    p.type = InteractType::SetInteracted;
    p.position = at;
    p.size = size;
    p.useRadius = useRadius;
    Interact& it = kit::InteractProp(s, parent, p);
    if (auto* r = it.Obj().Get<MeshRenderer>()) r->color = colour;
    return WithSound(it, std::move(clip));
}

// A breakfast that is eaten once: the kit's meal on its plate, with the eating sound.
Interact& Breakfast(Scene& s, const std::string& name, Vec3 at, Vec3 size, kit::MealKind meal, ClipRef clip, Object* parent) {
    kit::InteractDesc p;
    p.name = name;
    p.type = InteractType::SetInteracted;
    p.position = at;
    p.size = size;
    p.useRadius = 1.3f;
    p.look = InteractLook::Meal;
    p.meal = meal;
    return WithSound(kit::InteractProp(s, parent, p), std::move(clip));
}

Interact& PickUp(Scene& s, const std::string& name, InteractType type, int code, Vec3 at, Vec3 size, Color colour) {
    kit::InteractDesc p;
    p.name = name;
    p.type = type;
    p.textCode = code;
    p.position = at;
    p.size = size;
    p.useRadius = 1.2f;
    Interact& it = kit::InteractProp(s, nullptr, p);
    if (auto* r = it.Obj().Get<MeshRenderer>()) r->color = colour;
    return it;
}

Object& Set(Scene& s, Object* parent, const std::string& name) { return s.Create(name, parent); }

Object& Glow(Object& o, Color c, float strength) {
    if (auto* r = o.Get<MeshRenderer>()) {
        r->emission = c;
        r->emissionStrength = strength;
    }
    return o;
}

}  // namespace

// The figure in a dark suit who stands where he should not: hidden until a scare shows him.
Object& BuildSuitMan(Scene& s, Object* parent, Vec3 at, float yaw) {
    Object& g = s.Create("SuitMan", parent);
    g.SetLocalPosition(at);
    g.SetLocalRotation(EulerDeg(0, yaw, 0));
    DressFigure(s, g, PersonLook::SuitedFigure);
    kit::PointLight(s, g, {.name = "Rim", .at = {0, 1.6f, -0.6f}, .intensity = 0.5f, .range = 2.0f, .color = {0.5f, 0.55f, 0.7f, 1}});
    g.SetActive(false);
    return g;
}

namespace {

// A wall of the flat from `from` to `to` on the floor, the room it faces on its left; `holes` are
// (centre along the wall from `from`, width, bottom, top). A wall two rooms share has skirting on
// both faces.
struct Hole {
    float along, width, bottom, top;
};
enum class Faces { One, Both };

void FlatWall(Scene& s, Object* r, const std::string& name, Vec2 from, Vec2 to, std::initializer_list<Hole> holes,
              const kit::Material& material, uint32_t seed, Faces faces = Faces::Both) {
    kit::WallDesc desc{.from = from, .to = to, .height = kFlatHeight, .material = material, .seed = seed,
                       .skirtingBehind = faces == Faces::Both};
    for (const Hole& h : holes) desc.openings.push_back({.along = h.along, .width = h.width, .bottom = h.bottom, .top = h.top});
    kit::Wall(s, *r, desc).SetName(name);
}

// A floor and a ceiling over x0..x1, z0..z1, each with its own seed of wear and damp.
Object& FlatRoom(Scene& s, Object* r, const std::string& name, Vec2 min, Vec2 max, const kit::Material& floor, uint32_t seed) {
    Object& room = s.Create(name, r);
    const Vec2 c = (min + max) * 0.5f, size = max - min;
    kit::Add(s, room, {.name = "Floor", .at = {c.x, -0.1f, c.y}, .size = {size.x, 0.2f, size.y}, .material = floor,
                       .solid = kit::Solid::Bounds, .seed = seed});
    kit::Material ceiling = kit::palette::kCeilingPaint;
    ceiling.grime = 0.9f;  // damp gathers in the corners
    kit::Add(s, room, {.name = "Ceiling", .at = {c.x, kFlatHeight + 0.1f, c.y}, .size = {size.x, 0.2f, size.y}, .material = ceiling,
                       .solid = kit::Solid::Bounds, .seed = seed + 101});
    return room;
}

// Tiles laid over a wall's face, from y0 to y1 (the bathroom, the kitchen's splashback).
void TilePanel(Scene& s, Object* r, const char* name, Vec3 centre, Vec3 size, uint32_t seed) {
    kit::Add(s, *r, {.name = name, .at = centre, .size = size, .material = kit::palette::kBathroomTiles, .seed = seed});
}

void Rooms(Scene& s, Object* r) {
    using kit::palette::kOldPlaster;
    const kit::Material painted = kit::palette::kPaintedWall;
    // The flat: x -6..6, z -5..5. Front door in the south wall.
    FlatWall(s, r, "Wall South", {6, -5}, {-6, -5}, {{6, 1.0f, 0, 2.1f}}, kOldPlaster, 11);
    FlatWall(s, r, "Wall North", {-6, 5}, {6, 5},
             {{3.6f, 1.6f, 0.95f, 2.05f}, {1.4f, 0.9f, 1.35f, 2.05f}, {9.5f, 1.2f, 1.15f, 2.05f}}, painted, 12, Faces::One);
    FlatWall(s, r, "Wall West", {-6, -5}, {-6, 5}, {{2.0f, 1.1f, 1.0f, 2.0f}}, kOldPlaster, 13, Faces::One);
    FlatWall(s, r, "Wall East", {6, 5}, {6, -5}, {}, kOldPlaster, 14, Faces::One);
    FlatWall(s, r, "Wall Middle", {-6, -1}, {6, -1}, {{6, 1.5f, 0, 2.3f}}, painted, 15);
    FlatWall(s, r, "Wall Kitchen", {1, -1}, {1, 5}, {{3.2f, 1.8f, 0, 2.3f}}, painted, 16);
    FlatWall(s, r, "Wall Bedroom", {-1, -1}, {-1, -5}, {{1.6f, 0.95f, 0, 2.05f}}, kOldPlaster, 17);
    FlatWall(s, r, "Wall Bathroom", {1, -5}, {1, -1}, {{1.4f, 0.9f, 0, 2.05f}}, kOldPlaster, 18);

    FlatRoom(s, r, "Hallway", {-1, -5}, {1, -1}, kit::palette::kOakFloor, 21);
    FlatRoom(s, r, "Living Room", {-6, -1}, {1, 5}, kit::palette::kOakFloor, 22);
    FlatRoom(s, r, "Kitchen", {1, -1}, {6, 5}, kit::palette::kFloorTiles, 23);
    FlatRoom(s, r, "Bedroom", {-6, -5}, {-1, -1}, kit::palette::kOakFloor, 24);
    FlatRoom(s, r, "Bathroom", {1, -5}, {6, -1}, kit::palette::kFloorTiles, 25);
    // The bathroom tiled to the door's height on every wall, the kitchen behind the counter.
    TilePanel(s, r, "Tiles N", {3.5f, 1.0f, -1.065f}, {4.86f, 2.0f, 0.01f}, 31);
    TilePanel(s, r, "Tiles S", {3.5f, 1.0f, -4.935f}, {4.86f, 2.0f, 0.01f}, 32);
    TilePanel(s, r, "Tiles E", {5.935f, 1.0f, -3.0f}, {0.01f, 2.0f, 3.86f}, 33);
    TilePanel(s, r, "Tiles W", {1.065f, 1.0f, -2.11f}, {0.01f, 2.0f, 2.08f}, 34);
    TilePanel(s, r, "Tiles W Door", {1.065f, 1.0f, -4.49f}, {0.01f, 2.0f, 0.88f}, 35);
    TilePanel(s, r, "Splashback", {5.935f, 1.2f, 2.0f}, {0.01f, 0.6f, 3.6f}, 37);

    // The corridor outside: x -6..10, z -8..-5, with the neighbour's door and two more.
    const kit::Material corridor{.color = kCorridorPaint, .surface = Surface::Stains, .grime = 0.9f};
    FlatWall(s, r, "Corridor South", {10, -8}, {-6, -8}, {{5, 1.0f, 0, 2.1f}, {13.5f, 0.9f, 0, 2.0f}}, corridor, 41, Faces::One);
    FlatWall(s, r, "Corridor West", {-6, -8}, {-6, -5}, {}, corridor, 42, Faces::One);
    FlatWall(s, r, "Corridor East", {10, -5}, {10, -8}, {{1.5f, 1.2f, 0, 2.2f}}, corridor, 43);
    FlatRoom(s, r, "Corridor", {-6, -8}, {10, -5}, kit::palette::kConcrete, 44);
    // Beyond the east end: the dark stairwell.
    FlatRoom(s, r, "Stairwell", {10, -8}, {12, -5}, kit::palette::kConcrete, 45);
    FlatWall(s, r, "Stairwell Back", {12, -5}, {12, -8}, {}, corridor, 46, Faces::One);
    FlatWall(s, r, "Stairwell North", {10, -5}, {12, -5}, {}, corridor, 47, Faces::One);
    FlatWall(s, r, "Stairwell South", {12, -8}, {10, -8}, {}, corridor, 48, Faces::One);
    // Flat 301 across the corridor, shut.
    kit::Door(s, *r, {.at = {-3.5f, 0, -8}, .yaw = 180, .name = "Door 301"},
              {.width = 0.9f, .leaf = {.color = {0.26f, 0.18f, 0.12f, 1}, .surface = Surface::Wood, .scale = 2, .grime = 0.5f}});
    kit::Add(s, r, {.name = "Number 301", .at = {-3.5f, 1.75f, -7.9f}, .size = {0.2f, 0.08f, 0.01f}, .material = {{0.6f, 0.5f, 0.3f, 1}, Surface::Metal}});
    kit::Add(s, r, {.name = "Number 303", .at = {5, 2.25f, -7.9f}, .size = {0.2f, 0.08f, 0.01f}, .material = {{0.6f, 0.5f, 0.3f, 1}, Surface::Metal}});
    kit::Add(s, r, {.name = "Number 302", .at = {0.9f, 1.75f, -5.1f}, .size = {0.2f, 0.08f, 0.01f}, .material = {{0.6f, 0.5f, 0.3f, 1}, Surface::Metal}});
    kit::Add(s, r, {.name = "Doormat", .at = {0, 0.005f, -5.6f}, .size = {1.0f, 0.01f, 0.6f}, .material = {{0.18f, 0.12f, 0.08f, 1}, Surface::Fabric}});
    kit::Decal(s, *r, {.kind = Surface::Dirt, .at = {3.0f, 2.3f, -7.93f}, .size = {1.6f, 0.7f}, .on = kit::Facing::Wall, .yaw = 180,
                       .color = kit::palette::kDirt, .seed = 3, .name = "Water Stain"});
    kit::Decal(s, *r, {.kind = Surface::Dirt, .at = {6.5f, 0, -6.4f}, .size = {1.4f, 1.0f}, .color = kit::palette::kDirt, .seed = 5,
                       .name = "Scuffs"});
    kit::FlickerLamp(s, r, {.name = "Corridor Tube", .at = {2.0f, 2.5f, -6.5f}, .intensity = 0.7f});
    kit::PointLight(s, r, {.name = "Exit Sign", .at = {10.6f, 2.2f, -6.5f}, .intensity = 0.35f, .range = 3.5f, .color = {0.3f, 0.9f, 0.4f, 1}});
}

// What always stands in the flat, whatever the player has bought.
void FixedFurniture(Scene& s, Object* r) {
    // Living room: the desk under the window where the laptop is, a shelf, the window.
    kit::Table(s, *r, {.at = {-4.6f, 0, 4.45f}, .name = "Desk"}, {.size = {1.4f, 0.7f}});
    kit::Chair(s, *r, {.at = {-5.45f, 0, 3.75f}, .yaw = 210, .name = "Desk Chair"});  // pushed back from the desk
    // Windows onto the block across the street; the living room's curtains open, the bedroom's drawn.
    kit::Window(s, *r, {.at = {-2.4f, 0.95f, 5}, .name = "Window Living"}, {.width = 1.6f, .height = 1.1f, .sillHeight = 0, .seed = 3});
    kit::Window(s, *r, {.at = {-4.6f, 1.35f, 5}, .name = "Window Desk"},
                {.width = 0.9f, .height = 0.7f, .sillHeight = 0, .curtains = kit::Curtains::None, .seed = 5});
    // What lies about the desk: an unread letter, the keys, a mug.
    kit::Note(s, *r, {.at = {-4.05f, 0.752f, 4.3f}, .yaw = -18, .name = "Letter"});
    kit::Key(s, *r, {.at = {-4.2f, 0.752f, 4.62f}, .yaw = 40, .name = "Spare Key"});
    kit::Add(s, *r, {.name = "Mug", .at = {-5.0f, 0.8f, 4.25f}, .size = {0.08f, 0.05f, 0.08f}, .kind = MeshKind::Cylinder,
                     .material = {.color = {0.55f, 0.2f, 0.15f, 1}, .surface = Surface::Ceramic}});
    kit::Bookshelf(s, r, {.at = {-5.75f, 0, 1.0f}, .yaw = -90}, {.size = {1.4f, 1.8f, 0.34f}, .wood = kit::palette::kDarkWood, .seed = 7});
    // Pizza boxes and cans by the desk: nobody has tidied in weeks.
    kit::Add(s, r, {.name = "Pizza Boxes", .at = {-3.6f, 0.06f, 4.5f}, .size = {0.42f, 0.12f, 0.42f}, .material = {{0.55f, 0.45f, 0.3f, 1}}});
    kit::Add(s, r, {.name = "Cans", .at = {-5.5f, 0.79f, 4.6f}, .size = {0.1f, 0.12f, 0.1f}, .material = {{0.5f, 0.1f, 0.1f, 1}}});
    kit::Add(s, r, {.name = "Calendar", .at = {-5.93f, 1.6f, 3.2f}, .size = {0.02f, 0.45f, 0.35f}, .material = {{0.75f, 0.72f, 0.65f, 1}}});

    // Kitchen: the counter with the sink and the stove, the fridge, the breakfast bar.
    kit::Counter(s, *r, {.at = {5.62f, 0, 2.0f}, .yaw = 90, .name = "Counter"}, {.length = 3.6f});  // its back at the wall
    kit::Add(s, r, {.name = "Stove", .at = {5.65f, 0.93f, 3.0f}, .size = {0.5f, 0.02f, 0.55f}, .material = {{0.08f, 0.08f, 0.08f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
    kit::Fridge(s, *r, {.at = {5.57f, 0, -0.45f}, .yaw = 90, .name = "Fridge"},
                {.size = {0.65f, 1.8f, 0.7f}, .body = {.color = {0.72f, 0.71f, 0.66f, 1}, .surface = Surface::Ceramic, .grime = 0.5f}, .seed = 4});
    // The stools stand on the kitchen's side.
    kit::BreakfastBar(s, r, {.at = {3.0f, 0, -0.55f}, .yaw = 180}, {.size = {1.6f, 1.0f, 0.5f}});
    kit::Window(s, *r, {.at = {3.5f, 1.15f, 5}, .name = "Window Kitchen"},
                {.width = 1.2f, .height = 0.9f, .sillHeight = 0, .curtains = kit::Curtains::None, .seed = 9});
    kit::TrashBag(s, *r, {.at = {1.35f, 0.45f, 4.6f}, .yaw = 30, .name = "Rubbish"}, {.fill = kit::Fill::Full});
    // Unwashed plates stacked on the worktop, each a little off the one under it.
    Object& dishes = s.Create("Dishes", r);
    dishes.SetLocalPosition({5.65f, 0.9f, 1.25f});
    for (int i = 0; i < 3; ++i)
        kit::Add(s, dishes, {.name = "Plate", .at = {0.012f * static_cast<float>(i % 2), 0.012f * static_cast<float>(i), -0.01f * static_cast<float>(i)},
                             .mesh = kit::PlateMesh(), .material = {.color = {0.7f, 0.68f, 0.6f, 1}, .surface = Surface::Ceramic, .scale = 6, .grime = 0.7f},
                             .seed = static_cast<uint32_t>(i)});
    // The fridge's green temperature light, on its freezer door by the hinge (the door's face is
    // at x 5.22).
    Glow(kit::Add(s, r, {.name = "Fridge Light", .at = {5.215f, 1.36f, -0.27f}, .size = {0.012f, 0.02f, 0.03f}, .material = {{0.2f, 0.9f, 0.3f, 1}}}),
         {0.2f, 0.9f, 0.3f, 1}, 2.0f);

    // Bathroom: the tub, the basin and the mirror over it.
    kit::Bath(s, *r, {.at = {5.45f, 0, -3.1f}, .yaw = -90, .name = "Bathtub"});
    // The basin with its mirror against the hallway wall.
    kit::Sink(s, *r, {.at = {2.6f, 0, -1.25f}, .yaw = 0, .name = "Basin"});

    // Bedroom: the wardrobe and the window; the bed comes with the bedroom's set.
    kit::Wardrobe(s, r, {.at = {-1.7f, 0, -4.6f}, .yaw = 180}, {.size = {1.1f, 2.0f, 0.55f}, .wood = kit::palette::kDarkWood});
    kit::Window(s, *r, {.at = {-6, 1.0f, -3.0f}, .yaw = -90, .name = "Window Bedroom"},
                {.width = 1.1f, .height = 1.0f, .sillHeight = 0, .curtains = kit::Curtains::Drawn, .seed = 13});
    // The crate by the bed that holds the bedside lamp: a fruit crate stood on its end, slats on
    // four corner posts and a top of three boards, dark between them.
    Object& crate = s.Create("Bedside Crate", r);
    crate.SetLocalPosition({-4.0f, 0, -1.4f});
    const kit::Material crateWood{.color = {0.45f, 0.35f, 0.2f, 1}, .surface = Surface::Wood, .scale = 2, .grime = 0.4f};
    uint32_t board = 6;
    auto crateBoard = [&](const char* name, Vec3 at, Vec3 size) {
        kit::Add(s, crate, {.name = name, .at = at, .size = size, .round = 0.004f, .material = crateWood, .solid = kit::Solid::Bounds, .seed = board++});
    };
    for (float x : {-0.205f, 0.205f})
        for (float z : {-0.18f, 0.18f}) crateBoard("Post", {x, 0.19f, z}, {0.04f, 0.38f, 0.04f});
    for (float y : {0.07f, 0.26f}) {
        for (float z : {-0.19f, 0.19f}) crateBoard("Slat", {0, y, z}, {0.41f, 0.09f, 0.02f});
        for (float x : {-0.215f, 0.215f}) crateBoard("Slat", {x, y, 0}, {0.02f, 0.09f, 0.34f});
    }
    for (float z : {-0.135f, 0.0f, 0.135f}) crateBoard("Top Board", {0, 0.39f, z}, {0.45f, 0.02f, 0.125f});

    // Hallway: shoe rack, coats, a mirror by the door.
    kit::ShoeRack(s, r, {.at = {-0.7f, 0, -4.3f}, .yaw = -90}, {.size = {0.7f, 0.45f, 0.3f}, .wood = kit::palette::kDarkWood});
    kit::Add(s, r, {.name = "Coats", .at = {0.85f, 1.4f, -4.3f}, .size = {0.12f, 0.9f, 0.6f}, .material = {{0.15f, 0.14f, 0.16f, 1}, Surface::Fabric}});
}

// The four rooms' furniture by level: 1 what the last tenant left, 2 decent, 3 homely.
void FurnitureSets(Scene& s, Object* r, PlayerFlat& flat) {
    Object& sets = s.Create("Furniture", r);
    auto set = [&](int index, const char* name) -> Object& {
        Object& o = Set(s, &sets, name);
        flat.FurnitureSets[static_cast<size_t>(index)] = &o;
        return o;
    };
    const Color worn{0.28f, 0.25f, 0.2f, 1}, blue{0.18f, 0.22f, 0.3f, 1}, green{0.2f, 0.26f, 0.2f, 1};

    Object& l1 = set(0, "Living 1");
    kit::Sofa(s, l1, {.at = {-3.5f, 0, 0.0f}, .yaw = 180, .name = "Old Sofa"}, {.seats = 2, .cloth = {.color = worn, .surface = Surface::Fabric, .scale = 3}});
    Cabinet(s, &l1, "Crate", {-3.5f, 0, 1.3f}, 0, {0.6f, 0.4f, 0.45f}, {0.45f, 0.35f, 0.2f, 1});
    kit::Add(s, l1, {.name = "Stain", .at = {-3.0f, 0.005f, 0.9f}, .size = {0.7f, 0.01f, 0.5f}, .material = {{0.18f, 0.15f, 0.1f, 1}}});
    Object& l2 = set(1, "Living 2");
    kit::Sofa(s, l2, {.at = {-3.5f, 0, 0.0f}, .yaw = 180, .name = "Sofa"}, {.seats = 3, .cloth = {.color = blue, .surface = Surface::Fabric, .scale = 3}});
    Table(s, &l2, "Coffee Table", {-3.5f, 0, 1.3f}, 0, {1.1f, 0.42f, 0.6f}, kit::palette::kDarkWood.color);
    kit::Add(s, l2, {.name = "Rug", .at = {-3.5f, 0.005f, 1.2f}, .size = {2.4f, 0.01f, 1.6f}, .material = {{0.3f, 0.12f, 0.1f, 1}, Surface::Fabric}});
    Object& tv = Cabinet(s, &l2, "TV Stand", {-3.5f, 0, 2.9f}, 180, {1.4f, 0.5f, 0.4f}, {0.12f, 0.11f, 0.1f, 1});
    kit::Add(s, tv, {.name = "Television", .at = {0, 0.8f, 0}, .size = {1.0f, 0.6f, 0.05f}, .material = {{0.03f, 0.03f, 0.04f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
    Object& l3 = set(2, "Living 3");
    kit::Sofa(s, l3, {.at = {-3.5f, 0, 0.0f}, .yaw = 180, .name = "Sofa"}, {.seats = 3, .cloth = {.color = green, .surface = Surface::Fabric, .scale = 3}});
    kit::Sofa(s, l3, {.at = {-1.5f, 0, 1.0f}, .yaw = 90, .name = "Armchair"}, {.seats = 1, .cloth = {.color = green, .surface = Surface::Fabric, .scale = 3}});
    Table(s, &l3, "Coffee Table", {-3.5f, 0, 1.3f}, 0, {1.2f, 0.42f, 0.65f}, kit::palette::kDarkWood.color);
    kit::Add(s, l3, {.name = "Rug", .at = {-3.3f, 0.005f, 1.2f}, .size = {2.8f, 0.01f, 2.0f}, .material = {{0.35f, 0.3f, 0.22f, 1}, Surface::Fabric}});
    Object& plant = s.Create("Plant", &l3);
    plant.SetLocalPosition({-5.5f, 0, -0.5f});
    kit::Add(s, plant, {.name = "Pot", .at = {0, 0.2f, 0}, .size = {0.32f, 0.4f, 0.32f}, .material = {{0.45f, 0.25f, 0.16f, 1}, Surface::Concrete}, .solid = kit::Solid::Bounds});
    kit::Add(s, plant, {.name = "Leaves", .at = {0, 0.8f, 0}, .size = {0.55f, 0.7f, 0.55f}, .material = {{0.1f, 0.22f, 0.08f, 1}}}).Get<MeshRenderer>()->mesh =
        MeshKind::Sphere;
    kit::PointLight(s, l3, {.name = "Floor Lamp", .at = {-5.4f, 1.5f, 2.3f}, .intensity = 0.6f, .range = 4, .color = {1.0f, 0.7f, 0.45f, 1}});
    Glow(kit::Add(s, l3, {.name = "Floor Lamp Shade", .at = {-5.4f, 1.55f, 2.3f}, .size = {0.3f, 0.25f, 0.3f}, .material = {{0.8f, 0.6f, 0.4f, 1}}}),
         {1.0f, 0.7f, 0.45f, 1}, 1.2f);

    Object& k1 = set(3, "Kitchen 1");
    kit::Table(s, k1, {.at = {3.2f, 0, 2.2f}, .name = "Folding Table"}, {.size = {0.8f, 0.6f}});
    kit::Chair(s, k1, {.at = {3.2f, 0, 1.6f}, .yaw = 180, .name = "Plastic Chair"});
    Object& k2 = set(4, "Kitchen 2");
    kit::Table(s, k2, {.at = {3.2f, 0, 2.2f}, .name = "Kitchen Table"}, {.size = {1.1f, 0.75f}});
    kit::Chair(s, k2, {.at = {3.2f, 0, 1.5f}, .yaw = 180, .name = "Chair"});
    kit::Chair(s, k2, {.at = {3.2f, 0, 2.9f}, .yaw = 0, .name = "Chair 2"});
    Object& k3 = set(5, "Kitchen 3");
    kit::Table(s, k3, {.at = {3.2f, 0, 2.2f}, .name = "Dining Table"}, {.size = {1.4f, 0.9f}});
    for (int i = 0; i < 4; ++i)
        kit::Chair(s, k3, {.at = {2.7f + static_cast<float>(i % 2) * 1.0f, 0, i < 2 ? 1.45f : 2.95f}, .yaw = i < 2 ? 180.0f : 0.0f, .name = "Chair"});
    kit::Add(s, k3, {.name = "Tablecloth", .at = {3.2f, 0.765f, 2.2f}, .size = {1.2f, 0.01f, 0.7f}, .material = {{0.6f, 0.55f, 0.45f, 1}, Surface::Fabric}});

    Object& b1 = set(6, "Bathroom 1");
    kit::Toilet(s, b1, {.at = {3.7f, 0, -4.55f}, .yaw = 180, .name = "Old Toilet"});
    kit::Add(s, b1, {.name = "Rust", .at = {3.7f, 0.005f, -4.2f}, .size = {0.5f, 0.01f, 0.4f}, .material = {{0.3f, 0.2f, 0.1f, 1}}});
    Object& b2 = set(7, "Bathroom 2");
    kit::Toilet(s, b2, {.at = {3.7f, 0, -4.55f}, .yaw = 180, .name = "Toilet"});
    Cabinet(s, &b2, "Towel Cabinet", {1.45f, 0, -4.6f}, 0, {0.5f, 1.2f, 0.35f}, kWhite, Surface::Plain);
    Object& b3 = set(8, "Bathroom 3");
    kit::Toilet(s, b3, {.at = {3.7f, 0, -4.55f}, .yaw = 180, .name = "Toilet"});
    Cabinet(s, &b3, "Washing Machine", {1.5f, 0, -4.6f}, 0, {0.6f, 0.85f, 0.55f}, kWhite, Surface::Metal);
    kit::Add(s, b3, {.name = "Bath Mat", .at = {4.6f, 0.005f, -3.1f}, .size = {0.5f, 0.01f, 0.9f}, .material = {{0.4f, 0.45f, 0.5f, 1}, Surface::Fabric}});

    Object& r1 = set(9, "Bedroom 1");
    Object& mattress = s.Create("Mattress", &r1);
    mattress.SetLocalPosition({-4.9f, 0, -3.0f});
    kit::Add(s, mattress, {.name = "Mattress", .at = {0, 0.12f, 0}, .size = {1.3f, 0.24f, 1.95f}, .material = {{0.4f, 0.38f, 0.4f, 1}, Surface::Fabric}, .solid = kit::Solid::Bounds});
    kit::Add(s, mattress, {.name = "Pillow", .at = {0, 0.28f, -0.75f}, .size = {0.9f, 0.1f, 0.3f}, .material = {{0.5f, 0.48f, 0.48f, 1}, Surface::Fabric}, .solid = kit::Solid::Bounds});
    kit::Add(s, r1, {.name = "Clothes", .at = {-3.6f, 0.04f, -4.3f}, .size = {0.6f, 0.08f, 0.4f}, .material = {{0.2f, 0.2f, 0.28f, 1}, Surface::Fabric}});
    Object& r2 = set(10, "Bedroom 2");
    kit::Bed(s, r2, {.at = {-5.0f, 0, -3.0f}, .yaw = 180, .name = "Bed"}, {.width = 1.2f});
    kit::Sideboard(s, r2, {.at = {-5.7f, 0, -1.5f}, .yaw = -90, .name = "Night Stand"}, kNightStand);
    Object& r3 = set(11, "Bedroom 3");
    kit::Bed(s, r3, {.at = {-4.9f, 0, -3.0f}, .yaw = 180, .name = "Big Bed"}, {.width = 1.5f, .bedding = kit::Bedding::Made});
    kit::Sideboard(s, r3, {.at = {-5.7f, 0, -1.5f}, .yaw = -90, .name = "Night Stand"}, kNightStand);
    kit::Add(s, r3, {.name = "Rug", .at = {-3.5f, 0.005f, -3.0f}, .size = {1.2f, 0.01f, 1.8f}, .material = {{0.35f, 0.25f, 0.3f, 1}, Surface::Fabric}});
    kit::Lamp(s, r3, {.at = {-5.7f, 0.5f, -1.5f}, .yaw = 120, .name = "Reading Lamp"},
              {.light = {1.0f, 0.65f, 0.4f, 1}, .intensity = 0.4f, .range = 3, .cordDrop = 0.5f});
}

// The room as it is, and as it is after the night the doll was thrown away.
void RoomVersions(Scene& s, Object* r, PlayerFlat& flat) {
    Object& room1 = s.Create("Room1", r);
    kit::Add(s, room1, {.name = "Poster", .at = {-5.93f, 1.6f, -1.8f}, .size = {0.02f, 0.7f, 0.5f}, .material = {{0.3f, 0.35f, 0.45f, 1}}});
    kit::Add(s, room1, {.name = "Photo", .at = {-2.5f, 1.5f, -1.08f}, .size = {0.3f, 0.22f, 0.02f}, .material = {{0.5f, 0.45f, 0.38f, 1}}});
    Object& room2 = s.Create("Room2", r);
    const Color scrawl{0.25f, 0.02f, 0.02f, 1};
    kit::Add(s, room2, {.name = "Torn Poster", .at = {-5.93f, 1.3f, -1.8f}, .size = {0.02f, 0.35f, 0.5f}, .material = {{0.3f, 0.35f, 0.45f, 1}}});
    for (int i = 0; i < 5; ++i)
        kit::Add(s, room2, {.name = "Scratches", .at = {-5.93f, 1.0f + 0.12f * static_cast<float>(i), -4.0f + 0.05f * static_cast<float>(i)}, .size = {0.01f, 0.02f, 0.9f}, .material = {scrawl}});
    kit::Add(s, room2, {.name = "Handprints", .at = {-2.5f, 1.2f, -1.08f}, .size = {0.6f, 0.5f, 0.01f}, .material = {scrawl}});
    room2.SetActive(false);
    flat.Room1 = &room1;
    flat.Room2 = &room2;
}

// A lamp switch on its plate, and the pendant it lights, whose light can flicker (the chapters make
// the house switch them). `plateYaw` turns the plate to face the room.
Interact& FlatSwitch(Scene& s, Object* r, const std::string& name, Vec3 at, float plateYaw, Vec3 lampAt, float intensity,
                     Flicker** flicker) {
    const Vec3 bulbAt{lampAt.x, kFlatHeight - 0.7f, lampAt.z};  // under the pendant's shade
    Interact& it = BuildLampSwitch(s, at, bulbAt, true);
    it.Obj().SetName(name);
    it.Obj().SetRotation(EulerDeg(0, 90, 0));  // thin across the wall (both switches are on walls along z)
    // The plate is the kit's; the switch's own box stays only to be aimed at.
    if (auto* rend = it.Obj().Get<MeshRenderer>()) rend->SetEnabled(false);
    kit::Switch(s, *r, {.at = at, .yaw = plateYaw, .name = name + " Plate"}, {.state = kit::SwitchState::Up});
    kit::Lamp(s, *r, {.at = {lampAt.x, kFlatHeight, lampAt.z}, .name = name + " Pendant"},
              {.kind = kit::LampKind::Pendant, .power = kit::Power::Off});
    if (it.LampsOff) it.LampsOff->SetLocalScale(Vec3(0.07f));  // the dark bulb when it is off
    if (it.LampsOn) {
        if (auto* light = it.LampsOn->Get<Light>()) {
            light->intensity = intensity;
            light->range = 6;
            light->color = {1.0f, 0.78f, 0.52f, 1};
        }
        if (flicker) *flicker = &it.LampsOn->AddComponent<Flicker>();
    }
    return it;
}

void Lights(Scene& s, Object* r, PlayerFlat& flat) {
    // The living room's switch by the way in from the hallway, the kitchen's inside its doorway.
    flat.Lightswitch1 = &FlatSwitch(s, r, "Switch Living Room", {0.935f, 1.2f, -0.55f}, -90, {-3.3f, 2.45f, 1.6f}, 0.9f,
                                    &flat.Light1);
    flat.Lightswitch2 = &FlatSwitch(s, r, "Switch Kitchen", {1.065f, 1.2f, 0.6f}, 90, {3.4f, 2.45f, 2.0f}, 0.8f,
                                    &flat.Light2);
    // The rest are left as the player left them: a bulb in the hallway, the bedside lamp, the
    // bathroom tube, the desk lamp and the laptop's glow.
    kit::Lamp(s, *r, {.at = {0, kFlatHeight, -3.0f}, .name = "Hallway Bulb"},
              {.kind = kit::LampKind::Pendant, .intensity = 0.8f, .range = 4.5f});
    kit::Lamp(s, *r, {.at = {-4.0f, 0.4f, -1.4f}, .yaw = 200, .name = "Bedside Lamp"},
              {.light = {1.0f, 0.45f, 0.3f, 1}, .intensity = 0.45f, .range = 3.5f, .cordDrop = 0.4f});
    kit::FlickerLamp(s, r, {.name = "Bathroom Tube", .at = {3.6f, 2.5f, -3.0f}, .intensity = 0.55f, .start = kit::FlickerStart::WhenTold});
    kit::Lamp(s, *r, {.at = {-5.15f, 0.75f, 4.62f}, .yaw = 160, .name = "Desk Lamp"},
              {.light = {1.0f, 0.7f, 0.45f, 1}, .intensity = 0.9f, .range = 3.5f});
    kit::PointLight(s, r, {.name = "Moonlight", .at = {-2.4f, 1.8f, 4.3f}, .intensity = 0.25f, .range = 5, .color = {0.45f, 0.55f, 0.9f, 1}});
}

void Doors(Scene& s, PlayerFlat& flat) {
    kit::GameDoorDesc front;
    front.name = "Front Door";
    front.position = {0, 0, -5};
    front.yaw = 180;  // used from inside the flat
    front.width = 1.0f;
    front.colour = {0.28f, 0.16f, 0.1f, 1};
    flat.FrontDoor = &kit::GameDoor(s, nullptr, front);
    flat.FrontDoor->Interactable = false;  // opened only once the day allows it

    kit::GameDoorDesc neighbour;
    neighbour.name = "Neighbour Door";
    neighbour.position = {5, 0, -8};
    neighbour.yaw = 180;  // from the corridor
    neighbour.width = 0.95f;
    neighbour.colour = {0.3f, 0.2f, 0.13f, 1};
    flat.NeighDoor = &kit::GameDoor(s, nullptr, neighbour);
    flat.NeighDoor->Interactable = false;

    // The doorbell's lens: looking through it at whoever is outside.
    kit::InteractDesc bell;
    bell.name = "DoorBell";
    bell.type = InteractType::Normal;
    bell.textCode = kDoorLine;
    bell.position = {0.62f, 1.45f, -4.9f};
    bell.size = {0.08f, 0.12f, 0.04f};
    bell.useRadius = 1.3f;
    Interact& it = kit::InteractProp(s, nullptr, bell);
    if (auto* rend = it.Obj().Get<MeshRenderer>()) rend->color = {0.6f, 0.55f, 0.4f, 1};
    // The lens view looks out through the door.
    if (Object* loc = it.Obj().Find("Cam Location")) loc->SetPosition({0.0f, 1.6f, -4.85f});
    if (Object* target = it.Obj().Find("Cam Target")) target->SetPosition({0.0f, 1.55f, -6.5f});
    auto& src = it.Obj().AddComponent<AudioSource>();
    src.clip = SoundBank::Get().Doorbell();
    src.spatialBlend = 1;
    src.maxDistance = 20;
    src.outputGroup = MixerGroup::SE;
    flat.DoorBell = &it;
}

void MorningThings(Scene& s, Object* r, PlayerFlat& flat) {
    SoundBank& bank = SoundBank::Get();
    // The bath, run to the brim: the water goes when the bath is taken (it lies over the tub, so
    // the tub's own collider does not hide it from the player's aim).
    flat.Bath = &UseOnce(s, "Bath", {5.45f, 0.565f, -3.1f}, {0.58f, 0.01f, 1.45f}, {0.2f, 0.26f, 0.28f, 1},
                         bank.Prop(PropSound::Bath), r);
    // Breakfast: a plate on the counter, one on the bar, and the good one on the level-3 table.
    flat.Food[0] = &Breakfast(s, "Food1", {5.65f, 0.925f, 2.2f}, {0.26f, 0.05f, 0.26f}, kit::MealKind::Toast,
                              bank.Prop(PropSound::Eating), r);
    flat.Food[1] = &Breakfast(s, "Food2", {3.0f, 1.03f, -0.55f}, {0.26f, 0.06f, 0.26f}, kit::MealKind::Breakfast,
                              bank.Prop(PropSound::Eating), r);
    flat.Food[2] = &Breakfast(s, "Food3", {3.2f, 0.785f, 2.2f}, {0.34f, 0.07f, 0.3f}, kit::MealKind::Feast,
                              bank.Prop(PropSound::Eating), flat.FurnitureSets[5]);
    for (Interact* food : flat.Food) food->Obj().SetActive(false);  // the morning chooses one
    // A toilet in each bathroom set: the lid is what is used.
    for (int level = 0; level < 3; ++level)
        flat.Toilet[static_cast<size_t>(level)] =
            &UseOnce(s, "Toilet" + std::to_string(level + 1), {3.7f, 0.42f, -4.5f}, {0.4f, 0.04f, 0.46f}, kWhite,
                     bank.Prop(PropSound::Flush), flat.FurnitureSets[static_cast<size_t>(6 + level)]);
    flat.Laptop = &BuildLaptop(s, {-4.6f, 0.752f, 4.5f}, 0, r);
    flat.Laptop->Room.assign(flat.FurnitureSets.begin(), flat.FurnitureSets.end());
    flat.SuitMan = &BuildSuitMan(s, r, {0.0f, 0, -3.9f}, 0);
}

void FirstDay(Scene& s, Object* r, PlayerFlat& flat) {
    // The rent notice pushed under the door.
    flat.RentNotice = &PickUp(s, "RentNotice", InteractType::NotePickUp, kRentNoticeNote, {0.3f, 0.01f, -4.6f},
                              {0.2f, 0.01f, 0.28f}, {0.85f, 0.82f, 0.72f, 1});
    // The cleaning cabinet in the hallway, open toward it: a back, two sides, a top, a shelf on
    // the left for the note, the bag and the flashlight, the mop standing on the right.
    const Color grey{0.5f, 0.48f, 0.42f, 1};
    Object& cabinet = s.Create("Cleaning Cabinet", r);
    kit::Add(s, cabinet, {.name = "Back", .at = {0.9f, 0.95f, -2.2f}, .size = {0.04f, 1.9f, 0.9f}, .material = {grey}, .solid = kit::Solid::Bounds});
    kit::Add(s, cabinet, {.name = "Side L", .at = {0.66f, 0.95f, -2.63f}, .size = {0.5f, 1.9f, 0.04f}, .material = {grey}, .solid = kit::Solid::Bounds});
    kit::Add(s, cabinet, {.name = "Side R", .at = {0.66f, 0.95f, -1.77f}, .size = {0.5f, 1.9f, 0.04f}, .material = {grey}, .solid = kit::Solid::Bounds});
    kit::Add(s, cabinet, {.name = "Top", .at = {0.66f, 1.88f, -2.2f}, .size = {0.5f, 0.04f, 0.9f}, .material = {grey}, .solid = kit::Solid::Bounds});
    kit::Add(s, cabinet, {.name = "Bottom", .at = {0.66f, 0.14f, -2.2f}, .size = {0.5f, 0.04f, 0.9f}, .material = {grey}, .solid = kit::Solid::Bounds});
    kit::Add(s, cabinet, {.name = "Shelf High", .at = {0.68f, 1.2f, -2.38f}, .size = {0.44f, 0.03f, 0.46f}, .material = {grey}, .solid = kit::Solid::Bounds});
    kit::Add(s, cabinet, {.name = "Shelf Low", .at = {0.68f, 0.72f, -2.38f}, .size = {0.44f, 0.03f, 0.46f}, .material = {grey}, .solid = kit::Solid::Bounds});
    kit::GameDoorDesc cab;
    cab.name = "Cabinet";
    cab.position = {0.4f, 0.16f, -2.2f};
    cab.yaw = 90;  // from the hallway
    cab.width = 0.86f;
    cab.height = 1.7f;
    cab.colour = {0.55f, 0.52f, 0.46f, 1};
    cab.sound = SecondaryType::Cabinet;
    cab.leaves = kit::Leaves::Double;  // two narrow wings leave the hallway free
    cab.swing = -100;
    flat.Cabinet = &kit::GameDoor(s, nullptr, cab);
    flat.Cabinet->Interactable = false;
    // The first wing opens both; the second is never used by itself.
    if (flat.Cabinet->DoorPartner) flat.Cabinet->DoorPartner->Interactable = false;
    flat.CleaningNote = &PickUp(s, "CleaningNote", InteractType::NotePickUp, kCleaningNote, {0.62f, 1.23f, -2.35f},
                                {0.2f, 0.01f, 0.26f}, {0.9f, 0.88f, 0.8f, 1});
    flat.TrashBag = &PickUp(s, "TrashBag", InteractType::ItemPickUp, kTrashBagItem, {0.62f, 0.78f, -2.48f},
                            {0.2f, 0.08f, 0.16f}, {0.1f, 0.1f, 0.1f, 1});
    flat.Mop = &PickUp(s, "Mop", InteractType::ItemPickUp, kMopItem, {0.7f, 0.8f, -1.95f}, {0.05f, 1.2f, 0.05f},
                       {0.55f, 0.45f, 0.3f, 1});
    flat.Flashlight = &PickUp(s, "Flashlight", InteractType::ItemPickUp, kFlashlightItem, {0.6f, 0.77f, -2.22f},
                              {0.06f, 0.06f, 0.2f}, {0.2f, 0.2f, 0.22f, 1});
    // The note is there to read once the cabinet is open; the tools wait for it.
    for (Interact* it : {flat.TrashBag, flat.Mop, flat.Flashlight}) it->Interactable = false;
    // No bath or breakfast on the first day: the day has other plans.
    flat.Bath->Interactable = false;

    // Where the bag is emptied and the mop washed: by the kitchen door.
    flat.BigBin = &kit::TrashBin(s, r, {.at = {1.6f, 0, 0.1f}});
    flat.WaterBucket = &kit::MopBucket(s, r, {.at = {2.3f, 0, 0.1f}});
    flat.BigBin->Interactable = flat.WaterBucket->Interactable = false;

    // The mess: weeks of takeaway, spilt drinks, things knocked over.
    const Vec3 litter[] = {{-2.6f, 0, 0.6f}, {-2.9f, 0, 3.1f}, {-1.8f, 0, 3.4f}, {-5.2f, 0, 3.0f}, {3.8f, 0, 1.0f},
                           {4.6f, 0, 3.6f},  {2.0f, 0, 3.8f},  {-3.2f, 0, -2.0f}, {-2.0f, 0, -4.0f}, {0.2f, 0, -1.6f}};
    for (size_t i = 0; i < std::size(litter); ++i)
        flat.Mess.push_back(&kit::Litter(s, r, {.at = litter[i], .yaw = 53.0f * static_cast<float>(i)}, {.look = kit::LitterLookFor(i)}));
    flat.Mess.push_back(&kit::Puddle(s, r, {.at = {-2.2f, 0, 2.0f}}, {.radius = 0.45f, .color = {0.25f, 0.18f, 0.1f, 1}}));
    flat.Mess.push_back(&kit::Puddle(s, r, {.at = {3.6f, 0, 0.2f}}, {.radius = 0.4f, .color = kit::palette::kPuddleWater}));
    flat.Mess.push_back(&kit::Puddle(s, r, {.at = {2.5f, 0, -2.6f}}, {.radius = 0.35f, .color = kit::palette::kPuddleWater}));
    flat.Mess.push_back(&kit::FixUp(s, r, {.at = {-2.0f, 0, 2.6f}, .yaw = 30}, {.look = FixUpLook::Chair}));
    flat.Mess.push_back(&kit::FixUp(s, r, {.at = {-5.92f, 1.6f, 2.4f}, .yaw = 90}, {.look = FixUpLook::Frame}));

    // Noises somewhere in the flat while the player cleans.
    auto noise = [&](const char* name, Vec3 at, PropSound sound) {
        Object& o = s.Create(name, r);
        o.SetLocalPosition(at);
        auto& src = o.AddComponent<AudioSource>();
        src.clip = SoundBank::Get().Prop(sound);
        src.spatialBlend = 1;
        src.maxDistance = 14;
        src.outputGroup = MixerGroup::SE;
        return &o;
    };
    flat.Noise1 = noise("Noise1", {-5.0f, 1.0f, -4.5f}, PropSound::Damage);
    flat.Noise2 = noise("Noise2", {5.5f, 1.2f, -4.5f}, PropSound::Whisper);
}

void Triggers(Scene& s, Object* r, PlayerFlat& flat) {
    flat.LivingEntry = &kit::TriggerVolume(s, r, {.name = "T Living Entry", .at = {0, 1, -0.6f}, .size = {1.8f, 2, 1.2f}});
    flat.HallwayDoor = &kit::TriggerVolume(s, r, {.name = "T Hallway Door", .at = {0, 1, -4.1f}, .size = {1.8f, 2, 1.4f}});
    flat.Outside = &kit::TriggerVolume(s, r, {.name = "T Outside", .at = {0, 1, -6.3f}, .size = {1.6f, 2, 1.6f}});
    flat.CorridorEnd = &kit::TriggerVolume(s, r, {.name = "T Corridor End", .at = {9.0f, 1, -6.5f}, .size = {1.6f, 2, 2.8f}});
    flat.NeighbourDoor = &kit::TriggerVolume(s, r, {.name = "T Neighbour Door", .at = {5.0f, 1, -7.2f}, .size = {1.8f, 2, 1.4f}});
    flat.Kitchen = &kit::TriggerVolume(s, r, {.name = "T Kitchen", .at = {3.5f, 1, 2.0f}, .size = {4.5f, 2, 5.5f}});
}

}  // namespace

PlayerFlat BuildPlayerFlat(Scene& s, const PlayerFlatOptions& options) {
    PlayerFlat flat;
    Object& root = s.Create("Flat");
    flat.root = &root;
    Object* r = &root;
    Rooms(s, r);
    FixedFurniture(s, r);
    FurnitureSets(s, r, flat);
    RoomVersions(s, r, flat);
    Lights(s, r, flat);
    Doors(s, flat);
    MorningThings(s, r, flat);
    if (options.firstDay) FirstDay(s, r, flat);
    Triggers(s, r, flat);
    flat.playerStart = {-3.9f, 0.05f, -3.0f};
    flat.playerYaw = 90;  // out of bed toward the bedroom door
    flat.visitorAt = {0.2f, 0, -6.4f};
    flat.visitorTarget = {5.0f, 0, -7.0f};
    flat.visitorFaces = {5.0f, 1.5f, -8.0f};
    return flat;
}

void AddWakeAnimations(Object& camera) {
    // Lying on the bed behind, looking at the ceiling; then sitting up and standing.
    auto wake = [](const char* name, Vec3 lying) {
        auto clip = std::make_shared<AnimationClip>(name, 2.5f, false);
        clip->PositionKeys("", {{0, lying}, {1.2f, {lying.x, 1.05f, lying.z * 0.5f}}, {2.5f, {0, 1.62f, 0}}});
        clip->EulerKeys("", {{0, {-80, 0, 10}}, {1.2f, {-10, 10, 0}}, {2.5f, {0, 0, 0}}});
        return clip;
    };
    auto& anim = camera.AddComponent<Animator>();
    anim.AddState("Idle");
    anim.AddState("Wake", wake("Wake", {0.1f, 0.45f, -1.0f}));
    anim.AddState("Wake2", wake("Wake2", {0.1f, 0.75f, -1.1f}));
    // Lying awake before the waking starts (the last night's long one).
    auto lying = [](const char* name, Vec3 at) {
        auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
        clip->PositionKeys("", {{0, at}, {1.0f, at}});
        clip->EulerKeys("", {{0, {-80, 0, 10}}, {1.0f, {-80, 0, 10}}});
        return clip;
    };
    anim.AddState("Lying", lying("Lying", {0.1f, 0.45f, -1.0f}));
    anim.AddState("Lying2", lying("Lying2", {0.1f, 0.75f, -1.1f}));
}

}  // namespace ll
