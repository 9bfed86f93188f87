// Chapter 10, the house of men: the man who jumps out of the back room, the mess of the house and
// of the basement, the men standing about, the doors, the guard, the note, the black screen and
// the chapter's script with its references.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/post_volume.h"
#include "engine/ui/ui_group.h"
#include "game/chapters/s10.h"
#include "game/cleaning/trash.h"
#include "game/core/items.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/men_house.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/world_props.h"

namespace ll {

using namespace kit;

namespace {

// The frames the chapter places its people in, so its own numbers land in this house.
constexpr Vec3 kHouseFrame{0, -32.2f, 118.0f};
constexpr Vec3 kBasementFrame{6.5f, -32.2f, 111.9f};
constexpr Vec3 kPlayerFrame{6.5f, -31.2f, 111.9f};

Object& Frame(Scene& s, const char* name, Vec3 at) {
    Object& o = s.Create(name);
    o.SetPosition(at);
    return o;
}

}  // namespace

void BuildChapter10(Scene& s) {
    const MenHouse house = BuildMenHouseRooms(s);
    Object* r = house.root;
    Object* b = house.basement;

    // The house's mess: the living room, the back room's table, the kitchen, the bathroom.
    const Vec3 litter[] = {{-4.4f, 0, 3.9f}, {-6.6f, 0, 2.2f}, {-3.2f, 0, 5.0f}, {-5.6f, 0, -0.4f},
                           {-3.6f, 0, -3.2f}, {2.0f, 0, 4.4f},  {4.4f, 0, 1.8f},  {1.6f, 0, -0.6f},
                           {-1.8f, 0, 2.8f},  {-0.2f, 0, -2.8f}};
    for (size_t i = 0; i < std::size(litter); ++i)
        kit::Litter(s, r, {.at = litter[i], .yaw = 53.0f * static_cast<float>(i)}, {.look = kit::LitterLookFor(i)});
    kit::Puddle(s, r, {.at = {3.6f, 0, 3.6f}}, {.radius = 0.45f, .color = kit::palette::kPuddleWater});
    kit::Puddle(s, r, {.at = {2.0f, 0, -1.8f}}, {.radius = 0.4f, .color = kit::palette::kPuddleWater});
    kit::Puddle(s, r, {.at = {-4.8f, 0, -2.6f}}, {.radius = 0.35f, .color = {0.2f, 0.12f, 0.06f, 1}});
    kit::FixUp(s, r, {.at = {-3.4f, 0, 2.6f}, .yaw = 40}, {.look = FixUpLook::Chair});
    kit::FixUp(s, r, {.at = {-7.0f, 0, 4.6f}}, {.look = FixUpLook::FloorLamp});
    // The basement's, shown when the player is sent down (the house's count is already met).
    Object& basementMess = s.Create("Basement Mess", b);
    for (Vec3 at : {Vec3{-2.6f, 0, -10.4f}, Vec3{0.8f, 0, -12.8f}, Vec3{-4.2f, 0, -14.0f}, Vec3{-0.4f, 0, -14.3f}})
        kit::Litter(s, basementMess, {.at = at, .yaw = at.z * 31}, {.look = static_cast<LitterLook>(static_cast<int>(at.x * 7) & 3), .stain = kit::Stain::Bloody});
    kit::Puddle(s, basementMess, {.at = {-1.6f, 0, -12.3f}}, {.radius = 0.5f, .color = {0.18f, 0.02f, 0.02f, 1}, .stain = kit::Stain::Bloody});
    basementMess.SetActive(false);

    // The stations, put in the hall once the job is given.
    Object& tools = s.Create("Cleaning Props", r);
    kit::TrashBin(s, tools, {.at = {-2.1f, 0, 0.6f}});
    kit::MopBucket(s, tools, {.at = {-2.1f, 0, 1.4f}});
    tools.SetActive(false);

    // Doors: the way out (usable once the house is clean), the bathroom's, the basement's.
    kit::GameDoorDesc front;
    front.name = "Front Door";
    front.position = house.frontDoor;
    front.width = 1.0f;
    front.type = TheType::NextScene;
    front.colour = {0.22f, 0.12f, 0.08f, 1};
    OpenLogic& exitDoor = kit::GameDoor(s, nullptr, front);
    exitDoor.Interactable = false;
    kit::GameDoorDesc bath;
    bath.name = "Bathroom Door";
    bath.position = house.bathDoor;
    bath.yaw = 90;  // from the hall
    OpenLogic& bathDoor = kit::GameDoor(s, nullptr, bath);
    bathDoor.Interactable = false;
    kit::GameDoorDesc cellar;
    cellar.name = "Basement Door";
    cellar.position = house.basementDoor;
    cellar.yaw = 180;  // from the hall
    cellar.colour = {0.2f, 0.2f, 0.2f, 1};
    OpenLogic& basementDoor = kit::GameDoor(s, nullptr, cellar);
    basementDoor.Interactable = false;  // it opens for the player, not by them

    // The men. The one who hires the player waits in the back room; the guard in the kitchen.
    Object& houseFrame = Frame(s, "House Frame", kHouseFrame);
    Object& basementFrame = Frame(s, "Basement Frame", kBasementFrame);
    NPCDialogue& manJump = BuildMan(s, "Man Jump", {-3.3f, 0, -3.3f}, 90, {});
    NPCDialogue& guard = BuildMan(s, "Man Guard", {4.6f, 0, 5.0f}, 200, {});
    guard.Name = 7;
    std::vector<NPCDialogue*> mens{
        &BuildMan(s, "Man Living Room", {-6.9f, 0, 2.6f}, 90, {22}),
        &BuildMan(s, "Man Back Room", {-6.6f, 0, -1.0f}, 90, {22}),
        &BuildMan(s, "Man Kitchen", {4.7f, 0, 1.6f}, -60, {22}),
    };

    // The doll, sitting on the sofa if it came along.
    Object& doll = kit::TurningDoll(s, "Doll", {-4.5f, 0.45f, 5.4f}, 180, r);

    // The note on the basement's work bench, and what the slow scare shows in the bathroom.
    kit::InteractDesc note;
    note.name = "Bloody Note";
    note.type = InteractType::NotePickUp;
    note.textCode = items::ch10::kBloodyNote2;
    note.position = {-3.0f, house.basementFloor + 0.92f, -14.4f};
    note.size = {0.2f, 0.01f, 0.28f};
    note.useRadius = 1.1f;
    Interact& theNote = kit::InteractProp(s, &basementMess, note);  // found once down there
    NPCDialogue& bagsMan = BuildMan(s, "Bags", {2.9f, 0, -0.4f}, 270, {});
    bagsMan.Interactable = false;
    bagsMan.Obj().SetActive(false);

    Object& sounds = s.Create("House Sound", r);
    sounds.SetLocalPosition({-1.0f, 1.5f, -2.0f});
    AudioSource& audio1 = sounds.AddComponent<AudioSource>();
    audio1.clip = SoundBank::Get().Sfx(Sfx::GhostDoor);
    audio1.spatialBlend = 1;
    audio1.maxDistance = 14;
    UIGroup& black = BuildScreenLayer(s, "Black", {0, 0, 0, 1}, 60);

    // T[0] the hall's middle, T[1] the living room, T[2] the kitchen, T[3] the basement's far end,
    // T[4] the bathroom.
    Trigger& t0 = kit::TriggerVolume(s, r, {.name = "T0 Hall", .at = {-1.0f, 1, 0.6f}, .size = {2.8f, 2, 1.4f}});
    Trigger& t1 = kit::TriggerVolume(s, r, {.name = "T1 Living Room", .at = {-5.0f, 1, 3.5f}, .size = {4.8f, 2, 4.8f}});
    Trigger& t2 = kit::TriggerVolume(s, r, {.name = "T2 Kitchen", .at = {3.0f, 1, 3.5f}, .size = {4.8f, 2, 4.8f}});
    Trigger& t3 = kit::TriggerVolume(s, b, {.name = "T3 Basement End", .at = {-3.5f, 1, -13.4f}, .size = {5.0f, 2, 3.2f}});
    Trigger& t4 = kit::TriggerVolume(s, r, {.name = "T4 Bathroom", .at = {2.0f, 1, -1.5f}, .size = {2.8f, 2, 4.8f}});

    SystemRigOptions o;
    o.fadeStart = false;
    o.randomNoise = true;
    o.noiseMin = {-7, 0, -4};
    o.noiseMax = {5, 2.6f, 6};
    o.playerPosition = house.insideFrontDoor;
    o.playerYaw = 180;
    o.flashlightOn = false;
    SystemRig rig = BuildSystemRig(s, o);
    if (auto* volume = rig.system->Get<PostVolume>()) volume->settings.vignetteIntensity = 0.5f;
    // The player hangs under an anchor so the basement spot is the chapter's own local position.
    Object& anchor = Frame(s, "Player Anchor", kPlayerFrame);
    rig.player->SetParent(&anchor, true);

    _S10& chapter = rig.system->AddComponent<_S10>();
    chapter.Refs = {
        .ManJump = &manJump,
        .ManGuard = &guard,
        .Mens = mens,
        .Tools = &tools,
        .Doll = &doll,
        .BathDoor = &bathDoor,
        .ExitDoor = &exitDoor,
        .BasementDoor = &basementDoor,
        .PlayerBody = rig.player,
        .Black = &black,
        .Bags = &bagsMan.Obj(),
        .TheNote = &theNote,
        .Audio1 = &audio1,
        .ToLookAt = guard.CamTarget,
        .HouseFrame = &houseFrame,
        .BasementFrame = &basementFrame,
        .BasementMess = &basementMess,
        .T = {&t0, &t1, &t2, &t3, &t4},
    };
}

}  // namespace ll
