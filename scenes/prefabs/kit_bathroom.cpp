/*
 * Models a bath, a toilet and a wash basin from generated meshes and simple shapes. The helpers at
 * the top carve or turn each special mesh inside a MeshCache::Get call, whose string key names the
 * result. The public builders create a root at the given place and add their parts in the root's
 * own space, so moving the root moves the whole fitting. Descriptors choose materials and
 * variants, such as water in the bath, the toilet lid's position or the mirror. Part positions are
 * matched by hand to the mesh sizes, so a change to one needs the other checked.
 */
#include "scenes/prefabs/kit_bathroom.h"

#include "engine/render/mesh_shapes.h"
#include "engine/render/sdf_mesh.h"

namespace ll::kit {
namespace {

// A tub 0.75 m wide and 0.56 m high with a rolled rim, its basin deeper at the plug end.
MeshHandle TubMesh(float length) {
    // The length is part of the key because the shape depends on it; without it, baths of
    // different lengths would share one mesh.
    return MeshCache::Get("bath tub " + std::to_string(length), [length] {
        const float hl = length * 0.5f;
        const Sdf outer = SdfRoundBox({0, 0.28f, 0}, {hl, 0.28f, 0.375f}, 0.05f);
        // The basin box spans y 0.06 to 0.78 and so breaks through the tub's top at 0.56, which
        // opens it. What remains is a 6 cm floor and 7 cm walls.
        const Sdf basin = SdfRoundBox({0, 0.42f, 0}, {hl - 0.07f, 0.36f, 0.305f}, 0.14f);
        // The sampled box clears the tub by at least 2 cm on each side, since a surface running
        // into its edge would not be closed.
        return MeshSdf(SmoothSubtract(outer, basin, 0.015f),
                       {.min = {-hl - 0.02f, -0.02f, -0.4f}, .max = {hl + 0.02f, 0.6f, 0.4f}, .cell = 0.035f});
    });
}

MeshHandle ToiletBowlMesh() {
    return MeshCache::Get("toilet bowl", [] {
        const Sdf bowl = SdfEllipsoid({0, 0.3f, 0}, {0.19f, 0.15f, 0.25f});
        const Sdf foot = SdfRoundBox({0, 0.12f, 0.06f}, {0.11f, 0.12f, 0.15f}, 0.05f);
        const Sdf body = SmoothUnion(bowl, foot, 0.06f);
        const Sdf top = SdfRoundBox({0, 0.6f, 0}, {0.4f, 0.2f, 0.4f}, 0.0f);  // cut flat at the rim
        // The hollow reaches down to 0.38 - 0.17 = 0.21 m, well above the foot's underside, so the
        // bowl keeps a bottom.
        const Sdf hollow = SdfEllipsoid({0, 0.38f, -0.02f}, {0.15f, 0.17f, 0.2f});
        return MeshSdf(SmoothSubtract(SmoothSubtract(body, top, 0.01f), hollow, 0.01f),
                       {.min = {-0.22f, -0.01f, -0.28f}, .max = {0.22f, 0.42f, 0.28f}, .cell = 0.014f});
    });
}

// A ring in the (x, z) plane: seats, bath plugs, the bow of a key.
MeshHandle Ring(const std::string& key, float outer, float inner, float thickness, float stretchZ = 1) {
    // The sizes are not added to the key, so each different ring needs a key of its own from the
    // caller.
    return MeshCache::Get(key, [=] {
        MeshData ring = BuildLathe({.profile = {{inner, 0}, {outer, 0}, {outer, thickness}, {inner, thickness}}, .segments = 32, .loop = true});
        MeshData out;
        out.uvWrap = ring.uvWrap;
        // A lathe only turns circles, so the oval comes from scaling a copy along z: the seat's
        // 0.19 m radius becomes about 0.24 m. The fresh mesh needs uvWrap carried over by hand.
        AppendMesh(out, ring, glm::scale(Mat4(1.0f), Vec3(1, 1, stretchZ)));
        return out;
    });
}

MeshHandle BasinMesh() {
    return MeshCache::Get("wash basin", [] {
        const Sdf block = SdfRoundBox({0, 0, 0}, {0.28f, 0.09f, 0.22f}, 0.04f);
        // The bowl is set 2 cm forward, leaving an 8 cm ledge at the back against 4 cm in front.
        // The tap stands on that ledge.
        const Sdf bowl = SdfEllipsoid({0, 0.1f, -0.02f}, {0.22f, 0.14f, 0.16f});
        return MeshSdf(SmoothSubtract(block, bowl, 0.02f), {.min = {-0.3f, -0.11f, -0.24f}, .max = {0.3f, 0.11f, 0.24f}, .cell = 0.018f});
    });
}

// A tap: a turned base and a curved spout reaching forward (-Z).
MeshHandle TapMesh() {
    return MeshCache::Get("tap", [] {
        MeshData tap = BuildLathe({.profile = {{0, 0}, {0.025f, 0}, {0.025f, 0.015f}, {0.014f, 0.03f}, {0.012f, 0.08f}, {0, 0.085f}}, .segments = 16});
        AppendMesh(tap, BuildExtrusion({.profile = CircleProfile(0.009f, 10),
                                        .path = {{0, 0.07f, 0}, {0, 0.1f, -0.02f}, {0, 0.105f, -0.06f}, {0, 0.085f, -0.1f}},
                                        .smooth = true}));
        AppendMesh(tap, BuildRoundedBox({0.07f, 0.012f, 0.02f}, 0.005f), glm::translate(Mat4(1.0f), {0, 0.088f, 0.01f}));
        // The joined parts share one mesh, so a single texture wrap is set for all of them at the
        // end.
        tap.uvWrap = {1, 1};
        return tap;
    });
}

}  // namespace

// The tub lies along x with the tap at the +X end. The tap is turned 90 degrees so its spout,
// modelled towards -Z, points along the tub.
Object& Bath(Scene& s, Parent parent, const Place& place, const BathDesc& desc) {
    Object& root = Root(s, parent, place, "Bath");
    Add(s, root, {.name = "Tub", .mesh = TubMesh(desc.length), .material = desc.body, .solid = Solid::Bounds});
    Object& tap = Add(s, root, {.name = "Tap", .at = {desc.length * 0.5f - 0.1f, 0.56f, 0.0f}, .turn = {0, 90, 0}, .mesh = TapMesh(),
                                .material = palette::kChrome});
    (void)tap;
    Add(s, root, {.name = "Plug", .at = {desc.length * 0.5f - 0.2f, 0.075f, 0}, .size = {0.045f, 0.004f, 0.045f}, .kind = MeshKind::Cylinder,
                  .material = palette::kChrome});
    // Alpha doubles as the switch for water. The surface is 6 cm shorter and 3 cm narrower than
    // the basin, which keeps its edges off the walls.
    if (desc.water.color.a > 0)
        Add(s, root, {.name = "Water", .at = {0, 0.3f, 0}, .size = {desc.length - 0.2f, 0.005f, 0.58f}, .round = 0.002f,
                      .material = desc.water, .shadow = Shadow::None});
    return root;
}

Object& Toilet(Scene& s, Parent parent, const Place& place, const ToiletDesc& desc) {
    Object& root = Root(s, parent, place, "Toilet");
    Add(s, root, {.name = "Bowl", .mesh = ToiletBowlMesh(), .material = desc.body, .solid = Solid::Bounds});
    Add(s, root, {.name = "Cistern", .at = {0, 0.62f, 0.27f}, .size = {0.4f, 0.38f, 0.17f}, .round = 0.03f, .material = desc.body,
                  .solid = Solid::Bounds});
    Add(s, root, {.name = "Cistern Lid", .at = {0, 0.82f, 0.27f}, .size = {0.42f, 0.03f, 0.19f}, .round = 0.012f, .material = desc.body});
    Add(s, root, {.name = "Flush", .at = {0, 0.84f, 0.27f}, .size = {0.035f, 0.004f, 0.035f}, .kind = MeshKind::Cylinder,
                  .material = palette::kChrome});
    Add(s, root, {.name = "Seat", .at = {0, 0.42f, -0.02f}, .mesh = Ring("toilet seat", 0.19f, 0.12f, 0.022f, 1.25f),
                  .material = desc.body});
    // Closed, the lid's underside is at 0.452 - 0.01 = 0.442 m, exactly the top of the 0.022 m
    // thick seat at 0.42. Raised, it leans in front of the cistern.
    if (desc.lid == Lid::Up)
        Add(s, root, {.name = "Seat Lid", .at = {0, 0.64f, 0.19f}, .turn = {-78, 0, 0}, .size = {0.36f, 0.02f, 0.44f}, .round = 0.01f,
                      .material = desc.body});
    else
        Add(s, root, {.name = "Seat Lid", .at = {0, 0.452f, -0.02f}, .size = {0.36f, 0.02f, 0.44f}, .round = 0.01f, .material = desc.body});
    return root;
}

Object& Sink(Scene& s, Parent parent, const Place& place, const SinkDesc& desc) {
    Object& root = Root(s, parent, place, "Sink");
    Add(s, root, {.name = "Basin", .at = {0, 0.8f, 0}, .mesh = BasinMesh(), .material = desc.body, .solid = Solid::Bounds});
    const MeshHandle pedestal = MeshCache::Get("basin pedestal", [] {
        return BuildLathe({.profile = {{0, 0}, {0.1f, 0}, {0.11f, 0.02f}, {0.075f, 0.1f}, {0.06f, 0.5f}, {0.09f, 0.7f}, {0, 0.7f}}});
    });
    // Squeezing z to 0.8 makes the turned column oval.
    Add(s, root, {.name = "Pedestal", .at = {0, 0, 0.06f}, .size = {1, 1, 0.8f}, .mesh = pedestal, .material = desc.body});
    Add(s, root, {.name = "Tap", .at = {0, 0.89f, 0.17f}, .mesh = TapMesh(), .material = palette::kChrome});
    if (desc.mirror == Mirror::Yes) {
        Add(s, root, {.name = "Mirror Frame", .at = {0, 1.45f, 0.23f}, .size = {0.5f, 0.62f, 0.02f}, .round = 0.008f,
                      .material = palette::kDarkMetal});
        // The glass is centred 2 mm before the frame's front face at z = 0.22, so it shows instead
        // of being buried in the frame.
        Add(s, root, {.name = "Mirror", .at = {0, 1.45f, 0.218f}, .size = {0.46f, 0.58f, 0.005f},
                      .material = {.color = {0.1f, 0.11f, 0.12f, 1}, .surface = Surface::Glass}});
    }
    return root;
}

}  // namespace ll::kit
