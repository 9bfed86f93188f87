/*
 * Assembles household furniture out of named parts under one root object, which is returned to the
 * caller. Parts are placed from the floor up (y 0) with the piece's front towards -Z and its back,
 * or a bed's head, towards +Z. Parts marked Solid::Bounds are the solid ones; handles, cushions
 * and bedding are not marked so. Shaped meshes are shared through MeshCache, so a key has to tell
 * apart everything that changes the shape. The bed and the sofa also have a lean form, built of
 * simple rounded blocks instead of wrinkled meshes.
 */
#include "scenes/prefabs/kit_furniture.h"

#include <cmath>
#include <cstdio>

#include "engine/render/mesh_shapes.h"
#include "engine/render/sdf_mesh.h"

namespace ll::kit {
namespace {

// A leg turned on a lathe: a square-ish top, a taper and a small foot.
MeshHandle TurnedLeg(float height) {
    // The height is the only thing that varies, so it completes the key: 0.7 gives "turned leg
    // 0.700000", and legs of one height share a mesh.
    return MeshCache::Get("turned leg " + std::to_string(height), [height] {
        const float h = height;
        // The foot's rings are at fixed heights and the rest scale with h, so the profile only
        // keeps climbing while h * 0.55 is above 0.05. Table's least height of 0.2 gives legs of
        // 0.17 and a ring at 0.0935, which still holds.
        return BuildLathe({.profile = {{0, 0}, {0.018f, 0}, {0.022f, 0.02f}, {0.017f, 0.05f}, {0.02f, h * 0.55f}, {0.026f, h * 0.8f},
                                       {0.022f, h * 0.83f}, {0.028f, h * 0.86f}, {0.028f, h}, {0, h}},
                           .segments = 12});
    });
}

// A bar handle standing off a door on two feet.
MeshHandle BarHandle(float length) {
    return MeshCache::Get("bar handle " + std::to_string(length), [length] {
        const float l = length * 0.5f;
        // Runs along X with its feet at z 0 and its bar 2.5 cm out towards -Z; callers turn it 90
        // degrees about Z to stand it upright.
        return BuildExtrusion({.profile = CircleProfile(0.006f, 8),
                               .path = {{-l, 0, 0}, {-l, 0, -0.025f}, {l, 0, -0.025f}, {l, 0, 0}},
                               .up = {0, 1, 0},
                               .smooth = true});
    });
}

// A pillow or cushion: a soft, slightly lumpy block. Its lumps are a hand wide, so a grid of a
// few centimetres holds them and its rounded edges (a centimetre grid gave a sofa 100k triangles).
MeshHandle Cushion(const std::string& key, Vec3 size, float softness, uint32_t seed) {
    // Only the size, to the millimetre, is added to the key. Softness and seed are not, so a
    // caller that varies either must pass a different key, as Bed does with "pillow 0" and "pillow
    // 1" for seeds 7 and 8.
    char sized[64];
    std::snprintf(sized, sizeof sized, " %.3f %.3f %.3f", size.x, size.y, size.z);
    return MeshCache::Get(key + sized, [=] {
        const Vec3 h = size * 0.5f;
        const Sdf body = SdfWrinkle(SdfRoundBox({0, 0, 0}, h, std::min({h.x, h.y, h.z}) * softness), 0.006f, 9.0f, seed);
        // The 3 cm margin leaves room for the 6 mm wrinkles. The cell grows with the longest side:
        // a sofa seat 0.64 deep gets 0.64 / 24, about 0.027, while anything up to 0.6 stays at
        // 0.025.
        return MeshSdf(body, {.min = -h - Vec3(0.03f), .max = h + Vec3(0.03f), .cell = std::max(0.025f, std::max({size.x, size.y, size.z}) / 24)});
    });
}

// A lean piece's soft block: a rounded box with two steps round its edges, a few hundred
// triangles (three steps cost twice that), the same shape in the dim light of a room.
Part Soft(const char* name, Vec3 at, Vec3 turn, Vec3 size, float round, const Material& material, Solid solid = Solid::None) {
    return {.name = name, .at = at, .turn = turn, .mesh = RoundedBox(size, round, 2), .material = material, .solid = solid};
}

}  // namespace

Object& Counter(Scene& s, Parent parent, const Place& place, const CounterDesc& desc) {
    Object& root = Root(s, parent, place, "Counter");
    const float l = std::max(0.6f, desc.length);
    // Doors come as near to 0.6 wide as whole doors allow: a 2 m counter gives round(3.33) = 3
    // doors of 0.667 each.
    const int doors = std::max(1, static_cast<int>(std::round(l / 0.6f)));
    Add(s, root, {.name = "Plinth", .at = {0, 0.05f, 0.04f}, .size = {l - 0.02f, 0.1f, 0.52f}, .material = palette::kDarkMetal});
    Add(s, root, {.name = "Carcass", .at = {0, 0.47f, 0.02f}, .size = {l, 0.74f, 0.58f}, .material = desc.doors, .solid = Solid::Bounds});
    const float w = l / doors;
    for (int i = 0; i < doors; ++i) {
        const float x = -l * 0.5f + w * (i + 0.5f);
        Add(s, root, {.name = "Door", .at = {x, 0.47f, -0.275f}, .size = {w - 0.006f, 0.72f, 0.02f}, .round = 0.004f, .material = desc.doors});
        // Even doors carry the handle on their +X side and odd ones on their -X side, so they meet
        // in pairs. At length 1.2 the doors are centred at -0.3 and 0.3 and their handles at -0.06
        // and 0.06.
        Add(s, root, {.name = "Handle", .at = {x + (i % 2 ? -1 : 1) * (w * 0.5f - 0.06f), 0.74f, -0.285f}, .turn = {0, 0, 90},
                      .mesh = BarHandle(0.12f), .material = desc.handles});
    }
    Add(s, root, {.name = "Worktop", .at = {0, 0.88f, 0.0f}, .size = {l + 0.02f, 0.04f, 0.62f}, .round = 0.006f, .material = desc.top,
                  .solid = Solid::Bounds});
    Add(s, root, {.name = "Upstand", .at = {0, 0.94f, 0.3f}, .size = {l + 0.02f, 0.08f, 0.015f}, .round = 0.004f, .material = desc.top});
    return root;
}

Object& Fridge(Scene& s, Parent parent, const Place& place, const FridgeDesc& desc) {
    Object& root = Root(s, parent, place, "Fridge");
    const Vec3 z = desc.size;
    // The door's 4 cm is taken out of the given depth, so the whole stays centred on the place. A
    // depth of 0.6 gives a body of 0.56 with its front (face) at -0.26 and the doors' front at
    // -0.3. The first centimetre before face is the seal's, the other three the door's.
    const float door = 0.04f, body = z.z - door, face = (door - body) * 0.5f, split = z.y * 0.7f;
    Add(s, root, {.name = "Body", .at = {0, z.y * 0.5f, door * 0.5f}, .size = {z.x, z.y, body}, .round = 0.02f, .material = desc.body,
                  .solid = Solid::Bounds, .seed = desc.seed});
    // The seal shows as a dark line round each door where it meets the body.
    Add(s, root, {.name = "Seal", .at = {0, z.y * 0.5f, face - 0.005f}, .size = {z.x - 0.012f, z.y - 0.024f, 0.01f},
                  .material = {.color = {0.04f, 0.04f, 0.04f, 1}, .surface = Surface::Plastic}, .shadow = Shadow::None});
    const struct {
        const char* name;
        float bottom, top, handle;  // the handle's length, near the gap between the doors
    } doors[] = {{"Door", 0.02f, split - 0.006f, 0.36f}, {"Freezer Door", split + 0.006f, z.y - 0.01f, 0.16f}};
    for (const auto& d : doors) {
        const float h = d.top - d.bottom, cy = (d.top + d.bottom) * 0.5f;
        Add(s, root, {.name = d.name, .at = {0, cy, face - 0.01f - (door - 0.01f) * 0.5f}, .size = {z.x - 0.004f, h, door - 0.01f},
                      .round = 0.01f, .material = desc.body, .seed = desc.seed + 1});
        // Both handles sit 6 cm from the gap: the lower door's hangs below its top edge, the
        // freezer's rises from its bottom edge. At height 1.8 the split is 1.26 and the handles
        // are centred at 1.014 and 1.406.
        const float hy = d.bottom < split ? d.top - 0.06f - d.handle * 0.5f : d.bottom + 0.06f + d.handle * 0.5f;
        Add(s, root, {.name = "Handle", .at = {z.x * 0.5f - 0.05f, hy, face - door}, .turn = {0, 0, 90}, .mesh = BarHandle(d.handle),
                      .material = desc.handles});
    }
    return root;
}

Object& Table(Scene& s, Parent parent, const Place& place, const TableDesc& desc) {
    Object& root = Root(s, parent, place, "Table");
    // The height is that of the table's upper face; the legs stop under the 3 cm top.
    const float h = std::max(0.2f, desc.height), legs = h - 0.03f;
    Add(s, root, {.name = "Top", .at = {0, h - 0.015f, 0}, .size = {desc.size.x, 0.03f, desc.size.y}, .round = 0.008f, .material = desc.wood,
                  .solid = Solid::Bounds});
    Add(s, root, {.name = "Apron", .at = {0, h - 0.07f, 0}, .size = {desc.size.x - 0.14f, 0.08f, desc.size.y - 0.14f}, .round = 0.004f,
                  .material = desc.wood});
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the side in X and the high bit the side in Z, which reaches all
        // four corners; the other pieces place their legs and feet in the same way. Legs stand 7
        // cm in from the edges, on the apron's outline, so the top must be more than 0.14 each
        // way.
        const Vec3 at((i % 2 ? 1 : -1) * (desc.size.x * 0.5f - 0.07f), 0, (i / 2 ? 1 : -1) * (desc.size.y * 0.5f - 0.07f));
        Add(s, root, {.name = "Leg", .at = at, .mesh = TurnedLeg(legs), .material = desc.wood, .solid = Solid::Bounds});
    }
    return root;
}

Object& Chair(Scene& s, Parent parent, const Place& place, const ChairDesc& desc) {
    Object& root = Root(s, parent, place, "Chair");
    Add(s, root, {.name = "Seat", .at = {0, 0.45f, 0}, .size = {0.42f, 0.035f, 0.4f}, .round = 0.01f, .material = desc.seat,
                  .solid = Solid::Bounds});
    for (int i = 0; i < 4; ++i) {
        const Vec3 at((i % 2 ? 1 : -1) * 0.18f, 0, (i / 2 ? 1 : -1) * 0.17f);
        // At 0.44 the legs end inside the seat, whose underside is at 0.4325, so no gap shows.
        Add(s, root, {.name = "Leg", .at = at, .mesh = TurnedLeg(0.44f), .material = desc.wood});
    }
    // The back: two posts carried up from the rear legs and three slats between them.
    for (int i = 0; i < 2; ++i)
        Add(s, root, {.name = "Post", .at = {(i ? 1 : -1) * 0.18f, 0.72f, 0.18f}, .turn = {-6, 0, 0}, .size = {0.035f, 0.52f, 0.035f},
                      .round = 0.008f, .material = desc.wood});
    for (int k = 0; k < 3; ++k)
        Add(s, root, {.name = "Slat", .at = {0, 0.6f + k * 0.13f, 0.18f + 0.012f * k}, .turn = {-6, 0, 0}, .size = {0.34f, 0.05f, 0.018f},
                      .round = 0.006f, .material = desc.wood});
    return root;
}

Object& Bed(Scene& s, Parent parent, const Place& place, const BedDesc& desc) {
    Object& root = Root(s, parent, place, "Bed");
    const float w = desc.width, l = 2.0f;
    const Material frame = Veneer(desc.frame);
    // The frame: side rails, a headboard and four short legs; the head is at +Z.
    Add(s, root, {.name = "Base", .at = {0, 0.25f, 0}, .size = {w, 0.14f, l}, .round = 0.015f, .material = frame, .solid = Solid::Bounds});
    for (int i = 0; i < 4; ++i)
        Add(s, root, {.name = "Leg", .at = {(i % 2 ? 1 : -1) * (w * 0.5f - 0.05f), 0.09f, (i / 2 ? 1 : -1) * (l * 0.5f - 0.05f)},
                      .size = {0.07f, 0.18f, 0.07f}, .round = 0.01f, .material = frame});
    Add(s, root, {.name = "Headboard", .at = {0, 0.62f, l * 0.5f + 0.03f}, .size = {w + 0.06f, 0.9f, 0.05f}, .round = 0.02f,
                  .material = frame, .solid = Solid::Bounds});
    const bool slept = desc.bedding == Bedding::Slept;
    if (desc.detail == Detail::Lean) {
        // One long pillow pushed askew, the blanket a soft slab with its top turned back and,
        // slept in, a hump where it was pulled over someone and left.
        Add(s, root, Soft("Mattress", {0, 0.42f, 0}, {}, {w - 0.04f, 0.2f, l - 0.04f}, 0.06f, desc.sheets));
        Add(s, root, Soft("Pillow", {-0.03f, 0.565f, l * 0.5f - 0.26f}, {-10, -4, 0}, {w * 0.78f, 0.11f, 0.36f}, 0.05f, desc.sheets));
        // Length and centre change together so that the foot end stays put and only the head end
        // draws back: slept in, the blanket spans z -0.98 to 0.32, made, -0.975 to 0.575. The full
        // blanket below uses the same pairs.
        const float len = slept ? 1.3f : 1.55f, z0 = slept ? -0.33f : -0.2f;
        Add(s, root, Soft("Blanket", {0, 0.545f, z0}, {0, slept ? 2.5f : 0.0f, 0}, {w + 0.08f, 0.06f, len}, 0.028f, desc.blanket));
        Add(s, root, Soft("Blanket Fold", {0, 0.585f, z0 + len * 0.5f - 0.1f}, {4, 0, 0}, {w + 0.06f, 0.05f, 0.2f}, 0.024f, desc.sheets));
        if (slept) Add(s, root, Soft("Blanket Hump", {-w * 0.14f, 0.565f, z0 + 0.05f}, {0, 8, 3}, {w * 0.42f, 0.12f, 0.9f}, 0.058f, desc.blanket));
        return root;
    }
    Add(s, root, {.name = "Mattress", .at = {0, 0.42f, 0}, .size = {w - 0.04f, 0.2f, l - 0.04f}, .round = 0.06f, .material = desc.sheets});
    for (int i = 0; i < 2; ++i)
        Add(s, root, {.name = "Pillow", .at = {(i ? 1 : -1) * w * 0.23f, 0.57f, l * 0.5f - 0.25f}, .turn = {-12, (i ? 4.0f : -6.0f), 0},
                      .mesh = Cushion("pillow " + std::to_string(i), {w * 0.42f, 0.12f, 0.38f}, 0.9f, 7 + i), .material = desc.sheets});
    // Width and state are all that shape this mesh; the bed's length is fixed, so it needs no
    // place in the key.
    const std::string key = "blanket " + std::to_string(w) + (slept ? " slept" : " made");
    const MeshHandle blanket = MeshCache::Get(key, [w, slept, l] {
        // Thrown back from the pillows and rumpled where someone lay; the folds are a span wide,
        // so three centimetres of grid hold them.
        const float len = slept ? 1.3f : 1.55f;
        const Sdf cover = SdfRoundBox({0, 0, 0}, {w * 0.5f + 0.04f, 0.03f, len * 0.5f}, 0.028f);
        const Sdf fold = SdfRoundBox({0.0f, 0.04f, len * 0.5f - 0.08f}, {w * 0.5f + 0.03f, 0.03f, 0.1f}, 0.03f);
        Sdf shape = SmoothUnion(cover, fold, 0.03f);
        if (slept) shape = SmoothUnion(shape, SdfEllipsoid({-w * 0.15f, 0.04f, 0.05f}, {w * 0.25f, 0.06f, 0.55f}), 0.08f);
        (void)l;
        // The box has to hold the whole shape or the mesh would be cut off. Slept in, the hump
        // tops out at 0.04 + 0.06 = 0.1, and the blend and the 12 mm wrinkles have the rest up to
        // 0.14.
        return MeshSdf(SdfWrinkle(shape, slept ? 0.012f : 0.005f, 6.0f, 31),
                       {.min = {-w * 0.5f - 0.1f, -0.06f, -len * 0.5f - 0.05f}, .max = {w * 0.5f + 0.1f, 0.14f, len * 0.5f + 0.05f}, .cell = 0.03f});
    });
    Add(s, root, {.name = "Blanket", .at = {0, 0.53f, slept ? -0.33f : -0.2f}, .mesh = blanket, .material = desc.blanket});
    return root;
}

Object& Sofa(Scene& s, Parent parent, const Place& place, const SofaDesc& desc) {
    Object& root = Root(s, parent, place, "Sofa");
    const int n = std::max(1, desc.seats);
    // The extra 0.36 is the two arms at 0.18 each, so three seats make a sofa 2.16 wide.
    const float seatW = 0.6f, w = n * seatW + 0.36f;
    const bool lean = desc.detail == Detail::Lean;
    // The frame's upholstered blocks; lean, with two steps of rounding instead of three.
    const auto block = [&](const char* name, Vec3 at, Vec3 size, float round) {
        if (lean) {
            // Soft makes a part with no solid unless told, so the frame asks for bounds here while
            // the lean cushions go without.
            Add(s, root, Soft(name, at, {}, size, round, desc.cloth, Solid::Bounds));
            return;
        }
        Add(s, root, {.name = name, .at = at, .size = size, .round = round, .material = desc.cloth, .solid = Solid::Bounds});
    };
    block("Base", {0, 0.26f, 0.02f}, {w - 0.02f, 0.26f, 0.84f}, 0.04f);
    for (int side = -1; side <= 1; side += 2) block("Arm", {side * (w * 0.5f - 0.09f), 0.4f, 0.02f}, {0.18f, 0.56f, 0.86f}, 0.07f);
    block("Back", {0, 0.58f, 0.36f}, {w - 0.05f, 0.66f, 0.2f}, 0.07f);
    for (int i = 0; i < n; ++i) {
        const float x = -(n - 1) * seatW * 0.5f + i * seatW;
        if (lean) {
            // Cushions as well-rounded blocks, each sat in a little differently.
            Add(s, root, Soft("Seat Cushion", {x, 0.45f, -0.06f}, {-1.5f + i, (i - 1) * 1.5f, 0}, {seatW - 0.01f, 0.13f, 0.64f}, 0.05f, desc.cloth));
            Add(s, root, Soft("Back Cushion", {x, 0.72f, 0.22f}, {-14, 0, (i - 1) * 1.2f}, {seatW - 0.02f, 0.42f, 0.15f}, 0.06f, desc.cloth));
            continue;
        }
        // One key, size and seed for all the seats means they share a mesh; the small turn, -1.5,
        // 0 and 1.5 degrees over three seats, keeps them from looking identical.
        Add(s, root, {.name = "Seat Cushion", .at = {x, 0.45f, -0.06f}, .turn = {0, (i - 1) * 1.5f, 0},
                      .mesh = Cushion("sofa seat", {seatW - 0.01f, 0.14f, 0.64f}, 0.5f, 3), .material = desc.cloth});
        Add(s, root, {.name = "Back Cushion", .at = {x, 0.72f, 0.22f}, .turn = {-14, 0, 0},
                      .mesh = Cushion("sofa back", {seatW - 0.02f, 0.42f, 0.16f}, 0.7f, 4), .material = desc.cloth});
    }
    for (int i = 0; i < 4; ++i)
        Add(s, root, {.name = "Foot", .at = {(i % 2 ? 1 : -1) * (w * 0.5f - 0.08f), 0.03f, (i / 2 ? 1 : -1) * 0.36f},
                      .size = {0.04f, 0.03f, 0.04f}, .kind = MeshKind::Cylinder, .material = palette::kDarkMetal});
    return root;
}

}  // namespace ll::kit
