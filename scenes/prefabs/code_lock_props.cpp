/*
 * Builds the locked wooden case out of primitives: the boards, a hinged lid, a padlock with number
 * wheels, the tool inside and a separate canvas of dial buttons. BuildCodeLockCase places the root
 * first, because later steps derive world positions from it, then hangs everything on that root
 * except the canvas. The CodeDigits component on the padlock body is the meeting point: the
 * builder fills it with the code, renderers, wheel animators, digit labels, lid animator and tool.
 * Button presses go to that component.
 */
#include "scenes/prefabs/code_lock_props.h"

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/interaction/code_digits.h"
#include "game/interaction/interact.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/ui_kit.h"

namespace ll {
namespace {

const Color kCaseWood{0.3f, 0.19f, 0.11f, 1};
const Color kSteel{0.42f, 0.43f, 0.45f, 1};
const Color kBrass{0.55f, 0.45f, 0.2f, 1};

constexpr float kWidth = 0.7f, kHeight = 0.4f, kDepth = 0.45f, kBoard = 0.03f;

// A wheel turns to its digit: one state a digit, entered whenever "States" reads it, easing over.
Animator& WheelAnimator(Object& pivot) {
    auto& anim = pivot.AddComponent<Animator>();
    // Runs on unscaled time, so the wheels still turn while game time is slowed or stopped.
    anim.unscaledTime = true;
    anim.AddParameter("States", AnimatorParamType::Float);
    for (int d = 0; d < 10; ++d) {
        auto clip = std::make_shared<AnimationClip>("Digit " + std::to_string(d), 0.2f, false);
        // Ten digits share a full turn, 36 degrees each: digit 3 rests at -108. Both keys hold the
        // same angle, so the visible turn comes from the blend between states, not from the clip.
        const Vec3 at{-36.0f * static_cast<float>(d), 0, 0};
        clip->EulerKeys("", {{0, at}, {0.2f, at}});
        anim.AddState(std::to_string(d), clip);
    }
    // A second loop, so each target state exists before a transition names it. Equals is
    // dependable on this float because small whole numbers are exact.
    for (int d = 0; d < 10; ++d)
        anim.AddTransition("", std::to_string(d),
                           {{"States", AnimatorCondition::Mode::Equals, static_cast<float>(d)}}, false, 1, 0.12f);
    return anim;
}

// The lid lifts on its back hinge once the animator is switched on.
Animator& LidAnimator(Object& hinge) {
    auto& anim = hinge.AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>("Open", 1.2f, false);
    // The lid first creeps to 8 degrees in 0.3 s, then swings the remaining 97 in 0.9 s.
    clip->EulerKeys("", {{0, {0, 0, 0}}, {0.3f, {8, 0, 0}}, {1.2f, {105, 0, 0}}});
    anim.AddState("Open", clip);
    return anim;
}

// Makes the dial buttons on a canvas with no parent, so moving or removing the case leaves the
// canvas untouched. The buttons keep a plain pointer to the lock, which must outlive them.
void WheelButtons(Scene& s, CodeDigits& lock, const std::string& name) {
    using namespace ui;
    Object& root = s.Create(name + " Wheels");
    root.AddComponent<Canvas>().sortOrder = 40;
    root.AddComponent<RectTransform>().Stretch();
    auto& group = root.AddComponent<UIGroup>();
    // Starts invisible and lets clicks through; the lock gets the group so that it can change
    // this.
    group.alpha = 0;
    group.interactable = group.blocksRaycasts = false;
    lock.Canvas = &group;
    Object& row = Panel(s, &root, "Row", {0.5f, 0}, {760, 330}, {0, 150}, true, {0.02f, 0.02f, 0.025f, 0.55f});
    for (int i = 0; i < CodeDigits::kWheels; ++i) {
        // Columns sit 150 apart from -300, so five wheels end at 300 and are centred in the row.
        // Another wheel count needs a new start and row width.
        const float x = -300.0f + 150.0f * static_cast<float>(i);
        Object& wheel = Node(s, &row, "Wheel " + std::to_string(i + 1), {0.5f, 0.5f}, {130, 310}, {x, 0});
        CodeDigits* l = &lock;
        MenuButton(s, &wheel, "Up", "▲", {0.5f, 1}, {120, 90}, {0, -10}, [l, i] { l->IncreaseDigit(i); });
        lock.DigitText[static_cast<size_t>(i)] =
            &Label(s, &wheel, "Digit", "0", 84, {0.5f, 0.5f}, {120, 110}, {0, 0}, TextAnchor::MiddleCenter, kInk);
        MenuButton(s, &wheel, "Down", "▼", {0.5f, 0}, {120, 90}, {0, 10}, [l, i] { l->DecreaseDigit(i); });
    }
}

}  // namespace

// The position and yaw are relative to the parent when one is given. The returned pointers refer
// to objects living in the scene.
CodeLockCase BuildCodeLockCase(Scene& s, const CodeLockProp& prop, Object* parent) {
    CodeLockCase built;
    Object& root = s.Create(prop.name, parent);
    root.SetLocalPosition(prop.position);
    root.SetLocalRotation(EulerDeg(0, prop.yaw, 0));
    built.root = &root;

    // The case: a bottom and four sides, open at the top under the lid.
    const float h = kHeight - kBoard;
    kit::Add(s, root, {.name = "Bottom", .at = {0, kBoard / 2, 0}, .size = {kWidth, kBoard, kDepth}, .material = {kCaseWood, Surface::Wood}, .solid = kit::Solid::Bounds});
    kit::Add(s, root, {.name = "Front", .at = {0, h / 2 + kBoard, -kDepth / 2 + kBoard / 2}, .size = {kWidth, h, kBoard}, .material = {kCaseWood, Surface::Wood}, .solid = kit::Solid::Bounds});
    kit::Add(s, root, {.name = "Back", .at = {0, h / 2 + kBoard, kDepth / 2 - kBoard / 2}, .size = {kWidth, h, kBoard}, .material = {kCaseWood, Surface::Wood}, .solid = kit::Solid::Bounds});
    // The sides are shortened by two board thicknesses, to 0.39, so they fit between front and
    // back without overlapping at the corners.
    kit::Add(s, root, {.name = "Left", .at = {-kWidth / 2 + kBoard / 2, h / 2 + kBoard, 0}, .size = {kBoard, h, kDepth - 2 * kBoard}, .material = {kCaseWood, Surface::Wood}, .solid = kit::Solid::Bounds});
    kit::Add(s, root, {.name = "Right", .at = {kWidth / 2 - kBoard / 2, h / 2 + kBoard, 0}, .size = {kBoard, h, kDepth - 2 * kBoard}, .material = {kCaseWood, Surface::Wood}, .solid = kit::Solid::Bounds});
    Object& hinge = s.Create("Lid Hinge", &root);
    // The pivot is on the top back edge and the lid hangs forward of it, so turning the hinge
    // lifts the front. The hasp is on the hinge too and rises with the lid.
    hinge.SetLocalPosition({0, kHeight, kDepth / 2});
    kit::Add(s, hinge, {.name = "Lid", .at = {0, kBoard / 2, -kDepth / 2}, .size = {kWidth + 0.02f, kBoard, kDepth + 0.02f}, .material = {kCaseWood, Surface::Wood}, .solid = kit::Solid::Bounds});
    kit::Add(s, hinge, {.name = "Hasp", .at = {0, -0.02f, -kDepth - 0.005f}, .size = {0.05f, 0.08f, 0.01f}, .material = {kBrass, Surface::Metal}, .solid = kit::Solid::Bounds});
    Animator& lid = LidAnimator(hinge);

    // The padlock hangs from the hasp on the front: a steel body, its shackle, five wheels.
    Object& lockAt = s.Create("Padlock", &root);
    lockAt.SetLocalPosition({0, kHeight - 0.13f, -kDepth / 2 - 0.03f});
    Object& body = s.Create("Body", &lockAt);
    body.SetLocalScale({0.2f, 0.11f, 0.045f});
    auto& bodyMesh = body.AddComponent<MeshRenderer>(MeshKind::Box, kSteel);
    bodyMesh.surface = Surface::Metal;
    body.AddComponent<BoxCollider>(Vec3(1, 1, 1));
    // The divisor is the body's largest scale: 1.3 / 0.2 = 6.5, which scales back to 1.3. Change
    // both together.
    body.AddComponent<SphereCollider>(1.3f / 0.2f, true);  // reach 1.3 m whatever the scale
    auto& lock = body.AddComponent<CodeDigits>();
    lock.CorrectCode = prop.code;
    lock.IconOffset = {0, 0.12f, 0};
    lock.LockRender.push_back(&bodyMesh);
    // Parts hang on the unscaled padlock object, since the body's uneven scale would distort them.
    // Each renderer also joins LockRender; a part left out would be missed when the lock handles
    // its renderers as a group.
    auto part = [&](const std::string& n, Vec3 at, Vec3 size, Color c, MeshKind kind = MeshKind::Box) -> Object& {
        Object& o = s.Create(n, &lockAt);
        o.SetLocalPosition(at);
        o.SetLocalScale(size);
        auto& r = o.AddComponent<MeshRenderer>(kind, c);
        r.surface = Surface::Metal;
        lock.LockRender.push_back(&r);
        return o;
    };
    part("Shackle Left", {-0.05f, 0.085f, 0.01f}, {0.014f, 0.07f, 0.014f}, kSteel);
    part("Shackle Right", {0.05f, 0.085f, 0.01f}, {0.014f, 0.07f, 0.014f}, kSteel);
    part("Shackle Top", {0, 0.12f, 0.01f}, {0.114f, 0.014f, 0.014f}, kSteel);
    for (int i = 0; i < CodeDigits::kWheels; ++i) {
        Object& pivot = s.Create("Wheel " + std::to_string(i + 1), &lockAt);
        pivot.SetLocalPosition({-0.064f + 0.032f * static_cast<float>(i), -0.005f, -0.03f});
        Object& drum = s.Create("Drum", &pivot);
        // Lays the cylinder's axis along X, the axis the wheel turns on. The animator goes on the
        // pivot because its keys would overwrite this rotation.
        drum.SetLocalRotation(EulerDeg(0, 0, 90));
        drum.SetLocalScale({0.034f, 0.012f, 0.034f});
        auto& drumMesh = drum.AddComponent<MeshRenderer>(MeshKind::Cylinder, kBrass);
        drumMesh.surface = Surface::Metal;
        lock.LockRender.push_back(&drumMesh);
        // A pale notch on each drum, so a turn shows.
        Object& notch = s.Create("Notch", &pivot);
        // Sits on the drum's front surface, half of 0.034 out, so it faces forward at digit 0 and
        // backward at 5.
        notch.SetLocalPosition({0, 0, -0.017f});
        notch.SetLocalScale({0.02f, 0.004f, 0.003f});
        lock.LockRender.push_back(&notch.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.85f, 0.82f, 0.7f, 1}));
        lock.DigitAnim[static_cast<size_t>(i)] = &WheelAnimator(pivot);
    }
    // Where the camera stands to dial, and the small lamp that lights the wheels.
    Object& target = s.Create("Cam Target", &body);
    // World positions are used from here because these objects are children of the scaled body,
    // where local offsets would shrink.
    target.SetPosition(lockAt.Position());
    Object& light = s.Create("Point Light", &target);
    light.AddComponent<Light>(LightKind::Point, Color{1, 0.93f, 0.8f, 1}, 1.2f, 1.5f);
    light.SetLocalPosition({0, 0, 0});
    // The offset is turned by the case's rotation, so the lamp stays above and in front of the
    // padlock at any yaw.
    light.SetPosition(lockAt.Position() + root.Rotation() * Vec3(0, 0.2f, -0.3f));
    light.SetActive(false);
    Object& location = s.Create("Cam Location", &body);
    location.SetPosition(lockAt.Position() + root.Rotation() * Vec3(0, 0.12f, -0.42f));
    lock.TheCase = &lid;

    // Inside: the bolt cutter, red handles and steel jaws.
    kit::InteractDesc tool;
    tool.name = "Bolt Cutter";
    tool.type = InteractType::ItemPickUp;
    tool.textCode = prop.toolCode;
    // A world point, although the root is passed as parent. At 0.06 up, the 0.035 thick tool lies
    // just above the bottom board, whose top is at 0.03.
    tool.position = root.Position() + root.Rotation() * Vec3(0, 0.06f, 0);
    tool.size = {0.45f, 0.035f, 0.07f};
    tool.useRadius = 1.2f;
    tool.slot = kit::Slot::Keys;
    Interact& cutter = kit::InteractProp(s, &root, tool);
    // The description carries only a position here, so the case's rotation is applied afterwards.
    cutter.Obj().SetRotation(root.Rotation());
    if (auto* r = cutter.Obj().Get<MeshRenderer>()) r->color = {0.55f, 0.08f, 0.06f, 1};
    Object& jaws = s.Create("Jaws", &cutter.Obj());
    jaws.SetLocalPosition({0.6f, 0, 0});
    jaws.SetLocalScale({0.15f, 1.2f, 0.9f});
    jaws.AddComponent<MeshRenderer>(MeshKind::Box, kSteel).surface = Surface::Metal;
    // Starts switched off so it can't be taken from the closed case; the lock receives the pointer
    // next.
    cutter.Interactable = false;
    lock.BoltCutter = &cutter;
    built.tool = &cutter;
    built.lock = &lock;

    // Fills in the lock's canvas and digit labels, which stay unset until this call.
    WheelButtons(s, lock, prop.name);
    return built;
}

}  // namespace ll
