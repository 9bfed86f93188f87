// Chapter 13, the office: the doors and their labels, the key and the note that tells where it
// is, the storage room and what waits in it, the mess the work is made of, the screens, the
// sounds, and the chapter's script with its references.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/chapters/flicker.h"
#include "game/chapters/s13.h"
#include "game/cleaning/end_screen.h"
#include "game/cleaning/trash.h"
#include "game/core/items.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/interaction/world_label.h"
#include "game/npc/entity.h"
#include "game/npc/npc_dialogue.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/chapter_cues.h"
#include "scenes/office.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/npc_props.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/ui_kit.h"
#include "scenes/prefabs/world_props.h"
#include "scenes/prefabs/npc_props.h"

namespace ll {

using namespace kit;

namespace {

// Item codes of the chapter: the note that says where the key is, and the key.
using items::ch13::kStorageNote, items::ch13::kStorageKey;
// The door labels' text codes.
constexpr int kLabelStorage = 46, kLabelManager = 47, kLabelAnalyst = 48, kLabelMeeting = 49, kLabelWashroom = 50;

// The man in the suit as a pursuer: a person who walks after the player and catches. The first
// one waits with his hunt switched off; the ones who come back hunt at once.
Object& BuildSuitedPursuer(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, bool hunting) {
    kit::PersonDesc p;
    p.name = name;
    p.position = at;
    p.yaw = yaw;
    p.skin = {0.6f, 0.58f, 0.56f, 1};
    p.top = {0.035f, 0.035f, 0.045f, 1};
    p.bottom = {0.03f, 0.03f, 0.04f, 1};
    p.hair = {0.04f, 0.04f, 0.04f, 1};
    p.look = PersonLook::SuitedFigure;  // no face, two hollows where the eyes should be
    p.height = 1.88f;
    p.talkable = kit::Talkable::No;
    p.gaze = kit::Gaze::Ahead;
    p.walkSpeed = 1.5f;
    Object& man = kit::Person(s, parent, p).Obj();
    kit::PointLight(s, man, {.name = "Rim", .at = {0, 1.6f, -0.6f}, .intensity = 0.4f, .range = 2.0f, .color = {0.5f, 0.55f, 0.7f, 1}});
    if (auto* agent = man.Get<NavAgent>()) {
        agent->radius = 0.3f;
        agent->stoppingDistance = 0.5f;
        agent->speed = 1.5f;
    }
    auto& hunt = man.AddComponent<Entity>();
    hunt.Idle = false;
    hunt.SetEnabled(hunting);
    return man;
}

// A monitor that lights up by itself: its pale face and the cold light it throws, hidden.
Object& LitScreen(Scene& s, Object* r, const std::string& name, Vec3 face, float yaw) {
    Object& screen = s.Create(name, r);
    screen.SetLocalPosition(face);
    screen.SetLocalRotation(EulerDeg(0, yaw, 0));
    Object& glass = kit::Add(s, screen, {.name = "Face", .at = {0, 0, -0.004f}, .size = {0.5f, 0.29f, 0.004f}, .material = {{0.6f, 0.7f, 0.75f, 1}, Surface::Glass}});
    if (auto* m = glass.Get<MeshRenderer>()) {
        m->emission = {0.65f, 0.8f, 0.95f, 1};
        m->emissionStrength = 2.2f;
    }
    // Rows of words nobody typed.
    for (int i = 0; i < 5; ++i)
        kit::Add(s, screen, {.name = "Line", .at = {-0.05f + 0.02f * static_cast<float>(i % 2), 0.09f - 0.045f * static_cast<float>(i), -0.008f}, .size = {0.34f - 0.05f * static_cast<float>(i % 3), 0.012f, 0.002f}, .material = {{0.1f, 0.12f, 0.15f, 1}}});
    kit::PointLight(s, screen, {.name = name + " Light", .at = {0, 0.1f, -0.5f}, .intensity = 0.6f, .range = 3.5f, .color = {0.6f, 0.75f, 1.0f, 1}});
    screen.SetActive(false);
    return screen;
}

// The door labels: a plate over each door, read on the screen while the player is near it.
void DoorLabels(Scene& s, Object* r, const std::vector<std::pair<Vec3, int>>& labels) {
    Object& layer = s.Create("Door Labels");
    auto& canvas = layer.AddComponent<Canvas>();
    canvas.sortOrder = 5;  // under the HUD
    canvas.raycasterEnabled = false;
    layer.AddComponent<RectTransform>().Stretch();
    for (const auto& [at, code] : labels) {
        const std::string text = Zudevede::DialogueText(code);
        Object& plate = kit::Add(s, r, {.name = "Label " + text, .at = at, .size = {0.42f, 0.12f, 0.015f}, .material = {{0.75f, 0.72f, 0.62f, 1}, Surface::Metal}});
        Text& label = ui::Label(s, &layer, text, text, 30, {0, 0}, {400, 60}, {0, 0});
        label.color = {0.92f, 0.9f, 0.84f, 1};
        auto& sign = plate.AddComponent<WorldLabel>();
        sign.label = &label;
        label.Obj().SetActive(false);
    }
}

kit::GameDoorDesc OfficeDoor(const char* name, Vec3 at, float yaw, TheType type) {
    kit::GameDoorDesc d;
    d.name = name;
    d.position = at;
    d.yaw = yaw;
    d.width = 0.9f;
    d.type = type;
    d.colour = {0.42f, 0.36f, 0.28f, 1};
    return d;
}

}  // namespace

void BuildChapter13(Scene& s) {
    const Office office = BuildOfficeRooms(s);
    Object* r = office.root;

    // The doors: the way out between the floor and the lobby, the four rooms on the north side and
    // the washroom on the west. The storage room wants its key.
    OpenLogic& wayOut = kit::GameDoor(s, nullptr, OfficeDoor("Way Out", office.wayOut, -90, TheType::IsClose));
    kit::GameDoorDesc storageDoor = OfficeDoor("Storage Door", office.storageDoor, 0, TheType::LockedNeedKey);
    storageDoor.keyCode = kStorageKey;
    OpenLogic& storage = kit::GameDoor(s, nullptr, storageDoor);
    kit::GameDoor(s, nullptr, OfficeDoor("Meeting Room Door", {-6.0f, 0, 3.0f}, 0, TheType::IsClose));
    kit::GameDoor(s, nullptr, OfficeDoor("Manager Door", {-1.0f, 0, 3.0f}, 0, TheType::IsClose));
    kit::GameDoor(s, nullptr, OfficeDoor("Analyst Door", {3.0f, 0, 3.0f}, 0, TheType::IsClose));
    kit::GameDoor(s, nullptr, OfficeDoor("Washroom Door", {-5.0f, 0, 0.0f}, -90, TheType::IsClose));
    DoorLabels(s, r,
               {{{7.0f, 2.3f, 2.92f}, kLabelStorage},
                {{-1.0f, 2.3f, 2.92f}, kLabelManager},
                {{3.0f, 2.3f, 2.92f}, kLabelAnalyst},
                {{-6.0f, 2.3f, 2.92f}, kLabelMeeting},
                {{-4.92f, 2.3f, 0.0f}, kLabelWashroom}});

    // The note at the reception that says where the key is, and the key on the analyst's shelf.
    kit::InteractDesc note;
    note.name = "Storage Note";
    note.type = InteractType::NotePickUp;
    note.textCode = kStorageNote;
    note.position = {-7.0f, 1.07f, -5.5f};
    note.size = {0.2f, 0.01f, 0.28f};
    note.useRadius = 1.2f;
    kit::InteractProp(s, r, note);
    kit::InteractDesc keyProp;
    keyProp.name = "Storage Key";
    keyProp.type = InteractType::ItemPickUp;
    keyProp.textCode = kStorageKey;
    keyProp.position = office.analystShelf;
    keyProp.size = {0.07f, 0.01f, 0.025f};
    keyProp.useRadius = 1.1f;
    keyProp.slot = kit::Slot::Keys;
    keyProp.look = InteractLook::Key;
    Interact& key = kit::InteractProp(s, r, keyProp);

    // Behind the storage door: the knocking, and him.
    Object& noiseAt = s.Create("Storage Noise", r);
    noiseAt.SetLocalPosition(office.storageInside + Vec3(0, 1.2f, 0));
    AudioSource& noise = Sound(noiseAt, SoundBank::Get().Incidents(Incident::PipeKnock).front(), {.volume = 0.9f, .loop = true, .range = 10});
    Object& suit1 = BuildSuitedPursuer(s, r, "Suit1", office.storageInside, 180, false);
    kit::PointLight(s, r, {.name = "Storage Bulb", .at = {7.0f, 2.4f, 5.0f}, .intensity = 0.35f, .range = 4, .color = {1.0f, 0.55f, 0.35f, 1}});
    // The lights that fail while he hunts: the corridor's panels flicker.
    Object& lightFlick = s.Create("LightFlick", r);
    for (float x : {-4.0f, 1.0f, 6.0f})
        kit::FlickerLamp(s, lightFlick, {.name = "Failing Light " + std::to_string(static_cast<int>(x)), .at = {x, 2.5f, 1.8f}, .intensity = 0.6f});
    lightFlick.SetActive(false);
    // He comes back from the washroom.
    Object& spawn = s.Create("Return Point", r);
    spawn.SetLocalPosition(office.returnSpawn);
    spawn.SetLocalRotation(EulerDeg(0, 90, 0));

    // The mess of the night: rubbish by the desks, spilt coffee and water, things knocked over. At
    // least five of each kind, so each screen has lit before the last piece is done.
    const Vec3 litter[] = {{-1.6f, 0, -4.6f}, {0.6f, 0, -6.2f}, {4.4f, 0, -4.0f}, {6.4f, 0, -1.6f},
                           {-3.8f, 0, -2.0f}, {2.4f, 0, 0.2f},  {8.2f, 0, -4.8f}, {-4.2f, 0, 1.6f}};
    for (size_t i = 0; i < std::size(litter); ++i)
        kit::Litter(s, r, {.at = litter[i], .yaw = 41.0f * static_cast<float>(i)}, {.look = kit::LitterLookFor(i)});
    const Color coffee{0.2f, 0.13f, 0.08f, 1};
    kit::Puddle(s, r, {.at = {1.4f, 0, -4.4f}}, {.radius = 0.4f, .color = coffee});
    kit::Puddle(s, r, {.at = {6.4f, 0, -4.4f}}, {.radius = 0.35f, .color = kit::palette::kPuddleWater});
    kit::Puddle(s, r, {.at = {-3.6f, 0, 0.6f}}, {.radius = 0.45f, .color = kit::palette::kPuddleWater});
    kit::Puddle(s, r, {.at = {4.4f, 0, 1.6f}}, {.radius = 0.4f, .color = coffee});
    kit::Puddle(s, r, {.at = {-7.4f, 0, -0.4f}}, {.radius = 0.45f, .color = kit::palette::kPuddleWater});  // the washroom floor
    kit::FixUp(s, r, {.at = {1.4f, 0, -1.4f}, .yaw = 70}, {.look = FixUpLook::Chair});
    kit::FixUp(s, r, {.at = {1.3f, 0, 1.8f}, .yaw = 200}, {.look = FixUpLook::Chair});
    kit::FixUp(s, r, {.at = {8.3f, 0, 0.4f}, .yaw = 180}, {.look = FixUpLook::FloorLamp});  // fallen away from the east wall
    kit::FixUp(s, r, {.at = {5.0f, 1.6f, 2.92f}, .yaw = 180}, {.look = FixUpLook::Frame});  // fallen off the wall by the rooms
    kit::FixUp(s, r, {.at = {-2.0f, 0, 2.2f}, .yaw = 140}, {.look = FixUpLook::Chair});

    // The stations appear where the work begins.
    Object& bucketBin = s.Create("BucketBin", r);
    kit::TrashBin(s, bucketBin, {.at = office.cleaningStart + Vec3(-0.7f, -0.05f, -0.4f)});
    kit::MopBucket(s, bucketBin, {.at = office.cleaningStart + Vec3(0.7f, -0.05f, -0.4f)});
    bucketBin.SetActive(false);

    Object* screens[3] = {};
    for (int i = 0; i < 3; ++i)
        screens[i] = &LitScreen(s, r, "Screen" + std::to_string(i + 1), office.screens[i], office.screenYaw[i]);

    // The whispering that grows with every screen, and the sound of a catch.
    Object& whisperAt = s.Create("Whisper", r);
    whisperAt.SetLocalPosition({2.0f, 1.6f, -2.0f});
    AudioSource& whisper = Sound(whisperAt, SoundBank::Get().Prop(PropSound::Whisper), {.volume = 0.25f, .loop = true, .range = 30});
    whisper.spatialBlend = 0.3f;  // all round the floor, not from one desk
    whisper.SetEnabled(false);
    Object& dead = s.Create("Dead", r);
    AudioSource& catchSound = Sound(dead, SoundBank::Get().Prop(PropSound::Catch), {.range = 50});
    catchSound.spatialBlend = 0;
    catchSound.playOnAwake = true;
    dead.SetActive(false);

    Object& doll = kit::Doll(s, *r, {.at = {-0.6f, 0.75f, -5.35f}, .yaw = 180});  // on the first desk, facing the chair
    doll.SetActive(false);

    // T[0] the aisle by the rooms' doors, T[1] before the storage door, T[2] the lobby.
    Trigger& t0 = kit::TriggerVolume(s, r, {.name = "T0 Corridor", .at = {4.0f, 1, 2.0f}, .size = {10.0f, 2, 1.8f}});
    Trigger& t1 = kit::TriggerVolume(s, r, {.name = "T1 Storage Door", .at = {7.0f, 1, 2.2f}, .size = {2.0f, 2, 1.6f}, .latch = kit::Latch::Follows});
    Trigger& t2 = kit::TriggerVolume(s, r, {.name = "T2 Lobby Way Out", .at = {-7.0f, 1, -5.0f}, .size = {3.6f, 2, 3.6f}, .latch = kit::Latch::Follows});

    SystemRigOptions o;
    o.fadeStart = false;
    o.randomNoise = true;
    o.noiseMin = {-9, 0, -7};
    o.noiseMax = {9, 2.7f, 7};
    o.playerPosition = office.playerStart;
    o.playerYaw = office.playerYaw;
    o.flashlightOn = false;
    o.flashSwitchable = true;
    SystemRig rig = BuildSystemRig(s, o);
    if (auto* volume = rig.system->Get<PostVolume>()) volume->settings.vignetteIntensity = 0.5f;

    // The player hangs under an anchor so the cleaning start is the same local position wherever
    // the office stands in the world.
    _S13& chapter = rig.system->AddComponent<_S13>();
    Object& anchor = s.Create("Player Anchor");
    anchor.SetPosition(office.cleaningStart - chapter.CleaningStart);
    rig.player->SetParent(&anchor, true);

    const Template returning = [](Scene& scene, Object* parent) -> Object& {
        return BuildSuitedPursuer(scene, parent, "Suit Returning", {0, 0, 0}, 0, true);
    };
    chapter.Refs = {.Doll = &doll,
                    .Key = &key,
                    .StorageDoor = &storage,
                    .Noise = &noise,
                    .Suit1 = &suit1,
                    .LightFlick = &lightFlick,
                    .DoorLocked = &wayOut,
                    .PlayerBody = rig.player,
                    .BucketBin = &bucketBin,
                    .Screen1 = screens[0],
                    .Screen2 = screens[1],
                    .Screen3 = screens[2],
                    .Whisper = &whisper,
                    .Dead = &dead,
                    .End = &BuildEndScreen(s, 250, 0),
                    .SpawnPoint = &spawn,
                    .Enemy = returning};
    chapter.T = {&t0, &t1, &t2};
}

}  // namespace ll
