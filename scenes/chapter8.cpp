// Chapter 8, the neighbour's flat again: the same rooms as the first job, only untidy this time
// (no blood, no flies, the lamps on), the neighbour who walks to the window and later away to the
// kitchen, the front door and the chapter's script.
#include <iterator>

#include "engine/core/object.h"
#include "engine/render/post_volume.h"
#include "game/chapters/s8.h"
#include "game/cleaning/end_screen.h"
#include "game/interaction/open_logic.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/s8_npc.h"
#include "scenes/neighbour_flat.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/npc_props.h"
#include "scenes/prefabs/system_rig.h"

namespace ll {

void BuildChapter8(Scene& s) {
    const NeighbourFlat flat = BuildNeighbourFlatRooms(s);
    Object* r = flat.root;

    // An ordinary untidy week: washing and takeaway boxes, a spilt drink, a knocked-over chair.
    const Vec3 litter[] = {{-3.0f, 0, 2.8f}, {-4.8f, 0, 0.6f}, {-2.2f, 0, -0.3f}, {3.8f, 0, 3.6f},
                           {2.2f, 0, 0.5f},  {-3.6f, 0, -2.8f}, {2.5f, 0, -3.6f}};
    for (size_t i = 0; i < std::size(litter); ++i)
        kit::Litter(s, r, {.at = litter[i], .yaw = 61.0f * static_cast<float>(i)}, {.look = kit::LitterLookFor(i + 2)});
    kit::Puddle(s, r, {.at = {-3.0f, 0, 2.0f}}, {.radius = 0.3f, .color = {0.3f, 0.2f, 0.1f, 1}});  // spilt tea by the sofa
    kit::Puddle(s, r, {.at = {2.9f, 0, -2.4f}}, {.radius = 0.4f, .color = kit::palette::kPuddleWater});         // the bathroom floor
    kit::FixUp(s, r, {.at = {2.4f, 0, 1.8f}}, {.look = FixUpLook::Chair});

    kit::TrashBin(s, r, {.at = {-0.7f, 0, -3.6f}});
    kit::MopBucket(s, r, {.at = {-0.55f, 0, -4.55f}});

    kit::GameDoorDesc front;
    front.name = "Front Door";
    front.position = flat.frontDoor;
    front.yaw = 180;
    front.width = 1.0f;
    front.type = TheType::NextScene;
    front.colour = {0.3f, 0.16f, 0.1f, 1};
    OpenLogic& door = kit::GameDoor(s, nullptr, front);
    door.Interactable = false;

    // Evelyn comes in from the hallway to the window; after the talk she goes to the kitchen.
    kit::PersonDesc she = NeighbourPerson();
    she.position = flat.neighbourEntry;
    she.lines = {4};            // "开始打扫吧！" until the flat is clean
    she.talkable = kit::Talkable::No;  // she can be talked to once she has settled
    she.talks = kit::Talks::Once;
    she.walker = PersonWalker::S8;
    she.target = flat.neighbourSpot;
    she.target2 = {4.6f, 0, 3.6f};
    NPCDialogue& eve = kit::Person(s, r, she);

    SystemRigOptions o;
    o.fadeStart = false;
    o.playerPosition = flat.playerStart;
    o.playerYaw = 0;
    SystemRig rig = BuildSystemRig(s, o);
    if (auto* volume = rig.system->Get<PostVolume>()) volume->settings.vignetteIntensity = 0.35f;

    _S8& chapter = rig.system->AddComponent<_S8>();
    chapter.Refs = {.Eve = &eve, .EveWalk = eve.Obj().Get<_S8NPC>(), .Door = &door, .End = &BuildEndScreen(s, 150, 0)};
}

}  // namespace ll
