// Chapter 4, the dark flat: the lamp switches in every room, the cleaning laid out from the living
// room (the first room) to the bathroom (the last puddle), the doors the flat moves by itself, the
// bush that falls, the ghost, and the chapter's script with its references.
#include <iterator>
#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"
#include "game/chapters/flicker.h"
#include "game/chapters/s4.h"
#include "game/cleaning/end_screen.h"
#include "game/cleaning/trash.h"
#include "game/core/items.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/chapter_cues.h"
#include "scenes/dark_flat.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/flat_dressing.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/world_props.h"
#include "scenes/prefabs/npc_props.h"

namespace ll {

using namespace kit;

namespace {

// A wall switch and the ceiling lamp it lights, dark at first. Every switch here is on a wall along Z.
Interact& Switch(Scene& s, const std::string& name, Vec3 at, Vec3 lampAt) {
    return SwitchedLamp(s, {.name = name, .at = at, .lampAt = lampAt, .onZWall = true, .intensity = 1.1f, .range = 5.5f});
}

// The pale woman who stands at the bedroom door for half a second.
Object& BuildGhost(Scene& s, Object* parent, Vec3 at, float yaw) {
    Object& g = s.Create("Ghost", parent);
    g.SetLocalPosition(at);
    g.SetLocalRotation(EulerDeg(0, yaw, 0));
    DressFigure(s, g, PersonLook::PaleWoman);
    // A cold glow of her own, so the half second she stands there is not lost in the dark.
    kit::PointLight(s, g, {.name = "Pallor", .at = {0, 1.4f, 0.5f}, .intensity = 0.6f, .range = 2.5f, .color = {0.6f, 0.7f, 0.9f, 1}});
    g.SetActive(false);
    return g;
}

}  // namespace

void BuildChapter4(Scene& s) {
    const DarkFlat flat = BuildDarkFlatRooms(s);
    Object* r = flat.root;

    // The lamp switches: hallway south, living room, kitchen, bathroom, hallway north.
    std::vector<Interact*> switches{
        &Switch(s, "Switch Hallway", {0.92f, 1.2f, -5.0f}, {0, 2.45f, -4.2f}),
        &Switch(s, "Switch Living Room", {-1.08f, 1.2f, -2.1f}, {-4.0f, 2.45f, -3.0f}),
        &Switch(s, "Switch Kitchen", {-1.08f, 1.2f, 2.8f}, {-4.0f, 2.45f, 2.0f}),
        &Switch(s, "Switch Bathroom", {1.08f, 1.2f, -4.5f}, {3.0f, 2.45f, -3.5f}),
        &Switch(s, "Switch Hallway North", {0.92f, 1.2f, 3.1f}, {0, 2.45f, 2.2f}),
    };
    Interact* bathroomSwitch = switches[3];
    kit::LampBuzz(*bathroomSwitch->LampsOn);
    Flicker& lastLamp = bathroomSwitch->LampsOn->AddComponent<Flicker>();

    // The living room, the first room: knocked-over things and a puddle.
    std::vector<Trash*> roomTrash{
        &kit::FixUp(s, r, {.at = {-4.2f, 0, -2.9f}, .yaw = 180}, {.look = FixUpLook::Chair}),
        &kit::FixUp(s, r, {.at = {-6.4f, 0, -5.4f}}, {.look = FixUpLook::FloorLamp}),
        &kit::FixUp(s, r, {.at = {-6.92f, 1.6f, -4.2f}, .yaw = 90}, {.look = FixUpLook::Frame}),
    };
    Trash& puddle = kit::Puddle(s, r, {.at = {-3.3f, 0, -2.2f}}, {.radius = 0.45f, .color = kit::palette::kPuddleWater});
    kit::Litter(s, r, {.at = {-4.8f, 0, -4.2f}}, {.look = LitterLook::Paper});
    kit::Litter(s, r, {.at = {-2.2f, 0, -1.0f}, .yaw = 123}, {.look = LitterLook::FoodBox});
    // The kitchen, the hallway and the study.
    kit::Litter(s, r, {.at = {-3.6f, 0, 1.2f}, .yaw = 41}, {.look = LitterLook::Can});
    kit::Litter(s, r, {.at = {-5.9f, 0, 3.3f}, .yaw = 205}, {.look = LitterLook::Paper});
    kit::Litter(s, r, {.at = {-2.5f, 0, 2.9f}, .yaw = 82}, {.look = LitterLook::Bottle});
    kit::Puddle(s, r, {.at = {-5.0f, 0, 2.6f}}, {.radius = 0.4f, .color = kit::palette::kPuddleWater});
    kit::Litter(s, r, {.at = {0.3f, 0, -1.4f}, .yaw = 164}, {.look = LitterLook::Cup});
    kit::Litter(s, r, {.at = {2.6f, 0, 2.6f}, .yaw = 246}, {.look = LitterLook::Can});
    kit::Litter(s, r, {.at = {3.9f, 0, 0.6f}, .yaw = 287}, {.look = LitterLook::Bottle});
    // The bathroom's, the last puddle.
    Trash& lastPuddle = kit::Puddle(s, r, {.at = {3.1f, 0, -2.5f}}, {.radius = 0.5f, .color = {0.13f, 0.15f, 0.1f, 1}});

    // The stations appear by the front door when the work begins.
    Object& bin = kit::TrashBin(s, r, {.at = {-0.6f, 0, -4.9f}}).Obj();
    Object& bucket = kit::MopBucket(s, r, {.at = {0.6f, 0, -4.4f}}).Obj();
    bin.SetActive(false);
    bucket.SetActive(false);

    // Doors: the front door (the way out at the end), the study door that opens by itself, the
    // bedroom door that locks and unlocks itself, and the study wardrobe the key opens.
    kit::GameDoorDesc front;
    front.name = "Front Door";
    front.position = {0, 0, -6};
    front.yaw = 180;  // used from inside
    front.width = 1.0f;
    front.type = TheType::NextScene;
    OpenLogic& exitDoor = kit::GameDoor(s, nullptr, front);
    exitDoor.Interactable = false;

    kit::GameDoorDesc study;
    study.name = "Study Door";
    study.position = {1, 0, 1.5f};
    study.yaw = 90;  // from the hallway
    study.width = 0.9f;
    OpenLogic& door2 = kit::GameDoor(s, nullptr, study);
    door2.Interactable = false;  // it will not be the player who opens it

    kit::GameDoorDesc bedroom;
    bedroom.name = "Bedroom Door";
    bedroom.position = {0, 0, 4};
    bedroom.width = 0.9f;
    bedroom.type = TheType::Locked;
    OpenLogic& doorEvil = kit::GameDoor(s, nullptr, bedroom);

    kit::DrawerDesc chest;
    chest.name = "Study Chest";
    chest.position = {4.65f, 0.55f, 2.2f};
    chest.yaw = 90;  // pulls out toward the room
    chest.size = {0.8f, 0.25f, 0.5f};
    chest.type = TheType::LockedNeedKey;
    chest.keyCode = items::ch4::kWardrobeKey;
    kit::InteractDesc note;
    note.name = "Note In The Chest";
    note.type = InteractType::NotePickUp;
    note.textCode = items::ch4::kTenantNote;
    note.position = {0, 0.08f, 0};
    note.size = {0.2f, 0.01f, 0.28f};
    note.useRadius = 1.0f;
    chest.item = note;
    kit::Drawer(s, nullptr, chest);

    // Lights that fail: a sconce in the hallway and the light over the stove.
    Flicker& lf1 = kit::FlickerLamp(s, r, {.name = "Hallway Sconce", .at = {-0.85f, 1.9f, 0.4f}, .intensity = 0.35f, .start = kit::FlickerStart::WhenTold});
    Flicker& lf2 = kit::FlickerLamp(s, r, {.name = "Stove Light", .at = {-6.5f, 1.5f, 2.0f}, .intensity = 0.3f, .start = kit::FlickerStart::WhenTold});
    // Their fittings: brass wall lights on the hallway's west wall and above the counter.
    FittingFor(s, r, lf1.Obj(), {.at = {-0.93f, 1.82f, 0.4f}, .yaw = -90, .name = "Hallway Sconce Fitting"},
               kit::LampKind::Sconce);
    FittingFor(s, r, lf2.Obj(), {.at = {-6.93f, 1.42f, 2.0f}, .yaw = -90, .name = "Stove Light Fitting"},
               kit::LampKind::Sconce);

    // The potted bush at the end of the hallway that falls over, the one to stand up again, and
    // the key that was under its pot.
    Object& bush = s.Create("Bush", r);
    bush.SetLocalPosition({0.6f, 0, 3.5f});
    kit::Add(s, bush, {.name = "Pot", .at = {0, 0.2f, 0}, .size = {0.34f, 0.4f, 0.34f}, .material = {{0.45f, 0.25f, 0.16f, 1}, Surface::Concrete}, .solid = kit::Solid::Bounds});
    kit::Add(s, bush, {.name = "Leaves", .at = {0, 0.75f, 0}, .size = {0.6f, 0.7f, 0.6f}, .material = {{0.1f, 0.22f, 0.08f, 1}}}).Get<MeshRenderer>()->mesh =
        MeshKind::Sphere;
    auto fall = std::make_shared<AnimationClip>("Fall", 0.6f, false);
    fall->EulerKeys("", {{0, {0, 0, 0}}, {0.45f, {0, 0, 70}}, {0.6f, {0, 0, 88}}});
    PlayOnTrigger(bush, fall);
    Sound(bush, SoundBank::Get().Prop(PropSound::Damage), {.range = 10});
    Trash& bushFall = kit::FixUp(s, r, {.at = {0.6f, 0, 3.5f}}, {.look = FixUpLook::Bush});
    bushFall.Obj().SetActive(false);
    kit::InteractDesc keyProp;
    keyProp.name = "Wardrobe Key";
    keyProp.type = InteractType::ItemPickUp;
    keyProp.textCode = items::ch4::kWardrobeKey;
    keyProp.position = {0.15f, 0.02f, 3.2f};
    keyProp.size = {0.06f, 0.01f, 0.02f};
    keyProp.useRadius = 1.0f;
    keyProp.slot = kit::Slot::Keys;
    keyProp.look = InteractLook::Key;
    Interact& key = kit::InteractProp(s, r, keyProp);
    key.Interactable = false;
    key.Obj().SetActive(false);

    // Sounds of the bathroom scare and the bedroom.
    Object& bulbAt = s.Create("Bulb Burst", r);
    bulbAt.SetLocalPosition({3.0f, 2.4f, -3.5f});
    AudioSource& bulb = Sound(bulbAt, SoundBank::Get().Prop(PropSound::BulbBurst), {.range = 12});
    Object& cryAt = s.Create("Crying", r);
    cryAt.SetLocalPosition({0.4f, 1.0f, 6.2f});
    AudioSource& cry = Sound(cryAt, SoundBank::Get().Prop(PropSound::Crying), {.volume = 0.8f, .loop = true, .range = 9});
    // Whispers that cross the bathroom from the mirror to the door.
    Object& whisper = s.Create("Whisper", r);
    whisper.SetLocalPosition({2.9f, 1.5f, -5.6f});
    auto cross = std::make_shared<AnimationClip>("Cross", 4.0f, false);
    cross->PositionKeys("", {{0, {2.9f, 1.5f, -5.6f}}, {4.0f, {1.2f, 1.6f, -3.5f}}});
    PlayOnTrigger(whisper, cross);
    Sound(whisper, SoundBank::Get().Prop(PropSound::Whisper), {.volume = 0.9f, .range = 8});

    // Where the scares turn the head: the study door, the bush, the bedroom door.
    Object& look1 = s.Create("Look1", r);
    look1.SetLocalPosition({1.0f, 1.4f, 1.5f});
    Sound(look1, SoundBank::Get().Sfx(Sfx::Apparition), {.volume = 0.9f, .range = 14});
    Object& look2 = s.Create("Look2", r);
    look2.SetLocalPosition({0.5f, 0.5f, 3.4f});
    Object& look3 = s.Create("Look3", r);
    look3.SetLocalPosition({0, 1.5f, 3.6f});
    Object& ghost = BuildGhost(s, r, {0, 0, 3.55f}, 180);

    // T[0] the hallway by the living room (walked through again and again), T[1] before the
    // bedroom door (followed in and out, so the bush falls while the player stands there), T[2]
    // the bathroom.
    Trigger& t0 = kit::TriggerVolume(s, r, {.name = "T0 Hallway", .at = {0, 1, -3.0f}, .size = {1.8f, 2, 2.4f}, .latch = kit::Latch::Follows});
    Trigger& t1 = kit::TriggerVolume(s, r, {.name = "T1 Bedroom Door", .at = {0, 1, 3.2f}, .size = {1.8f, 2, 1.6f}, .latch = kit::Latch::Follows});
    Trigger& t2 = kit::TriggerVolume(s, r, {.name = "T2 Bathroom", .at = {3.0f, 1, -3.6f}, .size = {3.7f, 2, 4.6f}});

    SystemRigOptions o;
    o.fadeStart = false;
    o.randomNoise = true;
    o.noiseMin = {-7, 0, -6};
    o.noiseMax = {5, 2.6f, 8};
    o.playerPosition = flat.playerStart;
    o.flashlightOn = false;
    o.flashSwitchable = false;  // the chapter hands the flashlight over as it opens
    SystemRig rig = BuildSystemRig(s, o);
    if (auto* volume = rig.system->Get<PostVolume>()) volume->settings.vignetteIntensity = 0.5f;

    // The player hangs under an anchor so the cleaning start is the same local position whatever
    // the flat's place in the world.
    _S4& chapter = rig.system->AddComponent<_S4>();
    Object& anchor = s.Create("Player Anchor");
    anchor.SetPosition(flat.cleaningStart - chapter.CleaningStart);
    rig.player->SetParent(&anchor, true);

    chapter.Refs = {.Lightswitch = switches,
                    .LightswitchRandom = {switches[0], switches[1], switches[2], switches[4]},
                    .RoomTrash = roomTrash,
                    .Puddle = &puddle.Obj(),
                    .LastPuddle = &lastPuddle.Obj(),
                    .PlayerBody = rig.player,
                    .Bucket = &bucket,
                    .Bin = &bin,
                    .Door2 = &door2,
                    .LF1 = &lf1,
                    .LF2 = &lf2,
                    .DoorEvil = &doorEvil,
                    .BushAnim = &bush,
                    .BushFall = &bushFall,
                    .Key = &key,
                    .LastLightswitch = bathroomSwitch,
                    .LastLamp = &lastLamp,
                    .Bulb = &bulb,
                    .Cry = &cry,
                    .Whisper = &whisper,
                    .Ghost = &ghost,
                    .Look1 = &look1,
                    .Look2 = &look2,
                    .Look3 = &look3,
                    .ExitDoor = &exitDoor,
                    .End = &BuildEndScreen(s, 150, 80),
                    .T = {&t0, &t1, &t2}};
}

}  // namespace ll
