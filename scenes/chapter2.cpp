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
#include "scenes/prefabs/npc_props.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/world_props.h"


namespace ll {

using namespace plan;

void BuildChapter2(Scene& s) {
    const NeighbourFlat flat = BuildNeighbourFlatRooms(s);
    Object* r = flat.root;
    const Color blood{0.32f, 0.02f, 0.02f, 1};
    const Color darkBlood{0.2f, 0.01f, 0.01f, 1};

    // The mess. Blood on the living-room floor, a trail through the hallway to the bathroom, the
    // kitchen floor; the stains on the walls stay (nobody could scrub those out tonight).
    std::vector<Object*> stains;
    auto stain = [&](Vec3 at, float radius, Color c) { stains.push_back(&BuildPuddle(s, at, radius, c, true, r).Obj()); };
    stain({-2.6f, 0, 1.2f}, 0.55f, blood);
    stain({-1.1f, 0, 0.1f}, 0.3f, darkBlood);
    stain({0.1f, 0, -1.8f}, 0.28f, blood);
    stain({2.1f, 0, -3.3f}, 0.45f, darkBlood);
    stain({3.4f, 0, 1.4f}, 0.5f, blood);
    Decal(s, r, "Smear Living", {-5.93f, 1.1f, 0.4f}, {0.02f, 0.5f, 0.8f}, darkBlood);
    Decal(s, r, "Smear Bathroom", {3.93f, 1.3f, -2.2f}, {0.02f, 0.6f, 0.5f}, darkBlood);
    Decal(s, r, "Handprint", {0.925f, 1.15f, -2.7f}, {0.01f, 0.13f, 0.1f}, darkBlood);

    // Rubbish everywhere; the kitchen worst.
    const Vec3 litter[] = {{-3.2f, 0, 2.9f}, {-4.6f, 0, 1.6f}, {-2.0f, 0, 3.6f}, {-5.2f, 0, -0.2f}, {2.4f, 0, 0.4f},
                           {4.6f, 0, 3.5f},  {2.2f, 0, 3.9f},  {4.9f, 0, 0.3f},  {-3.3f, 0, -3.4f}, {0.35f, 0, -2.0f}};
    for (size_t i = 0; i < std::size(litter); ++i)
        BuildLitter(s, litter[i], static_cast<int>(i) % static_cast<int>(LitterLook::Count), 37.0f * static_cast<float>(i),
                    i % 3 == 0, r);
    // Knocked over in whatever happened here.
    BuildFixUp(s, FixUpLook::Chair, {2.95f, 0, 1.85f}, 0, r);
    BuildFixUp(s, FixUpLook::FloorLamp, {-0.6f, 0, 4.4f}, 0, r);
    BuildFixUp(s, FixUpLook::Frame, {-5.92f, 1.6f, 2.6f}, 90, r);

    // Where the bag is emptied and the mop washed: by the front door.
    BuildTrashBin(s, {-0.7f, 0, -3.6f}, r);
    BuildMopBucket(s, {-0.55f, 0, -4.55f}, r);

    // Flies over the kitchen table, where it smells worst.
    Object& flies = BuildFlySwarm(s, "Flies", {3.0f, 1.05f, 2.6f}, 14, r);
    Decal(s, r, "Rotten Food", {3.0f, 0.79f, 2.6f}, {0.35f, 0.04f, 0.25f}, {0.25f, 0.22f, 0.08f, 1});

    // The front door: the way out once she has been thanked.
    DoorProp front;
    front.name = "Front Door";
    front.position = flat.frontDoor;
    front.yaw = 180;  // used from inside the flat
    front.width = 1.0f;
    front.type = TheType::NextScene;
    front.colour = {0.3f, 0.16f, 0.1f, 1};
    OpenLogic& door = BuildDoor(s, front);
    door.Interactable = false;

    // The neighbour: she walks in from the hallway to the window and waits there.
    PersonProp she;
    she.name = "Neighbour";
    she.position = flat.neighbourEntry;
    she.yaw = 0;
    she.top = {0.42f, 0.36f, 0.5f, 1};
    she.bottom = {0.2f, 0.18f, 0.22f, 1};
    she.longHair = true;
    she.look = PersonLook::Neighbour;
    she.height = 1.64f;
    she.nameCode = 5;  // the neighbour from next door, as the objective calls her
    she.lines = {4};
    she.interactable = false;
    she.walker = PersonWalker::S2;
    she.target = flat.neighbourSpot;
    NPCDialogue& neighbour = BuildPerson(s, she, r);

    // The bedroom groans when the player first steps in.
    Trigger& bedroom = props::TriggerVolume(s, "T0 Bedroom", {-3.5f, 1, -3}, {4.2f, 2, 3.4f}, false, r);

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
    chapter.Blood = stains;
    chapter.Enemy = &neighbour;
    chapter.Door = &door;
    chapter.End = &end;
    chapter.Flies = &flies;
    chapter.T = {&bedroom};
}

}  // namespace ll
