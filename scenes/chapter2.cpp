// Chapter 2, the neighbour's flat in a mess: where each stain, piece of rubbish and broken thing
// lies, the stations, the flies, the front door, the neighbour and the chapter's script.
#include "scenes/neighbour_flat.h"

#include <iterator>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/post_volume.h"
#include "game/chapters/s2.h"
#include "game/cleaning/end_screen.h"
#include "game/cleaning/trash.h"
#include "game/core/zudevede.h"
#include "game/interaction/open_logic.h"
#include "game/npc/npc_dialogue.h"
#include "scenes/fly_swarm.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_food.h"
#include "scenes/prefabs/npc_props.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/world_props.h"


namespace ll {

using namespace kit;

namespace {

// A stain the mop takes up: the kit's puddle (its wet pool) with spatter thrown round it and, where
// something was dragged, the smear it left, all under the puddle so they go with it. The puddle is
// scaled to its size, so the marks are laid out in its units (1 = its diameter).
Object& BloodStain(Scene& s, Object* room, Vec3 at, float radius, Color c, uint32_t seed, float dragYaw = -1) {
    Object& o = kit::Puddle(s, room, {.at = at}, {.radius = radius, .color = c, .stain = kit::Stain::Bloody, .seed = seed}).Obj();
    const float u = 1.0f / (2 * radius);  // metres in the puddle's units
    kit::Decal(s, o, {.kind = Surface::BloodSplatter, .size = {1.5f, 1.5f}, .color = c, .seed = seed * 3 + 1, .name = "Spatter"});
    if (dragYaw >= 0) {
        const float length = 1.4f * u;
        const Quat turn = EulerDeg(0, dragYaw, 0);
        kit::Decal(s, o, {.kind = Surface::BloodDrag, .at = turn * Vec3(length * 0.5f, 0.25f, 0), .size = {length, 0.4f * u},
                          .yaw = dragYaw, .color = c, .name = "Drag"});
    }
    return o;
}

}  // namespace

void BuildChapter2(Scene& s) {
    const NeighbourFlat flat = BuildNeighbourFlatRooms(s);
    Object* r = flat.root;
    const Color blood = kit::palette::kBlood;
    const Color darkBlood = kit::palette::kOldBlood;

    // The mess. Blood on the living-room floor, a trail through the hallway to the bathroom, the
    // kitchen floor; the stains on the walls stay (nobody could scrub those out tonight).
    std::vector<Object*> stains;
    auto stain = [&](Vec3 at, float radius, Color c, uint32_t seed, float dragYaw = -1) {
        stains.push_back(&BloodStain(s, r, at, radius, c, seed, dragYaw));
    };
    stain({-2.6f, 0, 1.2f}, 0.55f, blood, 1, 125);
    stain({-1.1f, 0, 0.1f}, 0.3f, darkBlood, 2);
    stain({0.1f, 0, -1.8f}, 0.28f, blood, 3, 100);
    stain({2.1f, 0, -3.3f}, 0.45f, darkBlood, 4);
    stain({3.4f, 0, 1.4f}, 0.5f, blood, 5);
    // On the walls: west wall faces east (+X), the bathroom's east wall and the hallway's side of
    // the bathroom wall face west.
    kit::Decal(s, *r, {.kind = Surface::BloodSmear, .at = {-5.93f, 1.1f, 0.4f}, .size = {0.8f, 0.5f}, .on = kit::Facing::Wall,
                       .yaw = -90, .color = darkBlood, .name = "Smear Living"});
    kit::Decal(s, *r, {.kind = Surface::BloodSplatter, .at = {3.93f, 1.3f, -2.2f}, .size = {0.6f, 0.7f}, .on = kit::Facing::Wall,
                       .yaw = 90, .color = darkBlood, .name = "Smear Bathroom"});
    kit::Decal(s, *r, {.kind = Surface::Handprint, .at = {0.93f, 1.15f, -2.7f}, .size = {0.2f, 0.24f}, .on = kit::Facing::Wall,
                       .yaw = 90, .color = darkBlood, .name = "Handprint"});

    // Rubbish everywhere; the kitchen worst.
    const Vec3 litter[] = {{-3.2f, 0, 2.9f}, {-4.6f, 0, 1.6f}, {-2.0f, 0, 3.6f}, {-5.2f, 0, -0.2f}, {2.4f, 0, 0.4f},
                           {4.6f, 0, 3.5f},  {2.2f, 0, 3.9f},  {4.9f, 0, 0.3f},  {-3.3f, 0, -3.4f}, {0.35f, 0, -2.0f}};
    for (size_t i = 0; i < std::size(litter); ++i)
        kit::Litter(s, r, {.at = litter[i], .yaw = 37.0f * static_cast<float>(i)}, {.look = kit::LitterLookFor(i), .stain = i % 3 == 0 ? kit::Stain::Bloody : kit::Stain::Clean});
    // Knocked over in whatever happened here.
    kit::FixUp(s, r, {.at = {2.95f, 0, 1.85f}}, {.look = FixUpLook::Chair});
    kit::FixUp(s, r, {.at = {-0.6f, 0, 4.4f}}, {.look = FixUpLook::FloorLamp});
    kit::FixUp(s, r, {.at = {-5.92f, 1.6f, 2.6f}, .yaw = 90}, {.look = FixUpLook::Frame});

    // Where the bag is emptied and the mop washed: by the front door.
    kit::TrashBin(s, r, {.at = {-0.7f, 0, -3.6f}});
    kit::MopBucket(s, r, {.at = {-0.55f, 0, -4.55f}});

    // Flies over the kitchen table, where it smells worst.
    Object& flies = BuildFlySwarm(s, "Flies", {3.0f, 1.05f, 2.6f}, 14, r);
    kit::Meal(s, r, {.at = {3.0f, 0.765f, 2.6f}, .yaw = 20, .name = "Rotten Food"},
              {.kind = kit::MealKind::Rotten, .plate = {.color = {0.5f, 0.48f, 0.42f, 1}, .surface = Surface::Ceramic, .scale = 6, .grime = 0.9f}, .seed = 2});

    // The front door: the way out once she has been thanked.
    kit::GameDoorDesc front;
    front.name = "Front Door";
    front.position = flat.frontDoor;
    front.yaw = 180;  // used from inside the flat
    front.width = 1.0f;
    front.type = TheType::NextScene;
    front.colour = {0.3f, 0.16f, 0.1f, 1};
    OpenLogic& door = kit::GameDoor(s, nullptr, front);
    door.Interactable = false;

    // The neighbour: she walks in from the hallway to the window and waits there.
    kit::PersonDesc she;
    she.name = "Neighbour";
    she.position = flat.neighbourEntry;
    she.yaw = 0;
    she.top = {0.42f, 0.36f, 0.5f, 1};
    she.bottom = {0.2f, 0.18f, 0.22f, 1};
    she.hairStyle = kit::HairStyle::Long;
    she.look = PersonLook::Neighbour;
    she.height = 1.64f;
    she.nameCode = 5;  // the neighbour from next door, as the objective calls her
    she.lines = {4};
    she.talkable = kit::Talkable::No;
    she.walker = PersonWalker::S2;
    she.target = flat.neighbourSpot;
    NPCDialogue& neighbour = kit::Person(s, r, she);

    // The bedroom groans when the player first steps in.
    Trigger& bedroom = kit::TriggerVolume(s, r, {.name = "T0 Bedroom", .at = {-3.5f, 1, -3}, .size = {4.2f, 2, 3.4f}});

    SystemRigOptions o;
    o.fadeStart = false;  // the chapter's opening fades in and hands over movement
    o.randomNoise = true;
    o.noiseMin = {-6, 0, -5};
    o.noiseMax = {6, 2.6f, 5};
    o.playerPosition = flat.playerStart;
    o.playerYaw = 0;
    SystemRig rig = BuildSystemRig(s, o);
    if (auto* volume = rig.system->Get<PostVolume>()) volume->settings.vignetteIntensity = 0.45f;

    EndScreen& end = BuildEndScreen(s, 100, 0);
    _S2& chapter = rig.system->AddComponent<_S2>();
    chapter.Refs = {.Blood = stains, .Enemy = &neighbour, .Door = &door, .End = &end, .Flies = &flies, .T = {&bedroom}};
}

}  // namespace ll
