/*
 * Builds five small props (bin bag, mop, key, note, doll) as a bare root object with drawn parts
 * hung under it. A builder calls Root for the placement, gets its special shapes through MeshCache
 * under a string key, then hands the parts to Add. The descriptor's colours go into the materials
 * and not into the meshes, so differently coloured props can share a shape. What does alter a
 * cached shape, such as the bag's fill or the doll's pose, has to be part of its key. No part asks
 * for Solid::Bounds, so the props come without colliders.
 */
#include "scenes/prefabs/kit_items.h"

#include <cmath>

#include "engine/render/mesh_shapes.h"
#include "engine/render/sdf_mesh.h"

namespace ll::kit {

// Works downwards from y 0, the grip: the sack hangs at negative y and just the two ears rise
// above it. The fill's enum value is used as a number, so the order Empty, Half, Full sets the
// size and also names the cached mesh. Half is 1, giving r 0.16 and drop 0.36.
Object& TrashBag(Scene& s, Parent parent, const Place& place, const TrashBagDesc& desc) {
    Object& root = Root(s, parent, place, "Trash Bag");
    const int fill = static_cast<int>(desc.fill);
    const MeshHandle bag = MeshCache::Get("trash bag " + std::to_string(fill), [fill] {
        // A sagging sack under the grip: wide and lumpy at the bottom, creased, gathered to a neck
        // and a knot with its two ears.
        const float r = 0.12f + 0.04f * fill, drop = 0.3f + 0.06f * fill;
        std::vector<Sdf> parts = {
            SdfEllipsoid({0, -drop, 0}, {r, r * 1.05f, r * 0.9f}),
            SdfEllipsoid({0.03f, -drop - r * 0.3f, 0.02f}, {r * 0.9f, r * 0.7f, r * 0.85f}),
            SdfCapsule({0, -0.06f, 0}, {0, -drop + r * 0.4f, 0}, 0.018f, r * 0.7f),
            SdfSphere({0, -0.035f, 0}, 0.02f),
            SdfCapsule({0, -0.03f, 0}, {-0.04f, 0.015f, 0.01f}, 0.012f, 0.006f),
            SdfCapsule({0, -0.03f, 0}, {0.035f, 0.02f, -0.01f}, 0.012f, 0.006f),
        };
        // Wrinkling comes after the union so the creases run on across the joins between sack,
        // neck and knot.
        const Sdf shape = SdfWrinkle(SmoothUnion(std::move(parts), 0.04f), 0.008f, 22.0f, 5 + fill);
        // The box has to hold the whole shape and follows r and drop for that reason. For Half the
        // lower ellipsoid ends at -0.36 - 0.16 = -0.52 and the box at -0.568, which leaves room
        // for the blending and the wrinkles. A bigger sack or longer ears need a bigger box.
        return MeshSdf(shape, {.min = {-r - 0.05f, -drop - r * 1.3f, -r - 0.05f}, .max = {r + 0.05f, 0.04f, r + 0.05f}, .cell = 0.01f});
    });
    Add(s, root, {.name = "Bag", .mesh = bag, .material = desc.plastic});
    return root;
}

// Stacks upwards from the floor. The handle's length stays out of the cached head and is applied
// as a scale, so mops of different lengths share one head mesh.
Object& Mop(Scene& s, Parent parent, const Place& place, const MopDesc& desc) {
    Object& root = Root(s, parent, place, "Mop");
    const MeshHandle head = MeshCache::Get("mop head", [] {
        // Cotton strands hanging from a clamp and spreading on the floor, each a soft cord.
        MeshData m;
        m.uvWrap = {1, 1};
        // Sines of the strand's index stand in for random numbers, so the head comes out the same
        // on every build. The angle's jitter of up to 0.3 rad exceeds the 0.11 rad between
        // strands, which lets them cross. Even strands reach 0.16 to 0.22 m before the foot's
        // small offset, odd ones 0.10 to 0.16 m.
        for (int i = 0; i < 56; ++i) {
            const float a = 2 * kPi * i / 56 + 0.3f * std::sin(i * 2.7f);
            const float spread = (i % 2 ? 0.1f : 0.16f) + 0.06f * std::fabs(std::sin(i * 1.9f));
            const Vec3 dir(std::cos(a), 0, std::sin(a));
            const Vec3 top = dir * 0.025f + Vec3(0, 0.13f, 0);
            const Vec3 mid = dir * (0.03f + spread * 0.35f) + Vec3(0, 0.06f, 0);
            // With a cord radius of 0.011, a height of 0.012 keeps the strand's end a millimetre
            // above the floor.
            const Vec3 foot = dir * spread + Vec3(0.015f * std::sin(i * 3.1f), 0.012f, 0.015f * std::cos(i * 2.3f));
            AppendMesh(m, BuildExtrusion({.profile = CircleProfile(0.011f, 6), .path = {top, mid, foot}, .up = dir, .smooth = true}));
        }
        return m;
    });
    Add(s, root, {.name = "Head", .mesh = head, .material = desc.head});
    Add(s, root, {.name = "Clamp", .at = {0, 0.135f, 0}, .size = {0.04f, 0.025f, 0.04f}, .kind = MeshKind::Cylinder, .material = palette::kDarkMetal});
    // A cylinder is two units high before scaling, so its y size is half the length. With the
    // default 1.25 the centre is at 0.785 and the handle runs from 0.16, the clamp's top, to 1.41.
    Add(s, root, {.name = "Handle", .at = {0, 0.16f + desc.handle * 0.5f, 0}, .size = {0.024f, desc.handle * 0.5f, 0.024f},
                  .kind = MeshKind::Cylinder, .material = desc.stick});
    // Centred a centimetre above the handle's end, so the capsule covers the cut edge: it spans
    // 1.38 to 1.46 for the default length.
    Add(s, root, {.name = "Grip", .at = {0, 0.16f + desc.handle + 0.01f, 0}, .size = {0.03f, 0.04f, 0.03f}, .kind = MeshKind::Capsule,
                  .material = {.color = {0.08f, 0.08f, 0.09f, 1}, .surface = Surface::Plastic, .scale = 8}});
    return root;
}

namespace {

// The key as it lies: the bow's centre at the origin, its length along +X.
MeshHandle KeyShape() {
    return MeshCache::Get("key", [] {
        // The bow (a ring to hold), the shank and the bit with its teeth, flat on the table.
        MeshData m = BuildLathe({.profile = {{0.007f, 0}, {0.013f, 0}, {0.013f, 0.0025f}, {0.007f, 0.0025f}}, .segments = 20, .loop = true});
        // The shank starts at x 0.0125, half a millimetre inside the bow's outer radius of 0.013,
        // so the two join without a gap. The height of 0.00125 is half the thickness, which puts
        // the underside on y 0.
        AppendMesh(m, BuildBevelBox({0.045f, 0.0025f, 0.006f}, 0.0006f), glm::translate(Mat4(1.0f), {0.035f, 0.00125f, 0}));
        AppendMesh(m, BuildBevelBox({0.02f, 0.0025f, 0.006f}, 0.0006f), glm::translate(Mat4(1.0f), {0.045f, 0.00125f, 0.005f}));
        // Teeth stand 6 mm apart at x 0.039, 0.045 and 0.051; t % 2 makes the middle one 6 mm deep
        // and the outer two 4 mm.
        for (int t = 0; t < 3; ++t)
            AppendMesh(m, BuildBevelBox({0.004f, 0.0025f, 0.004f + 0.002f * (t % 2)}, 0.0004f),
                       glm::translate(Mat4(1.0f), {0.039f + t * 0.006f, 0.00125f, 0.01f}));
        m.uvWrap = {1, 1};
        return m;
    });
}

}  // namespace

// Copies KeyShape's data with an offset, so a change to the key's shape shows up here too. It
// needs its own cache key, or it would share an entry with the unshifted mesh.
MeshHandle KeyMesh() {
    return MeshCache::Get("key centred", [] {
        MeshData m;
        // KeyShape makes its own MeshCache::Get call while this builder is running, so the cache
        // has to allow nested calls. The shift leaves y alone and the key still lies on y 0.
        AppendMesh(m, KeyShape()->Data(), glm::translate(Mat4(1.0f), {-0.027f, 0, -0.002f}));
        m.uvWrap = {1, 1};
        return m;
    });
}

Object& Key(Scene& s, Parent parent, const Place& place, const KeyDesc& desc) {
    Object& root = Root(s, parent, place, "Key");
    const MeshHandle key = KeyShape();
    Add(s, root, {.name = "Key", .mesh = key, .material = desc.metal});
    // The tag's alpha decides on both the ring and the fob: at 0 or below the key is left bare.
    if (desc.tag.a > 0) {
        // Reaches from x -0.032 to -0.008, so it overlaps the bow's rim on one side and meets the
        // fob on the other.
        Add(s, root, {.name = "Ring", .at = {-0.02f, 0, 0}, .mesh = MeshCache::Get("key ring", [] {
                          return BuildLathe({.profile = {{0.0105f, 0}, {0.012f, 0}, {0.012f, 0.0015f}, {0.0105f, 0.0015f}}, .segments = 20, .loop = true});
                      }),
                      .material = palette::kChrome});
        Add(s, root, {.name = "Fob", .at = {-0.05f, 0.003f, 0.004f}, .turn = {0, 20, 0}, .size = {0.04f, 0.006f, 0.022f}, .round = 0.003f,
                      .material = {.color = desc.tag, .surface = Surface::Plastic, .scale = 8}});
    }
    return root;
}

// The size is the sheet laid open: y is its length along z, and a folded note splits that length
// into two halves.
Object& Note(Scene& s, Parent parent, const Place& place, const NoteDesc& desc) {
    Object& root = Root(s, parent, place, "Note");
    const float w = desc.size.x, l = desc.size.y;
    if (desc.fold == Fold::Flat) {
        Add(s, root, {.name = "Sheet", .at = {0, 0.0006f, 0}, .size = {w, 0.0012f, l}, .material = desc.paper, .shadow = Shadow::None});
    } else {
        // Folded once and half opened: two halves rising a little from the crease.
        for (int half = -1; half <= 1; half += 2)
            Add(s, root, {.name = "Sheet", .at = {0, 0.004f, half * l * 0.25f}, .turn = {half * -3.0f, 0, 0}, .size = {w, 0.0012f, l * 0.5f},
                          .material = desc.paper, .shadow = Shadow::None});
    }
    return root;
}

// Body, dress and hair are separate meshes so each can have its own material, but all are placed
// by the same hip height and line up only while they share it.
Object& Doll(Scene& s, Parent parent, const Place& place, const DollDesc& desc) {
    Object& root = Root(s, parent, place, "Doll");
    const bool sitting = desc.pose == Pose::Sitting;
    // Everything above the legs is measured from here, so changing the pose moves the upper body
    // as a whole.
    const float hip = sitting ? 0.03f : 0.15f;
    // The hip height is baked into the three meshes, so the pose must be in their keys; otherwise
    // the second pose built would get the first one's shapes.
    const std::string key = sitting ? "doll sitting" : "doll standing";
    // Body and limbs in one smooth porcelain piece; the dress and hair over it.
    const MeshHandle body = MeshCache::Get(key + " body", [sitting, hip] {
        std::vector<Sdf> parts = {
            SdfSphere({0, hip + 0.2f, 0}, 0.055f),                                        // head
            SdfCapsule({0, hip + 0.13f, 0}, {0, hip + 0.16f, 0}, 0.018f, 0.016f),         // neck
            SdfCapsule({-0.04f, hip + 0.12f, 0}, {-0.07f, hip + 0.04f, -0.03f}, 0.014f, 0.011f),  // arms
            SdfCapsule({0.04f, hip + 0.12f, 0}, {0.07f, hip + 0.04f, -0.03f}, 0.014f, 0.011f),
            SdfSphere({-0.072f, hip + 0.035f, -0.035f}, 0.014f),                          // hands
            SdfSphere({0.072f, hip + 0.035f, -0.035f}, 0.014f),
        };
        // Only legs and shoes differ by pose. Sitting, they run forward to z -0.12 with the shoes
        // on end; standing, they drop from the hip to the floor.
        if (sitting) {
            parts.push_back(SdfCapsule({-0.03f, hip, 0}, {-0.035f, 0.015f, -0.12f}, 0.02f, 0.016f));  // legs out in front
            parts.push_back(SdfCapsule({0.03f, hip, 0}, {0.04f, 0.015f, -0.12f}, 0.02f, 0.016f));
            parts.push_back(SdfEllipsoid({-0.036f, 0.03f, -0.13f}, {0.017f, 0.028f, 0.02f}));         // shoes up
            parts.push_back(SdfEllipsoid({0.041f, 0.03f, -0.13f}, {0.017f, 0.028f, 0.02f}));
        } else {
            parts.push_back(SdfCapsule({-0.028f, hip, 0}, {-0.03f, 0.02f, 0}, 0.02f, 0.016f));
            parts.push_back(SdfCapsule({0.028f, hip, 0}, {0.03f, 0.02f, 0}, 0.02f, 0.016f));
            parts.push_back(SdfEllipsoid({-0.03f, 0.012f, -0.012f}, {0.018f, 0.013f, 0.03f}));
            parts.push_back(SdfEllipsoid({0.03f, 0.012f, -0.012f}, {0.018f, 0.013f, 0.03f}));
        }
        // The box's front at z -0.17 is set by the sitting doll's shoes, which reach -0.15. The
        // thinnest limb, 0.011 in radius at the wrist, is two cells thick on either side of its
        // axis; a much coarser cell would start to lose it.
        return MeshSdf(SmoothUnion(std::move(parts), 0.012f), {.min = {-0.1f, -0.005f, -0.17f}, .max = {0.1f, hip + 0.27f, 0.08f}, .cell = 0.0055f});
    });
    Add(s, root, {.name = "Body", .mesh = body, .material = desc.skin});
    const MeshHandle dress = MeshCache::Get(key + " dress", [hip] {
        // A bodice and a bell skirt with a frill, the arms' sleeves puffed.
        const Sdf bodice = SdfCapsule({0, hip + 0.02f, 0}, {0, hip + 0.12f, 0}, 0.05f, 0.035f);
        const Sdf skirt = SdfCapsule({0, hip + 0.03f, 0}, {0, hip - 0.02f, 0}, 0.055f, 0.085f);
        const Sdf sleeves = SmoothUnion(SdfSphere({-0.045f, hip + 0.115f, 0}, 0.024f), SdfSphere({0.045f, hip + 0.115f, 0}, 0.024f), 0.01f);
        // Cuts the skirt's round end flat. Uncut it would reach hip - 0.105, which is below the
        // floor for a sitting doll with its hip at 0.03.
        const Sdf cut = SdfRoundBox({0, hip - 0.11f, 0}, {0.2f, 0.08f, 0.2f}, 0);  // the hem
        return MeshSdf(SdfWrinkle(SmoothSubtract(SmoothUnion(SmoothUnion(bodice, skirt, 0.03f), sleeves, 0.01f), cut, 0.005f), 0.003f, 40, 9),
                       {.min = {-0.11f, hip - 0.06f, -0.11f}, .max = {0.11f, hip + 0.16f, 0.11f}, .cell = 0.0055f});
    });
    Add(s, root, {.name = "Dress", .mesh = dress, .material = desc.dress});
    const MeshHandle hair = MeshCache::Get(key + " hair", [hip] {
        // A cap of hair over the crown and two long locks down the back.
        const Sdf cap = SmoothSubtract(SdfSphere({0, hip + 0.205f, 0.006f}, 0.061f), SdfRoundBox({0, hip + 0.17f, -0.06f}, {0.08f, 0.035f, 0.05f}, 0.02f), 0.01f);
        const Sdf locks = SmoothUnion(SdfCapsule({-0.035f, hip + 0.2f, 0.03f}, {-0.045f, hip + 0.1f, 0.035f}, 0.022f, 0.014f),
                                      SdfCapsule({0.035f, hip + 0.2f, 0.03f}, {0.045f, hip + 0.1f, 0.035f}, 0.022f, 0.014f), 0.01f);
        return MeshSdf(SdfWrinkle(SmoothUnion(cap, locks, 0.015f), 0.002f, 90, 13),
                       {.min = {-0.08f, hip + 0.07f, -0.07f}, .max = {0.08f, hip + 0.28f, 0.08f}, .cell = 0.005f});
    });
    Add(s, root, {.name = "Hair", .mesh = hair, .material = desc.hair});
    // An eye's centre lies about 0.053 from the head's, just inside the 0.055 radius, so a ball of
    // radius 0.007 shows as a bulge of some 5 mm. Moving or resizing the head means moving the
    // eyes as well.
    for (int side = -1; side <= 1; side += 2)
        Add(s, root, {.name = "Eye", .at = {side * 0.019f, hip + 0.205f, -0.049f}, .size = Vec3(0.014f), .kind = MeshKind::Sphere,
                      .material = palette::kEye, .shadow = Shadow::None});
    Add(s, root, {.name = "Mouth", .at = {0, hip + 0.173f, -0.052f}, .size = {0.012f, 0.004f, 0.004f}, .round = 0.0015f,
                  .material = {.color = {0.45f, 0.08f, 0.08f, 1}, .surface = Surface::Ceramic}});
    return root;
}

}  // namespace ll::kit
