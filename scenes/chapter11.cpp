// Chapter 11, the escape from the house of men: the basement the player wakes in, the notes and
// the spare key behind the box, the basement door, the man who keeps it and the second one in the
// living room, the way out, and the chapter's script with its references.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/post_volume.h"
#include "engine/ui/ui_group.h"
#include "game/chapters/s11.h"
#include "game/cleaning/end_screen.h"
#include "game/core/items.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/thugs.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/men_house.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/world_props.h"

namespace ll {

using namespace kit;

namespace {

constexpr int kNoteFirst = items::ch11::kBloodyNote1;
constexpr int kNoteKeyHint = items::ch11::kBloodyNote3;
using items::ch11::kBasementKey;

AudioSource& SoundAt(Scene& s, Object* parent, const char* name, Vec3 at, ClipRef clip, float range) {
    Object& o = s.Create(name, parent);
    o.SetLocalPosition(at);
    auto& src = o.AddComponent<AudioSource>();
    src.clip = std::move(clip);
    src.spatialBlend = 1;
    src.maxDistance = range;
    return src;
}

// A man who hunts: the chase starts switched off; the catch shows blood over the screen.
Thugs& Hunter(Object& man, UIGroup& black, Object& blood) {
    auto& thugs = man.AddComponent<Thugs>();
    thugs.Black = &black.Obj();
    thugs.Blood = &blood;
    if (auto* agent = man.Get<NavAgent>()) agent->speed = 1.6f;
    return thugs;
}

}  // namespace

void BuildChapter11(Scene& s) {
    const MenHouse house = BuildMenHouseRooms(s);
    Object* r = house.root;
    const float floor = house.basementFloor;

    // What lies about the basement: two bloody notes; the key behind the box marked "do not open".
    kit::InteractDesc first;
    first.name = "Bloody Note 1";
    first.type = InteractType::NotePickUp;
    first.textCode = kNoteFirst;
    first.position = {-3.3f, floor + 0.92f, -14.4f};
    first.size = {0.2f, 0.01f, 0.28f};
    first.useRadius = 1.1f;
    kit::InteractProp(s, r, first);
    kit::InteractDesc hint = first;
    hint.name = "Bloody Note 3";
    hint.textCode = kNoteKeyHint;
    hint.position = {-5.3f, floor + 0.75f, -10.4f};
    Interact& note = kit::InteractProp(s, r, hint);
    kit::InteractDesc keyProp;
    keyProp.name = "Basement Key";
    keyProp.type = InteractType::ItemPickUp;
    keyProp.textCode = kBasementKey;
    keyProp.position = {1.1f, floor + 0.02f, -12.3f};
    keyProp.size = {0.06f, 0.01f, 0.02f};
    keyProp.useRadius = 1.0f;
    keyProp.slot = kit::Slot::Keys;
    keyProp.look = InteractLook::Key;
    Interact& key = kit::InteractProp(s, r, keyProp);
    key.Obj().SetActive(false);
    // The box it was hidden behind.
    kit::Add(s, r, {.name = "Box Label", .at = {1.29f, floor + 0.35f, -12.3f}, .size = {0.01f, 0.12f, 0.3f}, .material = {{0.6f, 0.58f, 0.5f, 1}}});

    // Doors: the basement's, locked with the key; the bathroom's; the way out.
    kit::GameDoorDesc cellar;
    cellar.name = "Basement Door";
    cellar.position = house.basementDoor;
    cellar.colour = {0.2f, 0.2f, 0.2f, 1};
    cellar.type = TheType::LockedNeedKey;
    cellar.keyCode = kBasementKey;
    OpenLogic& basementDoor = kit::GameDoor(s, nullptr, cellar);
    kit::GameDoorDesc bath;
    bath.name = "Bathroom Door";
    bath.position = house.bathDoor;
    bath.yaw = 90;
    kit::GameDoor(s, nullptr, bath);
    kit::GameDoorDesc front;
    front.name = "Front Door";
    front.position = house.frontDoor;
    front.width = 1.0f;
    front.type = TheType::NextScene;
    front.colour = {0.22f, 0.12f, 0.08f, 1};
    OpenLogic& exitDoor = kit::GameDoor(s, nullptr, front);

    // The catch's sound and blood, over everything.
    UIGroup& black = BuildScreenLayer(s, "Black", {0, 0, 0, 0}, 60);
    UIGroup& bloodLayer = BuildScreenLayer(s, "Blood", {0.35f, 0.0f, 0.0f, 0.8f}, 61);
    bloodLayer.alpha = 1;
    bloodLayer.Obj().SetActive(false);

    // The man who keeps the basement waits in the back room at the end of the long table, in view
    // of the basement door through the doorway beside it: the door opening brings him to talk, then
    // he hunts. The second one is in the living room and comes out when the player passes the
    // hall's middle.
    NPCDialogue& man1 = BuildMan(s, "Man1", {-4.2f, 0, -2.95f}, 110, {29, 32, 30});
    man1.Interactable = false;  // only the door opening starts his conversation
    man1.NPCLook = true;
    Hunter(man1.Obj(), black, bloodLayer.Obj()).SetEnabled(false);
    NPCDialogue& man2 = BuildMan(s, "Man2", {-6.6f, 0, 5.0f}, 120, {});
    man2.Interactable = false;
    Hunter(man2.Obj(), black, bloodLayer.Obj());
    man2.Obj().SetActive(false);

    Object& doll = kit::TurningDoll(s, "Doll", {-5.6f, floor, -14.2f}, 20, r);
    doll.SetActive(false);

    AudioSource& audio1 = SoundAt(s, r, "Waking Breath", {-4.6f, floor + 1.4f, -13.6f}, SoundBank::Get().Sfx(Sfx::WakeSwell), 6);
    AudioSource& audio2 = SoundAt(s, r, "Upstairs Steps", {-1.0f, 2.0f, -1.0f}, SoundBank::Get().Sfx(Sfx::DoorKnocks), 20);
    AudioSource& audio3 = SoundAt(s, r, "Man Speaks", {-4.2f, 1.6f, -2.95f}, SoundBank::Get().Sfx(Sfx::LookSting), 12);

    // T[0] across the hall, between the living rooms.
    Trigger& t0 = kit::TriggerVolume(s, r, {.name = "T0 Hall", .at = {-1.0f, 1, 2.2f}, .size = {2.8f, 2, 1.2f}});

    SystemRigOptions o;
    o.fadeStart = false;
    o.randomNoise = true;
    o.noiseMin = {-6, floor, -15};
    o.noiseMax = {3, floor + 2.4f, -8};
    o.playerPosition = house.basementFarEnd;
    o.playerYaw = 20;
    o.flashlightOn = false;
    o.flashSwitchable = false;  // found on waking
    SystemRig rig = BuildSystemRig(s, o);
    if (auto* volume = rig.system->Get<PostVolume>()) volume->settings.vignetteIntensity = 0.55f;

    _S11& chapter = rig.system->AddComponent<_S11>();
    chapter.Refs = {
        .Doll = &doll,
        .Note = &note,
        .Key = &key,
        .BasementDoor = &basementDoor,
        .ExitDoor = &exitDoor,
        .Man1 = &man1,
        .Man2 = &man2.Obj(),
        .Audio1 = &audio1,
        .Audio2 = &audio2,
        .Audio3 = &audio3,
        .End = &BuildEndScreen(s, 320, 0),
        .T = {&t0},
    };
}

}  // namespace ll
