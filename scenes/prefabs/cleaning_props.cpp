#include "scenes/prefabs/cleaning_props.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sdf_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/cleaning/trash.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"
#include "game/interaction/interact.h"
#include "scenes/prefabs/cleaning_test_script.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/kit_room.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/ui_kit.h"

namespace ll {
namespace {

constexpr float kUseRadius = 1.2f;  // how close the player must be to clean a thing
constexpr Color kSkin{0.72f, 0.55f, 0.45f, 1};

// The drawn size of a primitive of unit scale (cylinders and capsules stand 2 high).
Vec3 UnitSize(MeshKind kind) {
    return kind == MeshKind::Cylinder || kind == MeshKind::Capsule ? Vec3(1, 2, 1) : Vec3(1, 1, 1);
}

// The root of a prop: its own mesh drawn at size (metres), so the visibility test has a renderer.
Object& PropRoot(Scene& s, const std::string& name, MeshKind kind, Color colour, Vec3 size, kit::Parent parent,
                 Surface surface = Surface::Plain) {
    return kit::Add(s, parent, {.name = name, .size = size / UnitSize(kind), .kind = kind, .material = {colour, surface},
                                .shadow = kit::Shadow::None});
}

// A further drawn part, centre and size in metres in the root's own (unscaled) frame. Parts stay
// unturned: a turned child of a stretched root would shear.
Object& PropPart(Scene& s, Object& root, const std::string& name, MeshKind kind, Color colour, Vec3 centre, Vec3 size,
                 Surface surface = Surface::Plain) {
    const Vec3 k = root.LocalScale();
    return kit::Add(s, root, {.name = name, .at = centre / k, .size = size / k / UnitSize(kind), .kind = kind,
                              .material = {colour, surface}, .shadow = kit::Shadow::None});
}

// The trigger sphere reaches kUseRadius whatever the root's size, and a solid box (a little larger
// than the thing) catches the focus ray.
Trash& MakeCleanable(Object& o, TrashType type, Vec3 pickBox = {1.3f, 1.3f, 1.3f}) {
    const Vec3 k = o.LocalScale();
    const float largest = std::max(k.x, std::max(k.y, k.z));
    o.AddComponent<SphereCollider>(kUseRadius / largest, true);
    o.AddComponent<BoxCollider>(pickBox);
    auto& t = o.AddComponent<Trash>();
    t.trashType = type;
    return t;
}

}  // namespace

namespace kit {

LitterLook LitterLookFor(size_t i) { return static_cast<LitterLook>(i % static_cast<size_t>(LitterLook::Count)); }

Trash& Litter(Scene& s, Parent parent, const Place& place, const LitterDesc& desc) {
    const Vec3 pos = place.at;
    const float yawDeg = place.yaw;
    const bool bloody = desc.stain == Stain::Bloody;
    int look = static_cast<int>(desc.look);
    if (look < 0 || look >= static_cast<int>(LitterLook::Count)) {
        Log::Warning("Litter look " + std::to_string(look) + " does not exist; crumpled paper instead");
        look = 0;
    }
    const Color bloodTint{0.45f, 0.05f, 0.04f, 1};
    Object* o = nullptr;
    Quat lie = kIdentity;  // cans and bottles lie on their side
    switch (static_cast<LitterLook>(look)) {
        case LitterLook::Paper: {
            o = &PropRoot(s, "Paper", MeshKind::Sphere, bloody ? Color{0.62f, 0.3f, 0.27f, 1} : Color{0.86f, 0.84f, 0.77f, 1},
                      {0.11f, 0.08f, 0.1f}, parent, Surface::Fabric);
            o->SetLocalPosition(pos + Vec3(0, 0.035f, 0));
            PropPart(s, *o, "Fold", MeshKind::Sphere, {0.8f, 0.78f, 0.7f, 1}, {0.03f, 0.015f, -0.02f}, {0.06f, 0.05f, 0.06f});
            break;
        }
        case LitterLook::Can: {
            o = &PropRoot(s, "Can", MeshKind::Cylinder, {0.72f, 0.07f, 0.06f, 1}, {0.066f, 0.12f, 0.066f}, parent, Surface::Metal);
            o->SetLocalPosition(pos + Vec3(0, 0.033f, 0));
            PropPart(s, *o, "Top", MeshKind::Cylinder, {0.75f, 0.76f, 0.78f, 1}, {0, 0.061f, 0}, {0.058f, 0.004f, 0.058f},
                 Surface::Metal);
            PropPart(s, *o, "Band", MeshKind::Cylinder, {0.93f, 0.9f, 0.86f, 1}, {0, 0, 0}, {0.068f, 0.03f, 0.068f});
            lie = EulerDeg(0, 0, 90);
            break;
        }
        case LitterLook::Bottle: {
            o = &PropRoot(s, "Bottle", MeshKind::Cylinder, {0.12f, 0.32f, 0.14f, 1}, {0.075f, 0.2f, 0.075f}, parent);
            o->SetLocalPosition(pos + Vec3(0, 0.038f, 0));
            PropPart(s, *o, "Neck", MeshKind::Cylinder, {0.14f, 0.36f, 0.16f, 1}, {0, 0.13f, 0}, {0.03f, 0.07f, 0.03f});
            PropPart(s, *o, "Label", MeshKind::Cylinder, {0.85f, 0.8f, 0.55f, 1}, {0, -0.01f, 0}, {0.078f, 0.08f, 0.078f});
            lie = EulerDeg(0, 0, 90);
            break;
        }
        case LitterLook::FoodBox: {
            o = &PropRoot(s, "Food Box", MeshKind::Box, {0.78f, 0.36f, 0.1f, 1}, {0.18f, 0.07f, 0.13f}, parent);
            o->SetLocalPosition(pos + Vec3(0, 0.035f, 0));
            PropPart(s, *o, "Lid", MeshKind::Box, {0.93f, 0.9f, 0.82f, 1}, {0, 0.03f, 0}, {0.182f, 0.012f, 0.132f});
            PropPart(s, *o, "Sauce", MeshKind::Box, bloody ? bloodTint : Color{0.5f, 0.12f, 0.05f, 1}, {0.05f, 0.037f, 0.02f},
                 {0.05f, 0.004f, 0.05f});
            break;
        }
        default: {
            o = &PropRoot(s, "Cup", MeshKind::Cylinder, {0.92f, 0.92f, 0.9f, 1}, {0.08f, 0.1f, 0.08f}, parent);
            o->SetLocalPosition(pos + Vec3(0, 0.05f, 0));
            PropPart(s, *o, "Stripe", MeshKind::Cylinder, {0.7f, 0.1f, 0.1f, 1}, {0, 0.01f, 0}, {0.082f, 0.025f, 0.082f});
            PropPart(s, *o, "Straw", MeshKind::Cylinder, {0.2f, 0.5f, 0.85f, 1}, {0.01f, 0.08f, 0}, {0.008f, 0.09f, 0.008f});
            break;
        }
    }
    o->SetLocalRotation(EulerDeg(0, yawDeg, 0) * lie);
    Trash& t = MakeCleanable(*o, TrashType::PickUp, {1.6f, 2.0f, 1.6f});
    t.Bloody = bloody;
    return t;
}

Trash& Puddle(Scene& s, Parent parent, const Place& place, const PuddleDesc& desc) {
    const Vec3 pos = place.at;
    float radius = desc.radius;
    const Color colour = desc.color;
    const bool bloody = desc.stain == Stain::Bloody;
    if (!(radius > 0.05f && radius < 5)) {
        Log::Warning("A puddle of radius " + std::to_string(radius) + " is out of reason; 0.4 instead");
        radius = 0.4f;
    }
    // The puddle's own renderer stays (the visibility test asks it) but is not drawn: what shows is
    // the pool lying on the floor. The puddle is scaled to its size, so the pool is laid out in its
    // units (1 = its diameter).
    Object& o = PropRoot(s, bloody ? "Blood" : "Puddle", MeshKind::Cylinder, colour, {2 * radius, 0.006f, 2 * radius}, parent,
                     Surface::Stains);
    o.SetLocalPosition(pos + Vec3(0, 0.004f, 0));
    o.Get<MeshRenderer>()->SetEnabled(false);
    Decal(s, o, {.kind = Surface::BloodPool, .at = {0, 0.5f, 0}, .size = {0.95f, 0.8f}, .color = colour, .seed = desc.seed,
                 .name = "Pool"});
    // The pick box is a few centimetres thick so the view ray finds it on the floor.
    Trash& t = MakeCleanable(o, TrashType::Puddle, {1, 6, 1});
    t.Bloody = bloody;
    return t;
}

Trash& FixUp(Scene& s, Parent parent, const Place& where, const FixUpDesc& desc) {
    const Vec3 place = where.at;
    const float yawDeg = where.yaw;
    const FixUpLook look = desc.look;
    const Quat yaw = EulerDeg(0, yawDeg, 0);
    const Vec3 ahead = yaw * Vec3(0, 0, 1);
    Object* o = nullptr;
    Vec3 upright{0, 0, 0};
    Quat fallen{1, 0, 0, 0};
    Vec3 fallenAt{0, 0, 0};
    Vec3 pickBox{1.2f, 1.2f, 1.6f};  // in the root's scaled units
    switch (look) {
        case FixUpLook::Chair: {
            o = &PropRoot(s, "Chair", MeshKind::Box, kit::palette::kDarkWood.color, {0.44f, 0.05f, 0.44f}, parent, Surface::Wood);
            for (float x : {-0.19f, 0.19f})
                for (float z : {-0.19f, 0.19f})
                    PropPart(s, *o, "Leg", MeshKind::Box, kit::palette::kDarkWood.color, {x, -0.225f, z}, {0.04f, 0.45f, 0.04f}, Surface::Wood);
            PropPart(s, *o, "Back", MeshKind::Box, kit::palette::kDarkWood.color, {0, 0.25f, -0.2f}, {0.44f, 0.45f, 0.04f}, Surface::Wood);
            upright = place + Vec3(0, 0.45f, 0);
            // Tipped over backwards, the back on the floor.
            fallen = yaw * EulerDeg(-90, 0, 0);
            fallenAt = place + Vec3(0, 0.24f, 0) - ahead * 0.3f;
            pickBox = {1.1f, 9, 1.1f};  // seat and legs
            break;
        }
        case FixUpLook::FloorLamp: {
            o = &PropRoot(s, "Floor Lamp", MeshKind::Cylinder, {0.2f, 0.2f, 0.21f, 1}, {0.035f, 1.4f, 0.035f}, parent,
                      Surface::Metal);
            PropPart(s, *o, "Foot", MeshKind::Cylinder, {0.15f, 0.15f, 0.16f, 1}, {0, -0.69f, 0}, {0.3f, 0.03f, 0.3f},
                 Surface::Metal);
            PropPart(s, *o, "Shade", MeshKind::Cylinder, {0.85f, 0.76f, 0.6f, 1}, {0, 0.75f, 0}, {0.38f, 0.28f, 0.38f},
                 Surface::Fabric);
            upright = place + Vec3(0, 0.72f, 0);
            fallen = yaw * EulerDeg(0, 0, 90);
            fallenAt = place + Vec3(0, 0.19f, 0) + yaw * Vec3(0.65f, 0, 0);
            pickBox = {8, 2.1f, 8};  // the thin pole would be hard to aim at
            break;
        }
        case FixUpLook::Bush: {
            o = &PropRoot(s, "Potted Bush", MeshKind::Cylinder, {0.45f, 0.25f, 0.16f, 1}, {0.34f, 0.4f, 0.34f}, parent,
                      Surface::Concrete);
            PropPart(s, *o, "Leaves", MeshKind::Sphere, {0.1f, 0.22f, 0.08f, 1}, {0, 0.55f, 0}, {0.6f, 0.7f, 0.6f});
            upright = place + Vec3(0, 0.2f, 0);
            // On its side, the leaves across the floor.
            fallen = yaw * EulerDeg(0, 0, 88);
            fallenAt = place + Vec3(0, 0.17f, 0);
            pickBox = {1.4f, 2.2f, 1.4f};
            break;
        }
        case FixUpLook::Cage: {
            // A birdcage: a round tray, thin bars and a dome, knocked onto its side.
            const Color brass{0.5f, 0.42f, 0.2f, 1};
            o = &PropRoot(s, "Cage", MeshKind::Cylinder, brass, {0.32f, 0.03f, 0.32f}, parent, Surface::Metal);
            for (int i = 0; i < 8; ++i) {
                const float a = 0.785f * static_cast<float>(i);
                PropPart(s, *o, "Bar", MeshKind::Box, brass, {0.15f * std::cos(a), 0.2f, 0.15f * std::sin(a)},
                     {0.01f, 0.38f, 0.01f}, Surface::Metal);
            }
            PropPart(s, *o, "Dome", MeshKind::Sphere, brass, {0, 0.39f, 0}, {0.32f, 0.1f, 0.32f}, Surface::Metal);
            upright = place + Vec3(0, 0.015f, 0);
            fallen = yaw * EulerDeg(0, 0, 90);
            fallenAt = place + Vec3(0, 0.16f, 0) + yaw * Vec3(0.25f, 0, 0);
            pickBox = {1.2f, 14, 1.2f};
            break;
        }
        case FixUpLook::Doll: {
            // A porcelain doll in a faded dress, face down where it fell.
            const Color dress{0.55f, 0.45f, 0.5f, 1}, skin{0.86f, 0.8f, 0.74f, 1}, hair{0.12f, 0.07f, 0.04f, 1};
            o = &PropRoot(s, "Doll", MeshKind::Capsule, dress, {0.14f, 0.22f, 0.12f}, parent, Surface::Fabric);
            PropPart(s, *o, "Head", MeshKind::Sphere, skin, {0, 0.14f, 0}, {0.09f, 0.11f, 0.085f});
            PropPart(s, *o, "Hair", MeshKind::Sphere, hair, {0, 0.15f, -0.01f}, {0.095f, 0.1f, 0.09f});
            for (int side : {-1, 1}) {
                PropPart(s, *o, "Eye", MeshKind::Sphere, {0.05f, 0.05f, 0.08f, 1},
                     {0.017f * static_cast<float>(side), 0.145f, 0.04f}, {0.014f, 0.01f, 0.01f});
                PropPart(s, *o, "Arm", MeshKind::Capsule, skin, {0.08f * static_cast<float>(side), 0.02f, 0},
                     {0.03f, 0.12f, 0.035f});
            }
            upright = place + Vec3(0, 0.11f, 0);
            // Fallen from its shelf: on the floor in front of where it sat.
            fallen = yaw * EulerDeg(95, 0, 20);
            fallenAt = Vec3(place.x, 0.06f, place.z) + ahead * 0.7f;
            pickBox = {2.5f, 2, 3};
            break;
        }
        case FixUpLook::Frame:
        default: {
            o = &PropRoot(s, "Frame", MeshKind::Box, {0.3f, 0.2f, 0.1f, 1}, {0.5f, 0.4f, 0.03f}, parent, Surface::Wood);
            // The print on the frame's face: one sheet just proud of it (a half turn faces it +Z).
            kit::Add(s, *o, {.name = "Picture", .at = Vec3(0, 0, 0.0155f) / o->LocalScale(), .turn = {0, 180, 0},
                             .size = Vec3(0.42f, 0.32f, 1) / Vec3(o->LocalScale().x, o->LocalScale().y, 1), .kind = MeshKind::Quad,
                             .material = {.color = {0.35f, 0.42f, 0.38f, 1}}, .shadow = kit::Shadow::None});
            upright = place;
            // Face down on the floor under its nail.
            fallen = yaw * EulerDeg(90, 0, 0);
            fallenAt = Vec3(place.x, 0.02f, place.z) + ahead * 0.35f;
            break;
        }
    }
    o->SetLocalPosition(fallenAt);
    o->SetLocalRotation(fallen);
    Trash& t = MakeCleanable(*o, TrashType::FixUp, pickBox);
    t.TargetPos = upright;
    t.TargetRot = {0, yawDeg, 0};
    return t;
}

namespace {

Interact& Station(Scene& s, const char* name, int textCode, Vec3 pos, Vec3 size, Color colour, Parent parent) {
    kit::InteractDesc p;
    p.name = name;
    p.type = InteractType::Clean;
    p.textCode = textCode;
    p.position = pos + Vec3(0, size.y / 2, 0);
    p.size = size;
    Interact& it = kit::InteractProp(s, parent, p);
    if (auto* r = it.Obj().Get<MeshRenderer>()) {
        r->mesh = MeshKind::Cylinder;
        r->color = colour;
        r->surface = Surface::Metal;
    }
    // Drawn as a cylinder: the scale halves in height, the colliders follow.
    const Vec3 k = size / UnitSize(MeshKind::Cylinder);
    it.Obj().SetLocalScale(k);
    it.Obj().Get<BoxCollider>()->size = {1, 2, 1};
    it.Obj().Get<SphereCollider>()->radius = p.useRadius / std::max(k.x, std::max(k.y, k.z));
    return it;
}

}  // namespace

Interact& TrashBin(Scene& s, Parent parent, const Place& place) {
    const Vec3 pos = place.at;
    Interact& bin = Station(s, "Bin", 9, pos, {0.45f, 0.7f, 0.45f}, {0.16f, 0.26f, 0.18f, 1}, parent);
    PropPart(s, bin.Obj(), "Lid", MeshKind::Cylinder, {0.12f, 0.2f, 0.14f, 1}, {0, 0.36f, 0}, {0.48f, 0.04f, 0.48f},
         Surface::Metal);
    PropPart(s, bin.Obj(), "Handle", MeshKind::Box, {0.1f, 0.1f, 0.1f, 1}, {0, 0.4f, 0}, {0.14f, 0.03f, 0.03f});
    return bin;
}

Interact& MopBucket(Scene& s, Parent parent, const Place& place) {
    const Vec3 pos = place.at;
    Interact& bucket = Station(s, "Bucket", 10, pos, {0.34f, 0.3f, 0.34f}, {0.85f, 0.62f, 0.1f, 1}, parent);
    PropPart(s, bucket.Obj(), "Water", MeshKind::Cylinder, {0.2f, 0.27f, 0.3f, 1}, {0, 0.13f, 0}, {0.3f, 0.02f, 0.3f});
    PropPart(s, bucket.Obj(), "Handle", MeshKind::Box, {0.25f, 0.25f, 0.27f, 1}, {0, 0.2f, 0}, {0.34f, 0.015f, 0.015f},
         Surface::Metal);
    return bucket;
}

}  // namespace kit

// --- In the player's hands ---------------------------------------------------------------------

namespace {

// Held things are drawn over the view: they throw no shadows into the room.
void NoShadows(Object& o) {
    if (auto* r = o.Get<MeshRenderer>()) r->castShadows = false;
    for (Object* child : o.Children()) NoShadows(*child);
}

// The turn that takes +Y onto the direction d (unit length).
Quat UpTo(Vec3 d) {
    const Vec3 axis = glm::cross(Vec3(0, 1, 0), d);
    const float s = glm::length(axis);
    if (s < 1e-6f) return d.y >= 0 ? kIdentity : glm::angleAxis(kPi, Vec3(1, 0, 0));
    return glm::angleAxis(std::atan2(s, d.y), axis / s);
}

// The player's right hand closed round a grip that runs along its Y (a mop's stick, a bag's knot):
// the palm on -X, the four fingers from the knuckles at the front (+Z) wrapped round the far side,
// the thumb over them at the top, the wrist and a bit of forearm running back towards the eye (-Z).
// Meshed once; a few thousand triangles, drawn only while a tool is in the hand.
MeshHandle GripHandMesh() {
    return MeshCache::Get("held hand", [] {
        std::vector<Sdf> parts = {
            SdfRoundBox({-0.03f, -0.002f, -0.004f}, {0.011f, 0.04f, 0.03f}, 0.01f),
            SdfCapsule({-0.034f, -0.004f, -0.03f}, {-0.044f, -0.011f, -0.13f}, 0.022f, 0.026f),  // wrist, forearm
        };
        // Index at the top to the little finger at the bottom: knuckle, round the front, round the far side, back.
        const float ys[] = {0.027f, 0.009f, -0.009f, -0.026f};
        const float rs[] = {0.0088f, 0.0092f, 0.0086f, 0.0075f};
        for (int i = 0; i < 4; ++i) {
            const float y = ys[i], r = rs[i];
            auto at = [y](float deg, float radius) {
                const float a = glm::radians(deg);
                return Vec3(radius * std::cos(a), y, radius * std::sin(a));
            };
            const Vec3 knuckle{-0.024f, y, 0.026f}, p1 = at(55, 0.025f), p2 = at(-25, 0.024f), tip = at(-85, 0.022f);
            parts.push_back(SdfCapsule(knuckle, p1, r * 1.05f, r));
            parts.push_back(SdfCapsule(p1, p2, r, r * 0.92f));
            parts.push_back(SdfCapsule(p2, tip, r * 0.92f, r * 0.8f));
        }
        // The thumb from the heel of the hand over the index finger's tip.
        parts.push_back(SdfCapsule({-0.032f, 0.022f, -0.024f}, {-0.006f, 0.036f, -0.03f}, 0.011f, 0.0095f));
        parts.push_back(SdfCapsule({-0.006f, 0.036f, -0.03f}, {0.016f, 0.034f, -0.02f}, 0.0095f, 0.008f));
        const Sdf shape = SmoothUnion(std::move(parts), 0.006f);
        return MeshSdf(shape, {.min = {-0.078f, -0.06f, -0.16f}, .max = {0.045f, 0.06f, 0.05f}, .cell = 0.006f});
    });
}

// The hand and the cuff of a dark sleeve round its forearm, both on `parent` at `at`, turned so
// that the grip runs along `grip` and the forearm goes off as near `forearm` as the grip allows
// (back towards the player's shoulder).
Object& GripHand(Scene& s, Object& parent, Vec3 at, Vec3 grip, Vec3 forearm) {
    const Vec3 y = glm::normalize(grip);
    const Vec3 z = -glm::normalize(forearm - y * glm::dot(forearm, y));
    const Quat rotation = glm::quat_cast(glm::mat3(glm::cross(y, z), y, z));
    Object& hand = kit::Add(s, parent, {.name = "Hand", .at = at, .mesh = GripHandMesh(),
                                        .material = {.color = kSkin, .surface = Surface::Skin, .scale = 8}});
    hand.SetLocalRotation(rotation);
    kit::Add(s, hand, {.name = "Sleeve", .at = {-0.05f, -0.014f, -0.22f}, .turn = {95, 0, 0}, .size = {0.066f, 0.1f, 0.066f},
                       .kind = MeshKind::Cylinder, .material = {.color = {0.1f, 0.1f, 0.12f, 1}, .surface = Surface::Cloth, .scale = 6}});
    NoShadows(hand);
    return hand;
}

}  // namespace

void BuildHeldTools(Scene& s, Object& items) {
    // The trash bag in the right hand, low: a limp black bag with a tied neck, and its two full looks.
    Object& bag = s.Create("Trash Bag", &items);
    bag.SetTag(tags::kBucket);
    bag.SetLocalPosition({0.0f, 0.1f, 0.16f});
    // The kit's sack hanging from its knot in the fist, at a hand's distance from the eye (scaled
    // down as the view is close); the full looks are the same sack stuffed.
    auto sack = [&](const char* name, kit::Fill fill, const kit::Material& plastic) -> Object& {
        Object& o = kit::TrashBag(s, bag, {.at = {0.005f, 0.085f, 0.01f}, .yaw = 20, .name = name}, {.fill = fill, .plastic = plastic});
        o.SetLocalScale(Vec3(0.55f));
        NoShadows(o);
        return o;
    };
    sack("Body", kit::Fill::Half, kit::palette::kBinBag);
    // The fist leans back so the arm comes up from below; the bag's gathered neck fills it and pokes out the top.
    Object& fist = GripHand(s, bag, {0.005f, 0.1f, 0.01f}, {0.15f, 1, -0.4f}, {0.8f, -0.4f, -1});
    kit::Add(s, fist, {.name = "Neck", .at = {0, 0.008f, 0}, .size = {0.028f, 0.045f, 0.028f}, .kind = MeshKind::Cylinder,
                       .material = kit::palette::kBinBag, .shadow = kit::Shadow::None});
    sack("Full", kit::Fill::Full, kit::palette::kBinBag).SetActive(false);
    sack("Full Bloody", kit::Fill::Full, {.color = {0.14f, 0.02f, 0.02f, 1}, .surface = Surface::Plastic, .scale = 3, .grime = 0.8f})
        .SetActive(false);
    // Where litter flies: the bag's mouth (on the anchor, so it is there while the bag is hidden).
    Object& mouth = s.Create("Bucket2", &items);
    mouth.SetTag(tags::kBucket2);
    mouth.SetLocalPosition({0.01f, 0.2f, 0.14f});

    // The mop: the handle runs from above the hand forward and down to the head on the floor ahead.
    Object& mop = s.Create("Mop", &items);
    mop.SetTag(tags::kMop);
    const Vec3 top{0.06f, 0.3f, -0.2f};
    const Vec3 foot{-0.35f, -0.28f, 0.8f};  // the head low in the view, ahead
    // The kit's mop head on the floor ahead, its strands spread flat (they are the "Towel" that
    // darkens as the mop gets dirty); the handle runs from its clamp up to the hand.
    Object& kitMop = kit::Mop(s, mop, {.at = foot, .name = "Kit Mop"});
    NoShadows(kitMop);
    for (const char* part : {"Handle", "Clamp"})
        if (Object* o = kitMop.Find(part)) o->SetActive(false);
    if (Object* head = kitMop.Find("Head")) head->SetName("Towel");
    if (Object* head = kitMop.Find("Towel")) head->SetParent(&mop, true);
    const Vec3 clamp = foot + Vec3(0, 0.13f, 0);
    Object& stick = kit::Add(s, mop, {.name = "Stick", .at = (clamp + top) * 0.5f, .size = {0.026f, glm::length(top - clamp) * 0.5f, 0.026f},
                                      .kind = MeshKind::Cylinder, .material = kit::palette::kMopHandle});
    stick.SetLocalRotation(UpTo(glm::normalize(top - clamp)));
    NoShadows(stick);
    Object& ferrule = kit::Add(s, mop, {.name = "Clamp", .at = clamp, .size = {0.04f, 0.03f, 0.04f}, .kind = MeshKind::Cylinder,
                                        .material = kit::palette::kDarkMetal});
    NoShadows(ferrule);
    GripHand(s, mop, top + (foot - top) * 0.3f, foot - top, {0.4f, -0.25f, -1});
    // "Reset" holds the rest pose; "Clean" wipes side to side twice over the half second of a stroke.
    auto rest = std::make_shared<AnimationClip>("Reset", 0.1f);
    rest->PositionKeys("", {{0, {0, 0, 0}}, {0.1f, {0, 0, 0}}});
    rest->EulerKeys("", {{0, {0, 0, 0}}, {0.1f, {0, 0, 0}}});
    auto wipe = std::make_shared<AnimationClip>("Clean", 0.5f);
    wipe->PositionKeys("", {{0, {0, 0, 0}},
                            {0.12f, {-0.09f, 0, 0.04f}},
                            {0.25f, {0.08f, 0, 0.02f}},
                            {0.37f, {-0.07f, 0, 0.04f}},
                            {0.5f, {0, 0, 0}}});
    wipe->EulerKeys("", {{0, {0, 0, 0}}, {0.12f, {0, 0, 7}}, {0.25f, {0, 0, -7}}, {0.37f, {0, 0, 6}}, {0.5f, {0, 0, 0}}});
    auto& anim = mop.AddComponent<Animator>();
    anim.AddState("Reset", rest);
    anim.AddState("Clean", wipe);
    anim.AddTransition("Clean", "Reset", {}, true, 1.0f);
}

void BuildToolBar(Scene& s, Object& hud) {
    using namespace ui;
    Object& bar = Node(s, &hud, "UI_Tools", {0, 0}, {420, 110}, {250, 70});
    bar.SetTag(tags::kUITools);
    auto& group = bar.AddComponent<UIGroup>();
    group.alpha = 0;
    group.interactable = group.blocksRaycasts = false;
    const char* names[] = {"空手", "垃圾袋", "拖把"};
    const char* toolIcons[] = {tags::kIconTool1, tags::kIconTool2, tags::kIconTool3};
    for (int i = 0; i < 3; ++i) {
        const std::string tag = toolIcons[i];
        Object& icon = Node(s, &bar, tag, {0.5f, 0.5f}, {124, 100}, {(i - 1) * 136.0f, 0});
        icon.SetTag(tag);
        auto& g = icon.AddComponent<UIGroup>();
        g.alpha = i == 0 ? 1.0f : Zudevede::ToolIconDimmed;
        g.interactable = g.blocksRaycasts = false;
        auto& back = icon.AddComponent<Image>();
        back.color = kPanel;
        back.raycastTarget = false;
        // The key in the top left corner, the name below it: they never share a line.
        Label(s, &icon, "Key Number", std::to_string(i + 1), 22, {0, 1}, {30, 30}, {8, -4}, TextAnchor::UpperLeft, kDim);
        Label(s, &icon, "Text", names[i], 28, {0.5f, 0}, {120, 56}, {0, 10});
    }
}

// --- The test room -------------------------------------------------------------------------------

void BuildCleaningTestScene(Scene& s) {
    SystemRigOptions options;
    options.playerPosition = {0, 0, -3};
    SystemRig rig = BuildSystemRig(s, options);
    kit::BoxRoom(s, nullptr, {}, {.size = {10, 10}});
    kit::PointLight(s, nullptr, {.name = "Ceiling Lamp", .at = {0, 2.6f, -1}, .intensity = 1.6f, .range = 9});
    kit::PointLight(s, nullptr, {.name = "Corner Lamp", .at = {-3, 2.5f, 3}, .intensity = 1.0f, .range = 6});

    // A row of litter, one of each look, across the room ahead of the player.
    for (int look = 0; look < static_cast<int>(LitterLook::Count); ++look)
        kit::Litter(s, nullptr, {.at = {-2.0f + look * 1.0f, 0, -0.6f}, .yaw = look * 35.0f}, {.look = static_cast<LitterLook>(look)}).Obj().SetName("Litter " + std::to_string(look));
    kit::Puddle(s, nullptr, {.at = {-1.5f, 0, 1.0f}}, {.radius = 0.45f, .color = kit::palette::kPuddleWater}).Obj().SetName("Puddle");
    kit::Puddle(s, nullptr, {.at = {1.5f, 0, 1.0f}}, {.radius = 0.4f, .color = kit::palette::kPuddleBlood, .stain = kit::Stain::Bloody}).Obj().SetName("Blood");
    kit::FixUp(s, nullptr, {.at = {-2.5f, 0, 2.2f}}, {.look = FixUpLook::Chair}).Obj().SetName("Chair");
    kit::FixUp(s, nullptr, {.at = {0, 0, 3.8f}, .yaw = 180}, {.look = FixUpLook::FloorLamp}).Obj().SetName("Floor Lamp");
    kit::FixUp(s, nullptr, {.at = {2.5f, 1.5f, 4.98f}, .yaw = 180}, {.look = FixUpLook::Frame}).Obj().SetName("Frame");

    kit::TrashBin(s, nullptr, {.at = {-4.2f, 0, -3.8f}});
    kit::MopBucket(s, nullptr, {.at = {-3.4f, 0, -4.2f}});

    s.Create("Cleaning Test Script", rig.system).AddComponent<CleaningTestScript>();
}

}  // namespace ll
