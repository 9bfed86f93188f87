// Chapter 6, the family basement: the bulbs and their switches, the cleaning from the stairs to
// the play corner, the owner hiding by the cold-store door, the doll on its shelf, the girl's four
// places, the chained stairs door, the garden door, the toy box with its code lock behind planks,
// the clue notes and the board of numbered toys, and the chapter's script with its references.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"
#include "game/chapters/flicker.h"
#include "game/chapters/little_footsteps.h"
#include "game/chapters/s6.h"
#include "game/cleaning/trash.h"
#include "game/core/items.h"
#include "game/interaction/code_digits.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/chapter_cues.h"
#include "scenes/basement.h"
#include "scenes/basement_toys.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/code_lock_props.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/npc_props.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/world_props.h"

namespace ll {

using namespace kit;

namespace {

constexpr int kSomethingOnTheWall = 7;  // the board's line
using items::ch6::kGrandfathersNote;
constexpr int kClueNotes[] = {items::ch6::kClue1, items::ch6::kClue2, items::ch6::kClue3, items::ch6::kClue4};
constexpr int kOwnerName = 4;

// A bare bulb on its cord and the wall switch that lights it; dark at first unless lit.
Interact& BulbSwitch(Scene& s, const std::string& name, Vec3 at, Vec3 bulbAt, bool onZWall, bool lit) {
    Interact& it = SwitchedLamp(s, {.name = name, .at = at, .lampAt = bulbAt, .lit = lit, .onZWall = onZWall, .intensity = 1.3f,
                                    .range = 6.0f, .color = Color{1.0f, 0.72f, 0.45f, 1}});  // a weak old filament
    Object& glow = s.Create("Bulb", it.LampsOn);
    glow.SetLocalScale(Vec3(0.07f));
    auto& g = glow.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{1, 0.85f, 0.6f, 1});
    g.emission = {1, 0.75f, 0.45f, 1};
    g.emissionStrength = 1.4f;
    g.castShadows = false;
    it.LampsOff->SetLocalScale(Vec3(0.07f));
    Object& cord = s.Create(name + " Cord");
    cord.SetPosition(bulbAt + Vec3(0, 0.2f, 0));
    cord.SetLocalScale({0.008f, 0.36f, 0.008f});
    cord.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.05f, 0.05f, 0.05f, 1});
    return it;
}

Object& Marker(Scene& s, Object* r, const std::string& name, Vec3 at) {
    Object& o = s.Create(name, r);
    o.SetLocalPosition(at);
    return o;
}

Interact& NoteOn(Scene& s, Object* r, const std::string& name, int code, Vec3 at, float yaw = 0) {
    kit::InteractDesc p;
    p.name = name;
    p.type = InteractType::NotePickUp;
    p.textCode = code;
    p.position = at;
    p.size = {0.15f, 0.005f, 0.21f};
    p.useRadius = 1.1f;
    Interact& note = kit::InteractProp(s, r, p);
    note.Obj().SetRotation(EulerDeg(0, yaw, 0));
    return note;
}

}  // namespace

void BuildChapter6(Scene& s) {
    const Basement base = BuildBasementRooms(s);
    Object* r = base.root;

    // The bulbs: the foot of the stairs and the play corner (lit: the owner left them on), the storage.
    std::vector<Interact*> switches{
        &BulbSwitch(s, "Switch Stairs", {-5.53f, 1.2f, -2.3f}, {-4.6f, 2.1f, -1.6f}, true, true),
        &BulbSwitch(s, "Switch Storage", {-2.4f, 1.2f, 0.93f}, {-4.4f, 2.1f, 3.0f}, false, true),
        &BulbSwitch(s, "Switch Play Corner", {1.93f, 1.2f, 1.3f}, {4.2f, 2.1f, 3.0f}, true, true),
    };
    // The bulb in the middle that fails when the house turns.
    Flicker& middleBulb = kit::FlickerLamp(s, r, {.name = "Middle Bulb", .at = {1.2f, 2.05f, -2.4f}, .intensity = 0.5f, .start = kit::FlickerStart::WhenTold});

    // The cleaning: litter from years of nobody coming down, water under the boiler, what fell.
    const Vec3 litter[] = {{-4.0f, 0, -3.3f}, {-2.6f, 0, -0.9f}, {-1.2f, 0, -3.9f}, {1.6f, 0, -1.0f},
                           {3.6f, 0, -2.6f},  {-5.2f, 0, 3.4f},  {-3.6f, 0, 1.8f},  {5.6f, 0, 2.4f}};
    for (size_t i = 0; i < std::size(litter); ++i)
        kit::Litter(s, r, {.at = litter[i], .yaw = 53.0f * static_cast<float>(i)}, {.look = kit::LitterLookFor(i)});
    kit::Puddle(s, r, {.at = {5.0f, 0, -3.4f}}, {.radius = 0.5f, .color = kit::palette::kPuddleWater});
    kit::Puddle(s, r, {.at = {-1.0f, 0, -4.3f}}, {.radius = 0.35f, .color = {0.14f, 0.15f, 0.13f, 1}});  // under the drain
    kit::Puddle(s, r, {.at = {-6.0f, 0, -1.5f}}, {.radius = 0.3f, .color = kit::palette::kPuddleWater});
    kit::FixUp(s, r, {.at = {-3.9f, 0, 3.6f}, .yaw = 90}, {.look = FixUpLook::Chair});
    Trash& cage = kit::FixUp(s, r, {.at = {2.4f, 0, 2.3f}}, {.look = FixUpLook::Cage});

    // The doll on the shelf over the toy chest, and the doll on the floor it becomes.
    const Vec3 shelfAt{5.2f, 1.55f, 4.78f};
    kit::Add(s, r, {.name = "Doll Shelf", .at = shelfAt - Vec3(0, 0.02f, 0), .size = {0.9f, 0.03f, 0.3f}, .material = {{0.32f, 0.24f, 0.16f, 1}, Surface::Wood}, .solid = kit::Solid::Bounds});
    Object& dollAnim = BuildShelfDoll(s, r, shelfAt);
    auto fall = std::make_shared<AnimationClip>("Fall", 0.5f, false);
    fall->PositionKeys("", {{0, shelfAt}, {0.15f, shelfAt + Vec3(0, 0.05f, -0.25f)}, {0.5f, {5.0f, 0.08f, 4.0f}}});
    fall->EulerKeys("", {{0, {0, 180, 0}}, {0.5f, {85, 180, 30}}});
    PlayOnTrigger(dollAnim, fall);
    Trash& dollFix = kit::FixUp(s, r, {.at = shelfAt, .yaw = 180}, {.look = FixUpLook::Doll});
    dollFix.Obj().SetActive(false);

    // The stations appear at the foot of the stairs when the work begins.
    Object& bin = kit::TrashBin(s, r, {.at = {-5.1f, 0, -0.6f}}).Obj();
    Object& bucket = kit::MopBucket(s, r, {.at = {-3.3f, 0, -0.5f}}).Obj();
    bin.SetActive(false);
    bucket.SetActive(false);

    // Doors: the house door at the top of the stairs (and its chained twin), the cold store that
    // will not open, and the garden door, chained, that the bolt cutter opens.
    kit::GameDoorDesc stairs;
    stairs.name = "Stairs Door";
    stairs.position = base.stairDoor;
    stairs.yaw = 180;
    stairs.type = TheType::Locked;
    OpenLogic& door1 = kit::GameDoor(s, nullptr, stairs);
    door1.Interactable = false;  // the way the player came in; the job is down here
    stairs.name = "Stairs Door Chained";
    OpenLogic& door2 = kit::GameDoor(s, nullptr, stairs);
    door2.Obj().SetActive(false);
    Object& chain = BuildDoorChain(s, base.stairDoor + Vec3(0, 1.0f, 0.08f), 180);
    chain.SetActive(false);

    kit::GameDoorDesc store;
    store.name = "Cold Store Door";
    store.position = base.storeDoor;
    store.type = TheType::Locked;
    store.colour = {0.25f, 0.27f, 0.25f, 1};
    OpenLogic& lockDoor = kit::GameDoor(s, nullptr, store);

    kit::GameDoorDesc garden;
    garden.name = "Garden Door";
    garden.position = base.gardenDoor;
    garden.yaw = 90;
    garden.type = TheType::LockedNeedKey;
    garden.keyCode = items::ch6::kBoltCutter;
    garden.colour = {0.22f, 0.2f, 0.17f, 1};
    OpenLogic& exitDoor = kit::GameDoor(s, nullptr, garden);
    exitDoor.Interactable = false;
    Object& gardenChain = BuildDoorChain(s, base.gardenDoor + Vec3(-0.08f, 1.0f, 0), 90);
    auto drop = std::make_shared<AnimationClip>("Drop", 0.6f, false);
    drop->PositionKeys("", {{0, gardenChain.LocalPosition()}, {0.6f, gardenChain.LocalPosition() + Vec3(-0.1f, -0.95f, 0)}});
    PlayOnTrigger(gardenChain, drop);
    exitDoor.KeyAnimation = &gardenChain;

    // The owner hides in the nook between the storage wall and a shelf unit beside the cold
    // store, behind boxes, and jumps out into the player's way.
    const Vec3 hideAt{-1.45f, 0, 4.55f};
    Object& jumpIn = s.Create("JumpIn", r);
    jumpIn.SetLocalPosition(hideAt);
    kit::Add(s, r, {.name = "Nook Shelf", .at = {-0.85f, 0.95f, 4.5f}, .size = {0.4f, 1.9f, 1.0f}, .material = {{0.26f, 0.26f, 0.27f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
    BasementBoxes(s, r, "Boxes In The Nook", {-1.7f, 0, 3.85f}, 5, 4.2f);
    BasementBoxes(s, r, "Boxes In The Nook B", {-1.2f, 0, 3.9f}, 5, 2.6f);
    auto out = std::make_shared<AnimationClip>("Jump Out", 0.25f, false);
    out->PositionKeys("", {{0, hideAt}, {0.12f, hideAt + Vec3(0.3f, 0.25f, -0.4f)}, {0.25f, {-0.3f, 0, 3.5f}}});
    PlayOnTrigger(jumpIn, out);
    kit::PersonDesc owner;
    owner.name = "Owner";
    owner.yaw = 160;
    owner.top = {0.2f, 0.26f, 0.2f, 1};
    owner.bottom = {0.15f, 0.14f, 0.13f, 1};
    owner.hair = {0.1f, 0.08f, 0.06f, 1};
    owner.height = 1.78f;
    owner.look = PersonLook::Man;
    owner.nameCode = kOwnerName;
    owner.lines = {9, 10, 11};
    NPCDialogue& npc = kit::Person(s, &jumpIn, owner);
    if (auto* agent = npc.Obj().Get<NavAgent>()) agent->SetEnabled(false);  // the jump moves the owner

    // The girl: on the boxes in the storage, under the failing bulb, by the boiler, by the garden door.
    Object& girl1 = BuildGirl(s, r, "Girl1", {-5.6f, 0.9f, 4.5f}, 150);
    Object& girl2 = BuildGirl(s, r, "Girl2", {1.2f, 0, -2.4f}, 220);
    Object& girl3 = BuildGirl(s, r, "Girl3", {6.4f, 0, -2.0f}, 250);
    Object& girl4 = BuildGirl(s, r, "Girl4", {6.2f, 0, -3.3f}, 270);
    Object& look1 = Marker(s, r, "Look1", {-5.6f, 1.8f, 4.5f});
    Object& look2 = Marker(s, r, "Look2", {6.4f, 1.0f, -2.0f});
    Object& look3 = Marker(s, r, "Look3", {6.2f, 1.0f, -3.3f});

    // Sounds: the burst when the bulbs go, the giggles.
    Object& explodeAt = Marker(s, r, "Burst", {0, 2.2f, 0});
    AudioSource& explode = Sound(explodeAt, SoundBank::Get().Prop(PropSound::BulbBurst), {.range = 16});
    Object& laughAt = Marker(s, r, "Laugh", {4.5f, 1.0f, 4.2f});
    AudioSource& laugh = Sound(laughAt, SoundBank::Get().Prop(PropSound::Giggle), {.volume = 0.9f, .range = 14});
    Object& laugh2At = Marker(s, r, "Laugh Near", {6.2f, 1.0f, -3.3f});
    AudioSource& laugh2 = Sound(laugh2At, SoundBank::Get().Prop(PropSound::Giggle), {.range = 10});
    Object& laugh3At = Marker(s, r, "Laugh Far", {-6.0f, 1.5f, 3.5f});
    AudioSource& laugh3 = Sound(laugh3At, SoundBank::Get().Prop(PropSound::Whisper), {.volume = 0.8f, .range = 14});

    // Little feet that run across the middle, with nobody in them.
    Object& steps = Marker(s, r, "Little Steps", {-3.0f, 0.05f, -2.0f});
    auto run = std::make_shared<AnimationClip>("Foot", 2.4f, false);
    run->PositionKeys("", {{0, {-3.0f, 0.05f, -2.0f}}, {2.4f, {2.0f, 0.05f, -3.5f}}});
    for (int i = 0; i < 8; ++i) run->Event(0.15f + 0.29f * static_cast<float>(i), "FootSteps");
    auto& stepsAnim = steps.AddComponent<Animator>();
    stepsAnim.AddState("Idle");
    stepsAnim.AddState("Foot", run);
    Sound(steps, nullptr, {.volume = 0.8f, .range = 12});
    steps.AddComponent<LittleFootsteps>();

    // The toys on the rug; the bear is the one that changes.
    const PlayCorner toys = BuildToys(s, r);

    // The toy box in its alcove in the north-east corner, boarded up until the house lets it be.
    CodeLockProp boxProp;
    boxProp.name = "Toy Box";
    boxProp.position = {6.45f, 0, 1.8f};
    boxProp.yaw = 90;  // the padlock faces into the room
    boxProp.code = ToyCode();
    CodeLockCase box = BuildCodeLockCase(s, boxProp, r);
    // The board of numbered toys on the east wall: a cork backing to look at, the pictures on it.
    const Vec3 boardAt{6.92f, 1.45f, 3.4f};
    kit::InteractDesc boardUse;
    boardUse.name = "Clue Board";
    boardUse.textCode = kSomethingOnTheWall;
    boardUse.position = boardAt;
    boardUse.size = {1.3f, 0.75f, 0.02f};
    boardUse.useRadius = 1.5f;
    Interact& boardLook = kit::InteractProp(s, r, boardUse);
    boardLook.Obj().SetRotation(EulerDeg(0, 90, 0));  // faces into the room
    boardLook.Obj().Get<MeshRenderer>()->color = {0.5f, 0.38f, 0.25f, 1};
    boardLook.Obj().Find("Cam Location")->SetPosition(boardAt + Vec3(-0.75f, 0.05f, 0));
    BuildClueBoard(s, r, boardAt + Vec3(-0.015f, 0, 0), 90);
    box.lock->Board = &boardLook;
    Object& planks = BuildPlanks(s, r, {6.0f, 0, 1.8f});

    // The notes: the grandfather's note on a box and the first clue in the storage, the second behind the
    // shelving that slides, the third on the workbench, the fourth on the little table.
    Interact& note1 = NoteOn(s, r, "Grandfather's Note", kGrandfathersNote, {-2.35f, 0.28f, 4.6f}, 10);
    Interact& note2 = NoteOn(s, r, "Clue One", kClueNotes[0], {-6.65f, 0.97f, 2.6f}, 80);
    Object& shelve = *r->Find("Shelving West");
    auto slide = std::make_shared<AnimationClip>("Slide", 1.4f, false);
    slide->PositionKeys("", {{0, shelve.LocalPosition()}, {1.4f, shelve.LocalPosition() + Vec3(0.15f, 0, 1.2f)}});
    PlayOnTrigger(shelve, slide);
    Sound(shelve, SoundBank::Get().Prop(PropSound::Damage), {.volume = 0.7f, .range = 10});
    NoteOn(s, r, "Clue Two", kClueNotes[1], {-6.92f, 1.3f, 2.2f}, 90).Obj().SetRotation(EulerDeg(0, 90, 90));
    NoteOn(s, r, "Clue Three", kClueNotes[2], {3.5f, 0.92f, -4.6f}, 200);
    NoteOn(s, r, "Clue Four", kClueNotes[3], {3.1f, 0.51f, 3.5f}, 30);

    // T[0] before the cold store, T[1] the play corner, T[2] the storage, T[3] the foot of the
    // stairs (only while standing there), T[4] the boiler, T[5] the middle, T[6] by the garden door.
    Trigger& t0 = kit::TriggerVolume(s, r, {.name = "T0 Cold Store", .at = {0, 1, 3.9f}, .size = {2.8f, 2, 2.2f}});
    Trigger& t1 = kit::TriggerVolume(s, r, {.name = "T1 Play Corner", .at = {4.3f, 1, 3.0f}, .size = {3.2f, 2, 3.6f}});
    Trigger& t2 = kit::TriggerVolume(s, r, {.name = "T2 Storage", .at = {-4.5f, 1, 3.0f}, .size = {4.8f, 2, 3.8f}});
    Trigger& t3 = kit::TriggerVolume(s, r, {.name = "T3 Foot Of Stairs", .at = {-5.2f, 1, -1.6f}, .size = {3.2f, 2, 2.0f}, .latch = kit::Latch::Follows});
    Trigger& t4 = kit::TriggerVolume(s, r, {.name = "T4 Boiler", .at = {5.0f, 1, -3.6f}, .size = {3.6f, 2, 2.6f}});
    Trigger& t5 = kit::TriggerVolume(s, r, {.name = "T5 Middle", .at = {-0.5f, 1, -1.5f}, .size = {3.0f, 2, 3.0f}});
    Trigger& t6 = kit::TriggerVolume(s, r, {.name = "T6 Garden Door", .at = {5.8f, 1, -2.2f}, .size = {2.2f, 2, 2.4f}});

    SystemRigOptions o;
    o.fadeStart = false;  // the chapter's opening fades in and hands over movement
    o.randomNoise = false;  // the creaking starts when the doll falls
    o.noiseMin = {-7, 0, -5};
    o.noiseMax = {7, 2.5f, 5};
    o.playerPosition = base.playerStart;
    o.playerYaw = 30;  // down the stairs, into the basement
    o.flashlightOn = false;
    o.flashSwitchable = false;  // the chapter hands the flashlight over as it opens
    SystemRig rig = BuildSystemRig(s, o);
    if (auto* volume = rig.system->Get<PostVolume>()) volume->settings.vignetteIntensity = 0.5f;

    // The player hangs under an anchor so the cleaning start is the same local position whatever
    // the basement's place in the world.
    _S6& chapter = rig.system->AddComponent<_S6>();
    Object& anchor = s.Create("Player Anchor");
    anchor.SetPosition(base.cleaningStart - chapter.CleaningStart);
    rig.player->SetParent(&anchor, true);

    chapter.Refs = {.NPC = &npc,
                    .JumpIn = &jumpIn,
                    .LockDoor = &lockDoor,
                    .PlayerBody = rig.player,
                    .Bucket = &bucket,
                    .Bin = &bin,
                    .Cage = &cage,
                    .DollAnim = &dollAnim,
                    .DollFix = &dollFix,
                    .Girl1 = &girl1,
                    .Girl2 = &girl2,
                    .Girl3 = &girl3,
                    .Girl4 = &girl4,
                    .Look1 = &look1,
                    .Look2 = &look2,
                    .Look3 = &look3,
                    .Switch = switches,
                    .Light = &middleBulb,
                    .Door1 = &door1.Obj(),
                    .Door2 = &door2,
                    .Chain = &chain,
                    .Explode = &explode,
                    .Laught = &laugh,
                    .Laught2 = &laugh2,
                    .Laught3 = &laugh3,
                    .Toy1 = toys.bear,
                    .Toy2 = toys.changedBear,
                    .Board1 = &planks,
                    .Note1 = &note1,
                    .Note2 = &note2,
                    .Shelve = &shelve,
                    .Steps = &steps,
                    .ExitDoor = &exitDoor,
                    .End = &BuildEndScreen(s, 200, 0)};
    chapter.T = {&t0, &t1, &t2, &t3, &t4, &t5, &t6};
}

}  // namespace ll
