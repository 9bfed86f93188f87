#include "scenes/prefabs/door_props.h"

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_parts.h"

namespace ll {
namespace {

constexpr float kSwingSeconds = 1.1f;
constexpr float kFrameThickness = 0.08f;
constexpr float kFrameDepth = 0.16f;       // walls are 0.14 thick
constexpr float kFrameSolidDepth = 0.14f;  // what the player bumps into
constexpr float kFrameInset = 0.003f;  // into the opening, inside the leaf's 5 mm gap
constexpr float kLeafThickness = 0.045f;
constexpr Color kFrameColour{0.24f, 0.17f, 0.11f, 1};
constexpr Color kMetal{0.62f, 0.6f, 0.55f, 1};

Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

AudioSource& PlacedSource(Object& o) {
    auto& src = o.AddComponent<AudioSource>();
    src.spatialBlend = 1;
    src.minDistance = 1.5f;
    src.maxDistance = 20;
    src.outputGroup = MixerGroup::SE;
    return src;
}

// The clips of a hinge: resting shut and resting open (the one it starts in first), "Open",
// "Close" and the "Locked" rattle, all turning the object at `path` about its vertical axis.
void AddDoorClips(Animator& anim, const std::string& path, float openDeg, bool open) {
    auto key = [&](const char* name, float seconds, std::vector<Keyframe<Vec3>> keys) {
        auto clip = std::make_shared<AnimationClip>(name, seconds);
        clip->EulerKeys(path, std::move(keys));
        return clip;
    };
    const Vec3 shut{0, 0, 0}, wide{0, openDeg, 0};
    const float rattle = openDeg > 0 ? 1.5f : -1.5f;
    // The resting state comes first: it is the one the animator starts in.
    anim.AddState(open ? "Opened" : "Shut", key("Rest", 0.01f, {{0, open ? wide : shut}}));
    anim.AddState(open ? "Shut" : "Opened", key("Rest", 0.01f, {{0, open ? shut : wide}}));
    anim.AddState("Open", key("Open", kSwingSeconds, {{0, shut}, {kSwingSeconds, wide}}));
    anim.AddState("Close", key("Close", kSwingSeconds, {{0, wide}, {kSwingSeconds, shut}}));
    anim.AddState("Locked", key("Locked", 0.4f,
                                {{0, shut}, {0.1f, {0, rattle, 0}}, {0.2f, shut}, {0.3f, {0, rattle, 0}}, {0.4f, shut}}));
}

// One leaf hung on a hinge at local x `hingeX` of the door root; `side` is +1 when the leaf runs
// from the hinge toward +x, -1 toward -x.
OpenLogic& Leaf(Scene& s, Object& root, const kit::GameDoorDesc& p, const char* hingeName, float hingeX, float side,
                float leafWidth) {
    Object& hinge = s.Create(hingeName, &root);
    hinge.SetLocalPosition({hingeX, 0, 0});
    // Swinging away from the front (-z) turns a leaf that runs toward +x by a negative angle.
    const float openDeg = -p.swing * side;
    AddDoorClips(hinge.AddComponent<Animator>(), "", openDeg, p.type == TheType::IsOpen);

    Object& leaf = s.Create("Leaf", &hinge);
    leaf.SetLocalPosition({side * leafWidth / 2, p.height / 2, 0});
    leaf.AddComponent<Rigidbody>(true);  // moved by its clip; stays out of the floor plan
    leaf.AddComponent<BoxCollider>(Vec3(leafWidth - 0.01f, p.height - 0.01f, kLeafThickness));
    leaf.AddComponent<SphereCollider>(1.3f, true);
    PlacedSource(leaf);
    kit::Add(s, leaf, {.name = "Panel", .at = {0, 0, 0}, .size = {leafWidth - 0.01f, p.height - 0.01f, kLeafThickness},
                       .material = {p.colour, Surface::Wood}});
    // The lever and the lock are on the edge away from the hinge.
    const float handleX = side * (leafWidth / 2 - 0.09f);
    const float handleY = 1.0f - p.height / 2;
    // The kit door's fittings on both faces: a recessed panel above and below (a sheet a shade
    // darker just off the face), the lever on its rose pointing away from the lock edge, and the
    // keyhole plate under it. Few triangles: a flat carries many doors.
    const Color recess{p.colour.r * 0.8f, p.colour.g * 0.8f, p.colour.b * 0.8f, 1};
    const float pw = leafWidth - 0.24f, lower = (p.height - 0.3f) * 0.38f, upper = (p.height - 0.3f) * 0.5f;
    for (float face : {-1.0f, 1.0f}) {
        const float z = face * (kLeafThickness / 2 + 0.002f);
        const Vec3 turn{0, face < 0 ? 0.0f : 180.0f, 0};  // a sheet faces -Z unturned
        kit::Add(s, leaf, {.name = "Panel Recess", .at = {0, -p.height / 2 + 0.12f + lower / 2, z}, .turn = turn, .size = {pw, lower, 1},
                           .kind = MeshKind::Quad, .material = {recess, Surface::Wood}, .shadow = kit::Shadow::None});
        kit::Add(s, leaf, {.name = "Panel Recess", .at = {0, p.height / 2 - 0.12f - upper / 2, z}, .turn = turn, .size = {pw, upper, 1},
                           .kind = MeshKind::Quad, .material = {recess, Surface::Wood}, .shadow = kit::Shadow::None});
        kit::Add(s, leaf, {.name = face < 0 ? "Handle Front" : "Handle Back", .at = {handleX, handleY, face * kLeafThickness / 2},
                           .turn = {face * -90.0f, face > 0 ? 180.0f : 0.0f, -side * 90.0f}, .mesh = kit::DoorLever(8), .material = kit::palette::kBrass});
    }
    kit::Add(s, leaf, {.name = "Keyhole", .at = {handleX, handleY - 0.1f, 0}, .size = {0.035f, 0.07f, kLeafThickness + 0.006f},
                       .material = kit::palette::kBrass, .shadow = kit::Shadow::None});

    auto& door = leaf.AddComponent<OpenLogic>();
    door.theType = p.type;
    door._SecondaryType = p.sound;
    door.DoorID = p.keyCode;
    door.UseIcon = p.icon != kit::DoorIcon::None;
    door.IconFar = p.icon == kit::DoorIcon::Far;
    door.IconText = p.verb == kit::DoorVerb::Interact;
    door.IconOffset = {handleX, handleY, 0};
    if (p.type == TheType::LockedNeedKey) {
        // The key view looks at the lock from the front at eye height.
        Object& at = s.Create("Cam Location", &leaf);
        at.SetLocalPosition({handleX * 0.5f, handleY + 0.45f, -0.75f});
        Object& target = s.Create("Cam Target", &leaf);
        target.SetLocalPosition({handleX, handleY, 0});
        Object& light = s.Create("Point Light", &target);
        light.SetLocalPosition({0, 0.1f, -0.4f});
        light.AddComponent<Light>(LightKind::Point, Color{1, 0.95f, 0.85f, 1}, 1.2f, 2.0f);
        light.SetActive(false);
    }
    return door;
}

}  // namespace

OpenLogic& kit::GameDoor(Scene& s, Parent parent, const GameDoorDesc& p) {
    Object& root = s.Create(p.name, parent.object);
    root.SetLocalPosition(p.position);
    root.SetLocalRotation(Yaw(p.yaw));

    // The frame: two posts and a lintel, solid, part of the level. It stands a centimetre proud of
    // the wall on both sides and a few millimetres into the opening, so none of its faces lies in
    // a wall's plane (coplanar faces fight for the same pixels and comb as the view moves).
    Object& frame = s.Create("Frame", &root);
    const float inset = kFrameInset;
    const float postWidth = kFrameThickness + inset;
    const float postX = p.width / 2 - inset + postWidth / 2;
    const float depth = kFrameDepth;
    // What stands proud is trim: the frame's solid part stays within the wall's thickness, so the
    // player's capsule never catches on its edge in the doorway.
    auto trim = [](Object& piece, float solidDepth) {
        if (auto* box = piece.Get<BoxCollider>()) box->size.z = solidDepth / piece.LocalScale().z;
    };
    for (float x : {-postX, postX})
        trim(kit::Add(s, frame, {.name = x < 0 ? "Post L" : "Post R", .at = {x, (p.height - inset) / 2, 0}, .size = {postWidth, p.height - inset, depth}, .material = {kFrameColour, Surface::Wood}, .solid = kit::Solid::Bounds}),
             kFrameSolidDepth);
    trim(kit::Add(s, frame, {.name = "Lintel", .at = {0, p.height - inset + (kFrameThickness + inset) / 2, 0}, .size = {p.width + 2 * kFrameThickness, kFrameThickness + inset, depth}, .material = {kFrameColour, Surface::Wood}, .solid = kit::Solid::Bounds}),
         kFrameSolidDepth);
    if (p.wallLength > p.width + 2 * kFrameThickness) {
        const float outer = p.width / 2 + kFrameThickness;
        const float side = (p.wallLength / 2) - outer;
        const float top = p.height + kFrameThickness;
        for (float sign : {-1.0f, 1.0f})
            kit::Add(s, root, {.name = sign < 0 ? "Wall L" : "Wall R", .at = {sign * (outer + side / 2), p.wallHeight / 2, 0}, .size = {side, p.wallHeight, 0.2f}, .material = {p.wallColour, Surface::Stains}, .solid = kit::Solid::Bounds});
        if (p.wallHeight > top)
            kit::Add(s, root, {.name = "Wall Top", .at = {0, (top + p.wallHeight) / 2, 0}, .size = {2 * outer, p.wallHeight - top, 0.2f}, .material = {p.wallColour, Surface::Stains}, .solid = kit::Solid::Bounds});
    }

    const float leafWidth = p.leaves == kit::Leaves::Double ? p.width / 2 : p.width;
    OpenLogic& first = Leaf(s, root, p, "Hinge", -p.width / 2, 1, leafWidth);
    if (p.leaves == kit::Leaves::Double) {
        OpenLogic& second = Leaf(s, root, p, "Hinge2", p.width / 2, -1, leafWidth);
        first.DoorPartner = &second;
        second.DoorPartner = &first;
    }
    if (p.bolt == kit::Bolt::Behind) {
        // The bolt on the back face: turning it unlocks the door and the bolt is gone.
        Object& latch = s.Create("Latch", &first.Obj());
        latch.SetLocalPosition({first.IconOffset.x, first.IconOffset.y + 0.2f, 0.06f});
        latch.AddComponent<Rigidbody>(true);
        latch.AddComponent<BoxCollider>(Vec3(0.2f, 0.12f, 0.06f));
        latch.AddComponent<SphereCollider>(1.0f, true);
        kit::Add(s, latch, {.name = "Bolt", .at = {0, 0, 0}, .size = {0.2f, 0.12f, 0.05f}, .material = {kMetal, Surface::Metal}});
        auto& bolt = latch.AddComponent<OpenLogic>();
        bolt.theType = TheType::UnlockedOtherSide;
        bolt.DoorOtherSide = &first;
        bolt.UseIcon = p.icon != kit::DoorIcon::None;
        bolt.IconOffset = {0, 0, 0};
    }
    return first;
}

OpenLogic& kit::Drawer(Scene& s, Parent parent, const DrawerDesc& p) {
    Object& root = s.Create(p.name, parent.object);
    root.SetLocalPosition(p.position);
    root.SetLocalRotation(Yaw(p.yaw));
    const Vec3 size = p.size;
    const float wall = 0.02f;
    // The carcass: top, bottom, sides and back, open at the front, so the drawer shows when out.
    Object& carcass = s.Create("Carcass", &root);
    kit::Add(s, carcass, {.name = "Top", .at = {0, size.y / 2 + wall / 2, 0}, .size = {size.x + 2 * wall, wall, size.z}, .material = {p.colour, Surface::Wood}, .solid = kit::Solid::Bounds});
    kit::Add(s, carcass, {.name = "Bottom", .at = {0, -size.y / 2 - wall / 2, 0}, .size = {size.x + 2 * wall, wall, size.z}, .material = {p.colour, Surface::Wood}, .solid = kit::Solid::Bounds});
    for (float sign : {-1.0f, 1.0f})
        kit::Add(s, carcass, {.name = sign < 0 ? "Side L" : "Side R", .at = {sign * (size.x / 2 + wall / 2), 0, 0}, .size = {wall, size.y, size.z}, .material = {p.colour, Surface::Wood}, .solid = kit::Solid::Bounds});
    kit::Add(s, carcass, {.name = "Back", .at = {0, 0, size.z / 2 + wall / 2}, .size = {size.x, size.y, wall}, .material = {p.colour, Surface::Wood}, .solid = kit::Solid::Bounds});

    Object& drawer = s.Create("Drawer", &root);
    const bool startsOpen = p.type == TheType::IsOpen;
    drawer.SetLocalPosition({0, 0, startsOpen ? -p.slide : 0});
    drawer.AddComponent<Rigidbody>(true);
    // Only the front catches the focus ray, so the thing inside can be looked at once it is out.
    auto& front = drawer.AddComponent<BoxCollider>(Vec3(size.x, size.y, wall));
    front.center = {0, 0, -size.z / 2};
    drawer.AddComponent<SphereCollider>(1.1f, true);
    PlacedSource(drawer);
    const Color inner{p.colour.r * 0.8f, p.colour.g * 0.8f, p.colour.b * 0.8f, 1};
    kit::Add(s, drawer, {.name = "Front", .at = {0, 0, -size.z / 2}, .size = {size.x, size.y, wall}, .material = {p.colour, Surface::Wood}});
    kit::Add(s, drawer, {.name = "Floor", .at = {0, -size.y / 2 + wall, 0}, .size = {size.x - 0.02f, wall, size.z - 0.02f}, .material = {inner, Surface::Wood}});
    kit::Add(s, drawer, {.name = "Knob", .at = {0, 0, -size.z / 2 - 0.02f}, .size = {0.08f, 0.03f, 0.03f}, .material = {kMetal, Surface::Metal}});

    auto& anim = drawer.AddComponent<Animator>();
    const Vec3 in{0, 0, 0}, out{0, 0, -p.slide};
    auto clip = [&](const char* name, float seconds, std::vector<Keyframe<Vec3>> keys) {
        auto c = std::make_shared<AnimationClip>(name, seconds);
        c->PositionKeys("", std::move(keys));
        return c;
    };
    anim.AddState(startsOpen ? "Opened" : "Shut", clip("Rest", 0.01f, {{0, startsOpen ? out : in}}));
    anim.AddState("Open", clip("Open", kSwingSeconds, {{0, in}, {kSwingSeconds, out}}));
    anim.AddState("Close", clip("Close", kSwingSeconds, {{0, out}, {kSwingSeconds, in}}));
    anim.AddState("Locked", clip("Locked", 0.3f, {{0, in}, {0.1f, {0, 0, -0.01f}}, {0.2f, in}, {0.3f, in}}));

    auto& logic = drawer.AddComponent<OpenLogic>();
    logic.theType = p.type;
    logic._SecondaryType = p.sound;
    logic.DoorID = p.keyCode;
    logic.IconOffset = {0, 0, -size.z / 2};

    if (p.item) {
        kit::InteractDesc item = *p.item;
        item.position = drawer.TransformPoint(item.position);
        Interact& inside = kit::InteractProp(s, &drawer, item);
        inside.Obj().AddComponent<Rigidbody>(true);  // rides with the drawer
    }
    return logic;
}

}  // namespace ll
