/*
 * Puts together things a player can use, the HUD parts that go with them and a test room that
 * places them. InteractProp is the common base: it makes one object with a mesh, a trigger sphere,
 * a solid box and an Interact filled from the descriptor. The lamp switch and the ladder start
 * from it and then hang their lamps or exit point on the result. The HUD parts and the end
 * statement are created transparent and closed to the pointer. The test scene must build its rig
 * and main room first, because later steps look up the camera by tag and a room wall by path.
 */
#include "scenes/prefabs/interaction_props.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/cleaning/end_screen.h"
#include "game/core/items.h"
#include "game/core/tags.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/prefabs/door_props.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/kit_room.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/ui_kit.h"

namespace ll {

using namespace ui;

// The look decides how size is applied: a key or a meal keeps the object unscaled and gives the
// size to its collider, while a box is a unit mesh scaled to the size. Callers reach the object
// itself through Obj() on the returned Interact.
Interact& kit::InteractProp(Scene& s, Parent parent, const InteractDesc& prop) {
    Object& o = s.Create(prop.name, parent.object);
    o.SetPosition(prop.position);
    if (prop.look == InteractLook::Key) {
        // The key itself, lying on whatever is under the box it replaces; the colliders keep the
        // prop's size round it.
        const kit::Material& metal = kit::palette::kKeyMetal;
        // prop.position is the middle of the box, but the key mesh lies at its own origin, so the
        // object drops by half the height. A key at y 0.82 with height 0.02 ends up at 0.81.
        o.SetPosition(prop.position - Vec3(0, prop.size.y * 0.5f, 0));
        o.AddComponent<MeshRenderer>(kit::KeyMesh(), metal.color, metal.surface).surfaceScale = metal.scale;
        o.AddComponent<SphereCollider>(prop.useRadius, true);
        // Lifting the centre by the same half height undoes the drop, so the solid box is still
        // centred on prop.position.
        o.AddComponent<BoxCollider>(prop.size).center = {0, prop.size.y * 0.5f, 0};
    } else if (prop.look == InteractLook::Meal) {
        // The plate is the thing's own mesh, the food on it its children; the colliders keep the
        // box's size round them.
        const kit::MealDesc meal{.kind = prop.meal};
        o.SetPosition(prop.position - Vec3(0, prop.size.y * 0.5f, 0));
        o.AddComponent<MeshRenderer>(kit::PlateMesh(), meal.plate.color, meal.plate.surface).surfaceScale = meal.plate.scale;
        // The food hangs under the plate, so moving or hiding this object takes the whole meal
        // along.
        kit::FoodOnPlate(s, o, meal);
        o.AddComponent<SphereCollider>(prop.useRadius, true);
        o.AddComponent<BoxCollider>(prop.size).center = {0, prop.size.y * 0.5f, 0};
    } else {
        o.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.8f, 0.78f, 0.7f, 1});
        o.SetLocalScale(prop.size);
        // The sphere reaches useRadius whatever the box's size (it scales by the largest axis).
        const float largest = std::max(prop.size.x, std::max(prop.size.y, prop.size.z));
        // With the default size the largest axis is 0.3, so the local radius is 1.2 / 0.3 = 4,
        // which the scale brings back to 1.2 m. At least one axis has to be above zero, as it is
        // the divisor.
        o.AddComponent<SphereCollider>(prop.useRadius / largest, true);
        // A unit box is enough here, because the object's scale already stretches it to prop.size.
        o.AddComponent<BoxCollider>(Vec3(1, 1, 1));
    }
    auto& it = o.AddComponent<Interact>();
    it.interactType = prop.type;
    it.TextCode = prop.textCode;
    it.IsKey = prop.slot == Slot::Keys;
    if (prop.type == InteractType::Normal || prop.type == InteractType::Buttons) {
        // The inspect view looks at the thing from half a metre above and in front.
        Object& loc = s.Create("Cam Location", &o);
        // The offset follows the world axes, 0.35 up and 0.45 towards -Z, so the viewed side is
        // the -Z one even under a turned parent. Setting a world position also keeps the box's
        // scale out of the distance.
        loc.SetPosition(prop.position + Vec3(0, 0.35f, -0.45f));
        Object& target = s.Create("Cam Target", &o);
        target.SetPosition(prop.position);
        Object& light = s.Create("Point Light", &target);
        light.AddComponent<Light>(LightKind::Point, Color{1, 0.95f, 0.85f, 1}, 1.5f, 2.0f);
        // The light starts inactive, so a room full of props is not lit by their inspect lights.
        light.SetActive(false);
    }
    return it;
}

// `lit` only picks the interact type, and `power` is passed on to the Interact. Both lamp objects
// are made at lampAt whatever the state, and which of them shows is not decided here.
Interact& BuildLampSwitch(Scene& s, Vec3 position, Vec3 lampAt, bool lit, bool power) {
    kit::InteractDesc p;
    p.name = "LampSwitch";
    p.type = lit ? InteractType::LampOn : InteractType::LampOff;
    p.position = position;
    p.size = {0.08f, 0.12f, 0.03f};
    Interact& it = kit::InteractProp(s, nullptr, p);
    it.LampPower = power;
    it.LampsOn = &kit::PointLight(s, nullptr, {.name = "Lamp On", .at = lampAt, .intensity = 1.6f, .range = 6});
    // The dark twin is a root object, not a child of the switch, so the switch's thin box scale
    // cannot squash it.
    Object& off = s.Create("Lamp Off");
    off.SetPosition(lampAt);
    off.AddComponent<MeshRenderer>(MeshKind::Sphere, Color{0.2f, 0.2f, 0.18f, 1});
    off.SetLocalScale({0.2f, 0.2f, 0.2f});
    it.LampsOff = &off;
    return it;
}

// With a height of 2 m the trigger sphere gets a local radius of 1.2 / 2 = 0.6, so the ladder is
// usable from the same 1.2 m as smaller props.
Interact& BuildLadder(Scene& s, Vec3 position, Vec3 exitAt) {
    kit::InteractDesc p;
    p.name = "Ladder";
    p.type = InteractType::Teleport;
    p.position = position;
    p.size = {0.5f, 2.0f, 0.1f};
    Interact& it = kit::InteractProp(s, nullptr, p);
    Object& tp = s.Create("TP", &it.Obj());
    // exitAt is a world position; as a local one it would be multiplied by the ladder's box scale.
    tp.SetPosition(exitAt);
    auto& src = it.Obj().AddComponent<AudioSource>();
    src.clip = SoundBank::Get().Sfx(Sfx::ItemPickUp);
    src.outputGroup = MixerGroup::SE;
    return it;
}

// Call this once the HUD's verb label and note text exist, since both are looked up by tag. Either
// may be absent: its step is then skipped and the rest is still built.
void BuildInteractionHud(Scene& s, Object& hud) {
    Object& row = Node(s, &hud, "B", {0.5f, 0}, {1200, 50}, {0, 100});
    row.SetTag(tags::kHintRow);
    row.AddComponent<HorizontalLayoutGroup>().childAlignment = TextAnchor::MiddleCenter;
    const char* hints[][2] = {{tags::kBRead, "[左键] 阅读"}, {tags::kBClose, "[右键] 关闭"}, {tags::kBYes, "[Y] 是"},
                              {tags::kBNo, "[N] 否"}, {tags::kBRotate, "[鼠标] 旋转"}, {tags::kBReset, "[E] 复位"},
                              {tags::kBUse, "[左键] 使用"}};
    for (const auto& h : hints) {
        // The tag doubles as the node's name, so h[0] serves for finding a hint either way.
        Object& hint = Node(s, &row, h[0], {0, 0.5f}, {180, 50});
        hint.SetTag(h[0]);
        hint.AddComponent<HorizontalLayoutGroup>().SetEnabled(false);
        auto& g = hint.AddComponent<UIGroup>();
        g.alpha = 0;
        g.interactable = g.blocksRaycasts = false;
        Label(s, &hint, "Text", h[1], 26, {0.5f, 0.5f}, {180, 50}, {0, 0}, TextAnchor::MiddleCenter, kDim);
        // A hint is hidden twice, by zero opacity and by being inactive, so showing one means
        // undoing both.
        hint.SetActive(false);
    }
    // The whole HUD takes the pointer only while a door's keys panel is open.
    if (hud.CompareTag(tags::kUntagged)) {
        // A HUD that already carries a tag keeps it, along with whatever group settings it has.
        hud.SetTag(tags::kUI);
        auto& g = hud.AddComponent<UIGroup>();
        g.interactable = g.blocksRaycasts = false;
    }
    // The verb under the crosshair is shown and hidden by its group's opacity.
    if (Object* label = s.FindWithTag(tags::kUIInteract); label && !label->Get<UIGroup>()) {
        // The check for an existing group keeps a repeated call from adding a second one or
        // resetting the label's opacity.
        auto& g = label->AddComponent<UIGroup>();
        g.alpha = 0;
        g.interactable = g.blocksRaycasts = false;
    }
    // The reading overlay: the note text fades with it.
    Object& note = Node(s, &hud, "UI_Note", {0.5f, 0.5f}, {1100, 800});
    note.SetTag(tags::kUINote);
    auto& noteGroup = note.AddComponent<UIGroup>();
    noteGroup.alpha = 0;
    noteGroup.interactable = noteGroup.blocksRaycasts = false;
    if (Object* text = s.FindWithTag(tags::kUINoteText)) text->SetParent(&note, false);
}

// The labels are created empty and only the two amounts are stored, so the statement's wording has
// to be filled in through the EndScreen component.
EndScreen& BuildEndScreen(Scene& s, int earning, int rent) {
    Object& root = s.Create("EndScreen");
    root.AddComponent<Canvas>().sortOrder = 50;
    root.AddComponent<RectTransform>().Stretch();
    auto& group = root.AddComponent<UIGroup>();
    group.alpha = 0;
    group.interactable = group.blocksRaycasts = false;
    Object& panel = Node(s, &root, "Panel", {0.5f, 0.5f}, {900, 520});
    panel.AddComponent<Image>().color = kPanel;
    auto& screen = root.AddComponent<EndScreen>();
    screen.Earning = earning;
    screen.Rent = rent;
    const char* rows[] = {"Payment", "Wallet", "Rent", "Final"};
    for (int i = 0; i < 4; ++i) {
        // Rows run downwards 70 apart: 90, 20, -50 and -120 for i = 0 to 3.
        const float y = 90.0f - 70.0f * static_cast<float>(i);
        screen.TheText.push_back(&Label(s, &panel, std::string(rows[i]) + " Label", "", 34, {0.5f, 0.5f}, {360, 60},
                                        {-200, y}, TextAnchor::MiddleLeft));
        screen.TheNum.push_back(&Label(s, &panel, std::string(rows[i]) + " Amount", "", 34, {0.5f, 0.5f}, {360, 60},
                                       {200, y}, TextAnchor::MiddleRight));
    }
    // The title goes in last, at index 4, so that TheText[0..3] and TheNum[0..3] stay paired row
    // by row.
    screen.TheText.push_back(&Label(s, &panel, "Title", "", 44, {0.5f, 1}, {800, 80}, {0, -60}));
    return screen;
}

namespace {

// Behind the room's south wall: a hall with one of every door, a chest of drawers and the way out.
void BuildDoorHall(Scene& s) {
    Object& hall = kit::BoxRoom(s, nullptr, {.name = "Door Hall"}, {.size = {12, 6}});
    // The hall is 6 m deep, so centred on z = -8 it covers -11 to -5 and meets the 10 m room
    // exactly at the room's south side.
    hall.SetPosition({0, 0, -8});
    // Both rooms have a wall on the shared line z = -5. Left on, they would close off the plain
    // door, whose 12 m wall length spans the hall there.
    if (Object* wall = s.Find("Door Hall/Wall N")) wall->SetActive(false);
    if (Object* wall = s.Find("Room/Wall S")) wall->SetActive(false);
    kit::PointLight(s, nullptr, {.name = "Hall Lamp", .at = {0, 2.6f, -8}, .intensity = 1.4f, .range = 10});

    kit::GameDoorDesc plain;
    plain.name = "Plain Door";
    plain.position = {0, 0, -5};
    plain.yaw = 180;  // opened from the room, swings into the hall
    plain.wallLength = 12;
    kit::GameDoor(s, nullptr, plain);

    kit::GameDoorDesc bolted;
    bolted.name = "Bolted Door";
    // This door stands free in the middle of the hall, so the player can walk round to the side
    // with the bolt.
    bolted.position = {-3.5f, 0, -8};
    bolted.yaw = 180;
    bolted.type = TheType::LockedOtherSide;
    bolted.bolt = kit::Bolt::Behind;
    bolted.wallLength = 2.4f;
    kit::GameDoor(s, nullptr, bolted);

    // Against the far wall, opening toward the player.
    kit::GameDoorDesc keyed;
    keyed.name = "Key Door";
    keyed.position = {-1.5f, 0, -10.93f};
    keyed.yaw = 180;
    keyed.swing = -95;
    keyed.type = TheType::LockedNeedKey;
    // This has to equal the textCode of the "Door Key" below; the two share one constant for that
    // reason.
    keyed.keyCode = items::ch13::kStorageKey;
    keyed.colour = {0.3f, 0.3f, 0.34f, 1};
    kit::GameDoor(s, nullptr, keyed);
    // The shelf top is at 0.4 + 0.4 = 0.8 m, and the key's underside at 0.82 - 0.01 = 0.81 m lies
    // just above it.
    kit::Add(s, nullptr, {.name = "Key Shelf", .at = {-0.3f, 0.4f, -10.75f}, .size = {0.5f, 0.8f, 0.4f}, .material = kit::palette::kDarkWood, .solid = kit::Solid::Bounds});
    kit::InteractProp(s, nullptr, {.name = "Door Key", .type = InteractType::ItemPickUp, .textCode = items::ch13::kStorageKey,
                                   .position = {-0.3f, 0.82f, -10.75f}, .size = {0.1f, 0.02f, 0.04f}, .slot = kit::Slot::Keys});

    kit::GameDoorDesc stuck;
    stuck.name = "Stuck Door";
    stuck.position = {1, 0, -10.93f};
    stuck.yaw = 180;
    stuck.type = TheType::Locked;
    stuck.colour = {0.42f, 0.3f, 0.2f, 1};
    kit::GameDoor(s, nullptr, stuck);

    kit::GameDoorDesc twin;
    twin.name = "Double Door";
    twin.position = {3.8f, 0, -10.93f};
    twin.yaw = 180;
    twin.swing = -95;
    twin.width = 1.6f;
    twin.leaves = kit::Leaves::Double;
    kit::GameDoor(s, nullptr, twin);

    kit::DrawerDesc chest;
    chest.name = "Chest";
    chest.position = {-5.7f, 0.45f, -6.5f};
    chest.yaw = -90;  // pulls out toward the hall
    chest.item = kit::InteractDesc{.name = "Drawer Note", .type = InteractType::NotePickUp, .textCode = 28, .position = {0, -0.06f, -0.1f}, .size = {0.15f, 0.01f, 0.2f}};
    kit::Drawer(s, nullptr, chest);

    kit::GameDoorDesc exit;
    exit.name = "Exit Door";
    // Set 7 cm in from the hall's east side at x = 6, like the doors along the far wall at z =
    // -10.93.
    exit.position = {5.93f, 0, -8};
    exit.yaw = 90;
    exit.type = TheType::NextScene;
    exit.icon = kit::DoorIcon::Far;  // the way out shows its icon from across the hall
    exit.colour = {0.2f, 0.25f, 0.2f, 1};
    kit::GameDoor(s, nullptr, exit);
}

}  // namespace

void BuildInteractionTestScene(Scene& s) {
    SystemRigOptions options;
    options.playerPosition = {0, 0, -1.2f};
    SystemRig rig = BuildSystemRig(s, options);
    kit::BoxRoom(s, nullptr, {}, {.size = {10, 10}});
    kit::PointLight(s, nullptr, {.name = "Ceiling Lamp", .at = {0, 2.6f, -0.5f}, .intensity = 1.4f, .range = 9});
    kit::Add(s, nullptr, {.name = "Table", .at = {0, 0.4f, 0}, .size = {1.6f, 0.8f, 0.8f}, .material = kit::palette::kDarkWood, .solid = kit::Solid::Bounds});
    // The light hangs under the camera so it follows the view. Only its Light component is
    // switched off; the object stays active.
    if (Object* cam = s.FindWithTag(tags::kMainCamera)) {
        Object& light = s.Create("ItemExamineLight", cam);
        light.SetTag(tags::kItemExamineLight);
        light.AddComponent<Light>(LightKind::Point, Color{1, 0.95f, 0.85f, 1}, 1.2f, 1.5f).SetEnabled(false);
    }
    // Heights on the table follow from its top at 0.8 m: the vase is 0.2 tall, so its middle is at
    // 0.9. Vase and Button also get the inspect camera children, through their Normal and Buttons
    // types.
    const kit::InteractDesc props[] = {
        {.name = "Note", .type = InteractType::NotePickUp, .textCode = 9, .position = {-0.6f, 0.83f, 0}},
        {.name = "Vase", .type = InteractType::Normal, .textCode = 1, .position = {-0.2f, 0.9f, 0}, .size = {0.15f, 0.2f, 0.15f}},
        {.name = "Photo", .type = InteractType::ItemExamine, .textCode = 3, .position = {0.2f, 0.85f, 0}, .size = {0.15f, 0.1f, 0.02f}},
        {.name = "Key", .type = InteractType::ItemPickUp, .textCode = 1, .position = {0.6f, 0.82f, 0}, .size = {0.1f, 0.02f, 0.04f}, .slot = kit::Slot::Keys},
        {.name = "Button", .type = InteractType::Buttons, .textCode = 2, .position = {2.5f, 1.0f, 4.9f}, .size = {0.15f, 0.15f, 0.05f}},
        {.name = "Bin", .type = InteractType::Clean, .textCode = 9, .position = {-3, 0.4f, 3}, .size = {0.5f, 0.8f, 0.5f}},
        {.name = "Bucket", .type = InteractType::Clean, .textCode = 10, .position = {-2, 0.2f, 3}, .size = {0.35f, 0.35f, 0.35f}},
        {.name = "Marker", .type = InteractType::SetInteracted, .textCode = 0, .position = {3.5f, 0.5f, 3.5f}, .size = {0.3f, 0.3f, 0.3f}},
    };
    for (const kit::InteractDesc& p : props) kit::InteractProp(s, nullptr, p);
    BuildLampSwitch(s, {-4.9f, 1.3f, 0}, {-3.5f, 2.6f, 0}, false);
    // Lit but without power. The new name tells it apart from the first switch, as both are
    // created as "LampSwitch".
    BuildLampSwitch(s, {-4.9f, 1.3f, 1.5f}, {-3.5f, 2.6f, 1.5f}, true, false).Obj().SetName("DeadSwitch");
    BuildLadder(s, {4.8f, 1, -3}, {3.5f, 0, -3.5f});
    BuildEndScreen(s, 120, 80);
    BuildDoorHall(s);
    (void)rig;
}

}  // namespace ll
