/*
 * Builds lamps, light switches, pictures, doors and windows out of small parts. Each public
 * builder that takes a place makes a root there and adds parts in the root's local space; for
 * pieces on a wall, -Z is the side facing the room. Shapes that boxes and cylinders cannot give
 * are turned or extruded under a MeshCache key, which has to hold every size that varies. Door
 * borrows DoorLever for its handles, Switch lays a Decal for its grime, and Window calls
 * CurtainMesh and NightOutside for its dressing and view. The descriptors pick the variants, so
 * nothing here changes a fixture after it is built.
 */
#include "scenes/prefabs/kit_fixtures.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/light.h"
#include "engine/render/mesh_shapes.h"
#include "scenes/prefabs/kit_decals.h"

namespace ll::kit {
namespace {

// Architrave: `w` across (0 at the opening), `d` out from the wall, rounded down to the outer edge.
std::vector<Vec2> ArchitraveProfile(float w, float d) {
    // The seven points form one outline, thick at the opening and thin outside. With the door's w
    // 0.07 and d 0.018 it is 18 mm deep at the opening and 5.4 mm at the outer edge.
    return {{0, 0}, {w, 0}, {w, 0.3f * d}, {0.75f * w, 0.5f * d}, {0.45f * w, 0.8f * d}, {0.15f * w, d}, {0, d}};
}

// A pleated curtain: a wavy strip `width` across hanging `drop` down from its top.
MeshHandle CurtainMesh(float width, float drop, float pleat, int folds) {
    char key[96];
    // Every captured value is in the key. Three decimals mean that curtains less than a millimetre
    // apart can share a mesh.
    std::snprintf(key, sizeof key, "curtain %.3f %.3f %.3f %d", width, drop, pleat, folds);
    return MeshCache::Get(key, [=] {
        std::vector<Vec2> profile;
        // Eight points trace each wave. folds must be at least 1, because steps is a divisor
        // below.
        const int steps = folds * 8;
        for (int i = 0; i <= steps; ++i) {
            const float x = -width * 0.5f + width * i / steps;
            profile.push_back({x, pleat * std::sin(2 * kPi * folds * i / steps)});
        }
        // The way back runs 8 mm behind the first pass, so the two passes close into the outline
        // of a thin cloth and not a bare line.
        for (int i = steps; i >= 0; --i) {
            const float x = -width * 0.5f + width * i / steps;
            profile.push_back({x, pleat * std::sin(2 * kPi * folds * i / steps) + 0.008f});
        }
        return BuildExtrusion({.profile = profile, .path = {{0, 0, 0}, {0, -drop, 0}}, .up = {0, 0, -1}, .smooth = true});
    });
}

// Lights, glow and outlines across the street, seen through a window that looks along +Z. The
// street is a model at a quarter of its size, 5 to 10 m out: real distances would be lost in the
// scene's fog.
void NightOutside(Scene& s, Object& window, uint32_t seed) {
    // Positions here are relative to the window's root, and k is applied to both position and
    // size, so the street shrinks towards that root and keeps its proportions.
    Object& night = s.Create("Night", &window);
    constexpr float k = 0.25f;
    // The sky: a town's orange glow low down, dark blue above.
    const struct {
        // Each band starts where the one below ends: -4 to 6, 6 to 14 and 14 to 44, before
        // scaling. Changing one height opens a gap or an overlap unless the next y moves too.
        float y, h, glow;
        Color c;
    } bands[] = {{-4, 10, 3.5f, {0.22f, 0.11f, 0.05f, 1}}, {6, 8, 2.5f, {0.09f, 0.065f, 0.075f, 1}}, {14, 30, 2.0f, {0.02f, 0.026f, 0.05f, 1}}};
    for (const auto& b : bands)
        Add(s, night, {.name = "Sky", .at = Vec3(0, b.y + b.h * 0.5f, 48) * k, .size = Vec3(160, b.h, 1) * k, .kind = MeshKind::Quad,
                       .material = {.color = {0, 0, 0, 1}, .glowColor = b.c, .glow = b.glow}, .shadow = Shadow::None});
    // The state depends on the seed alone, so one seed gives the same street each time. The
    // arithmetic is unsigned, where overflow wraps by definition.
    uint32_t state = seed * 2654435761u + 12345u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and stays below 1.
        return (state >> 8) / float(1 << 24);
    };
    // Blocks of flats across the way, each with a few windows still lit.
    float x = -30;
    while (x < 30) {
        // The draws happen in the order w, h, z. Adding or moving a next() call changes the rest
        // of the street for every seed.
        const float w = 8 + next() * 10, h = 9 + next() * 18, z = 22 + next() * 14;
        // Each block starts at y = -6 and ends at h - 6, so its foot lies below the window root's
        // floor level.
        Add(s, night, {.name = "Building", .at = Vec3(x + w * 0.5f, h * 0.5f - 6, z) * k, .size = Vec3(w, h, 6) * k,
                       .material = {.color = {0.01f, 0.01f, 0.012f, 1}}, .shadow = Shadow::None});
        // Rows stop before h - 7, at least one unit under the roof, and columns stop short of the
        // right-hand edge.
        for (float wy = -4.5f; wy < h - 7; wy += 3.0f)
            for (float wx = x + 1.2f; wx < x + w - 1.0f; wx += 2.6f) {
                const float r = next();
                // About 16 in 100 windows pass. The colour is drawn only for those, so the number
                // of draws depends on how many are lit.
                if (r > 0.16f) continue;
                const bool cold = next() < 0.35f;  // a television's blue, or a lamp's warmth
                const Color c = cold ? Color{0.3f, 0.42f, 0.75f, 1} : Color{1.0f, 0.55f, 0.22f, 1};
                // r is used again for brightness: being at most 0.16 here, it gives a glow between
                // 0.7 and 1.34. The extra 0.02 in z, 5 mm after scaling, keeps the pane in front
                // of the block's face.
                Add(s, night, {.name = "Lit Window", .at = Vec3(wx + 0.6f, wy, z - 3.02f) * k, .size = Vec3(1.1f, 1.4f, 1) * k,
                               .kind = MeshKind::Quad, .material = {.color = {0, 0, 0, 1}, .glowColor = c, .glow = 0.7f + r * 4},
                               .shadow = Shadow::None});
            }
        x += w + 2 + next() * 5;
    }
}

}  // namespace

// Each lamp kind adds its own body and sets bulbAt; the shared tail then puts the light there, and
// a round bulb too unless the kind is a tube. A new kind must set bulbAt, or its light stays at
// the root.
Object& Lamp(Scene& s, Parent parent, const Place& place, const LampDesc& desc) {
    Object& root = Root(s, parent, place, "Lamp");
    const bool on = desc.power == Power::On;
    // The bulb is a copy of the palette entry, so tinting or darkening it here leaves other lamps
    // alone.
    Material bulb = palette::kBulb;
    bulb.glowColor = desc.light;
    if (!on) bulb.glow = 0;
    Material shade = desc.shade;
    if (on) {
        shade.glowColor = desc.light;
        shade.glow = 0.35f;  // light through the cloth
    }
    Vec3 bulbAt(0.0f);
    switch (desc.kind) {
        case LampKind::Table: {
            const MeshHandle base = MeshCache::Get("lamp base", [] {
                return BuildLathe({.profile = {{0, 0}, {0.07f, 0}, {0.075f, 0.012f}, {0.06f, 0.03f}, {0.085f, 0.1f}, {0.06f, 0.17f},
                                               {0.02f, 0.2f}, {0.012f, 0.22f}, {0, 0.22f}}});
            });
            Add(s, root, {.name = "Base", .mesh = base, .material = {.color = {0.3f, 0.18f, 0.12f, 1}, .surface = Surface::Ceramic}});
            Add(s, root, {.name = "Stem", .at = {0, 0.3f, 0}, .size = {0.014f, 0.08f, 0.014f}, .kind = MeshKind::Cylinder,
                          .material = palette::kBrass});
            bulbAt = {0, 0.42f, 0};
            const MeshHandle shadeMesh = MeshCache::Get("table lamp shade", [] {
                // The profile goes up the outside and back down 4 mm further in. With loop set it
                // closes into a shade with real thickness, open at both ends.
                return BuildLathe({.profile = {{0.17f, 0}, {0.1f, 0.2f}, {0.096f, 0.2f}, {0.166f, 0}}, .segments = 32, .loop = true});
            });
            Add(s, root, {.name = "Shade", .at = {0, 0.33f, 0}, .mesh = shadeMesh, .material = shade});
            if (desc.cordDrop > 0) {
                // cordDrop is how far the floor lies below the lamp's foot. The cord crosses the
                // table top, bends over the edge and runs out at -d + 0.003, its own radius above
                // the floor. The drop is in the key because the path depends on it.
                const float d = desc.cordDrop;
                const MeshHandle cord = MeshCache::Get("lamp cord " + std::to_string(d), [d] {
                    return BuildExtrusion({.profile = CircleProfile(0.003f, 6),
                                           .path = {{0, 0.01f, 0.06f}, {0.02f, 0.006f, 0.16f}, {0.05f, -0.05f, 0.21f}, {0.06f, -d * 0.6f, 0.22f},
                                                    {0.08f, -d + 0.01f, 0.25f}, {0.3f, -d + 0.003f, 0.3f}, {0.6f, -d + 0.003f, 0.31f}},
                                           .smooth = true});
                });
                Add(s, root, {.name = "Cord", .mesh = cord, .material = palette::kCable});
            }
            break;
        }
        case LampKind::Pendant: {
            // Hangs from the ceiling at the place.
            Add(s, root, {.name = "Rose", .at = {0, -0.015f, 0}, .size = {0.1f, 0.015f, 0.1f}, .kind = MeshKind::Cylinder,
                          .material = palette::kSwitchPlastic});
            Add(s, root, {.name = "Flex", .at = {0, -0.33f, 0}, .size = {0.006f, 0.3f, 0.006f}, .kind = MeshKind::Cylinder,
                          .material = palette::kCable});
            // The bulb hangs inside the shade, which spans -0.8 to -0.62 below the ceiling.
            bulbAt = {0, -0.7f, 0};
            const MeshHandle shadeMesh = MeshCache::Get("pendant shade", [] {
                return BuildLathe({.profile = {{0.2f, 0}, {0.17f, 0.08f}, {0.06f, 0.17f}, {0.02f, 0.18f}, {0.02f, 0.175f}, {0.056f, 0.165f},
                                               {0.166f, 0.076f}, {0.196f, 0}},
                                   .segments = 32,
                                   .loop = true});
            });
            Add(s, root, {.name = "Shade", .at = {0, -0.8f, 0}, .mesh = shadeMesh, .material = shade});
            break;
        }
        case LampKind::Sconce: {
            // On the wall at the place, reaching out towards -Z.
            Add(s, root, {.name = "Back Plate", .at = {0, 0, -0.01f}, .size = {0.1f, 0.16f, 0.02f}, .round = 0.008f, .material = palette::kBrass});
            // Turned by 90 degrees, the cylinder lies along z and carries the bulb and shade out
            // to z = -0.15.
            Add(s, root, {.name = "Arm", .at = {0, 0.02f, -0.08f}, .turn = {90, 0, 0}, .size = {0.012f, 0.07f, 0.012f}, .kind = MeshKind::Cylinder,
                          .material = palette::kBrass});
            bulbAt = {0, 0.08f, -0.15f};
            const MeshHandle shadeMesh = MeshCache::Get("sconce shade", [] {
                return BuildLathe({.profile = {{0.06f, 0}, {0.1f, 0.14f}, {0.096f, 0.14f}, {0.056f, 0}}, .segments = 24, .loop = true});
            });
            Add(s, root, {.name = "Shade", .at = {0, 0.04f, -0.15f}, .mesh = shadeMesh, .material = shade});
            break;
        }
        case LampKind::Tube: {
            // Under the ceiling at the place, along x: a plain metal batten and the bare tube.
            Add(s, root, {.name = "Batten", .at = {0, -0.02f, 0}, .size = {1.24f, 0.04f, 0.07f}, .material = palette::kSwitchPlastic});
            bulbAt = {0, -0.055f, 0};
            // The tube draws its own long bulb, lying along x, which is why the shared round bulb
            // below leaves this kind out.
            Add(s, root, {.name = "Bulb", .at = bulbAt, .turn = {0, 0, 90}, .size = {0.026f, 0.59f, 0.026f}, .kind = MeshKind::Cylinder,
                          .material = bulb, .shadow = Shadow::None});
            break;
        }
    }
    // The light sits in the bulb's centre, so the bulb must not cast a shadow, or it would block
    // its own light.
    if (desc.kind != LampKind::Tube)
        Add(s, root, {.name = "Bulb", .at = bulbAt, .size = Vec3(0.06f), .kind = MeshKind::Sphere, .material = bulb, .shadow = Shadow::None});
    Object& light = s.Create("Light", &root);
    light.SetLocalPosition(bulbAt);
    Light& l = light.AddComponent<Light>(LightKind::Point, desc.light, desc.intensity, desc.range);
    // An unlit lamp still gets its Light, merely disabled, so the child named "Light" is there in
    // both states.
    if (!on) l.SetEnabled(false);
    return root;
}

Object& Switch(Scene& s, Parent parent, const Place& place, const SwitchDesc& desc) {
    Object& root = Root(s, parent, place, "Switch");
    // Half the thickness forward puts the plate's back flush with the wall at z = 0.
    Add(s, root, {.name = "Plate", .at = {0, 0, -0.0045f}, .size = {0.086f, 0.086f, 0.009f}, .round = 0.003f, .material = desc.plate});
    const float tilt = desc.state == SwitchState::Down ? 8.0f : -8.0f;
    Add(s, root, {.name = "Rocker", .at = {0, 0, -0.011f}, .turn = {tilt, 0, 0}, .size = {0.032f, 0.05f, 0.008f}, .round = 0.003f,
                  .material = desc.plate});
    // Grime is used as the stain's alpha, so 0 means no decal at all. The stain is larger than the
    // plate and lies 3 mm off the wall, behind the plate's 9 mm front, so it shows only round the
    // edges.
    if (desc.grime > 0)
        Decal(s, root, {.kind = Surface::Dirt, .at = {0, -0.01f, 0}, .size = {0.22f, 0.26f}, .on = Facing::Wall,
                        .color = {palette::kDirt.r, palette::kDirt.g, palette::kDirt.b, desc.grime}, .seed = 3});
    return root;
}

// The mesh stands on its rose at the origin and rises along +Y, with the grip running out along
// +Z. Whoever places it has to turn it onto the door face.
MeshHandle DoorLever(int segments) {
    return MeshCache::Get("door lever " + std::to_string(segments), [segments] {
        MeshData m = BuildLathe(
            {.profile = {{0, 0}, {0.028f, 0}, {0.028f, 0.006f}, {0.012f, 0.012f}, {0.01f, 0.05f}, {0, 0.05f}}, .segments = segments});
        AppendMesh(m, BuildExtrusion({.profile = RectProfile(0.018f, 0.012f), .path = {{0, 0.045f, 0}, {0.0f, 0.05f, 0.03f}, {0.0f, 0.055f, 0.12f}},
                                      .up = {1, 0, 0}}));
        m.uvWrap = {1, 1};
        return m;
    });
}

Object& Picture(Scene& s, Parent parent, const Place& place, const PictureDesc& desc) {
    Object& root = Root(s, parent, place, "Picture");
    const float w = desc.size.x, h = desc.size.y, f = 0.035f, d = 0.025f;
    // The frame is one block; the print lies on its face in two sheets, sky over land, so the
    // whole picture costs little more than the block did.
    Add(s, root, {.name = "Frame", .at = {0, 0, -d * 0.5f}, .size = {w, h, d}, .material = desc.frame});
    // The horizon sits a tenth of the inner height below the middle. For h = 0.47 the inner height
    // is 0.4, the horizon -0.04, the sky 0.24 and the land 0.16. Both sides of the picture must
    // exceed 7 cm, the two frame widths.
    const float iw = w - 2 * f, ih = h - 2 * f, horizon = -ih * 0.1f;
    const float skyH = ih * 0.5f - horizon, landH = ih - skyH;
    // The sheet floats 2 mm before the frame's face, as two surfaces in one plane would flicker.
    Add(s, root, {.name = "Sky", .at = {0, horizon + skyH * 0.5f, -d - 0.002f}, .size = {iw, skyH, 1}, .kind = MeshKind::Quad,
                  .material = {.color = desc.sky, .surface = Surface::Paper, .scale = 3}, .shadow = Shadow::None});
    Add(s, root, {.name = "Land", .at = {0, horizon - landH * 0.5f, -d - 0.002f}, .size = {iw, landH, 1}, .kind = MeshKind::Quad,
                  .material = {.color = desc.land, .surface = Surface::Paper, .scale = 3}, .shadow = Shadow::None});
    return root;
}

// The origin is on the floor in the middle of the opening, and width and height measure the clear
// opening; lining and trim are added outside it.
Object& Door(Scene& s, Parent parent, const Place& place, const DoorDesc& desc) {
    Object& root = Root(s, parent, place, "Door");
    const float w = desc.width, h = desc.height, wall = 0.12f, lining = 0.025f, trim = 0.07f, trimDepth = 0.018f;
    // The lining in the opening, and an architrave round it on both faces of the wall.
    Add(s, root, {.name = "Jamb", .at = {-w * 0.5f - lining * 0.5f, h * 0.5f, 0}, .size = {lining, h, wall + 0.004f}, .material = desc.frame,
                  .solid = Solid::Bounds});
    Add(s, root, {.name = "Jamb", .at = {w * 0.5f + lining * 0.5f, h * 0.5f, 0}, .size = {lining, h, wall + 0.004f}, .material = desc.frame,
                  .solid = Solid::Bounds});
    Add(s, root, {.name = "Head", .at = {0, h + lining * 0.5f, 0}, .size = {w + 2 * lining, lining, wall + 0.004f}, .material = desc.frame});
    const float ox = w * 0.5f + lining, oy = h + lining;
    for (int face = 0; face < 2; ++face) {
        const float z = face == 0 ? -wall * 0.5f : wall * 0.5f;
        const float sx = face == 0 ? -1.0f : 1.0f;  // walk up the jamb whose outside is on the profile's side
        // Trim width and depth are constants here and so left out of the key. If they ever come
        // from the descriptor, they have to join it.
        const std::string key = "architrave " + std::to_string(w) + " " + std::to_string(h) + (face ? " back" : " front");
        const MeshHandle arch = MeshCache::Get(key, [=] {
            return BuildExtrusion({.profile = ArchitraveProfile(trim, trimDepth),
                                   .path = {{sx * ox, 0, z}, {sx * ox, oy, z}, {-sx * ox, oy, z}, {-sx * ox, 0, z}},
                                   .up = {0, 0, face == 0 ? -1.0f : 1.0f}});
        });
        Add(s, root, {.name = "Architrave", .mesh = arch, .material = desc.frame});
    }
    // The leaf turns about its hinge edge.
    const float side = desc.hinge == Hinge::Left ? -1.0f : 1.0f;
    Object& leaf = s.Create("Leaf", &root);
    // The leaf's origin is its hinge edge, 3 mm inside the jamb. Every part of the leaf is placed
    // from there towards -side, so one rotation swings them all together.
    leaf.SetLocalPosition({side * (w * 0.5f - 0.003f), 0, -0.005f});
    leaf.SetLocalRotation(EulerDeg(0, -side * desc.open, 0));
    // The slab is 8 mm narrower than the opening, leaving 3 mm at the hinge and 5 mm at the free
    // edge. The 12 mm taken off the height splits into 6 mm above and below.
    const float lw = w - 0.008f, lh = h - 0.012f, lt = 0.04f;
    Object& slab = Add(s, leaf, {.name = "Slab", .at = {-side * lw * 0.5f, 0.006f + lh * 0.5f, 0}, .size = {lw, lh, lt}, .round = 0.004f,
                                 .material = desc.leaf, .solid = Solid::Bounds});
    (void)slab;
    // Two raised panels on each face.
    for (int face = -1; face <= 1; face += 2)
        for (int p = 0; p < 2; ++p) {
            // For a 2 m door the lower panel spans about 0.10 to 0.86 and the upper 0.97 to 1.89,
            // which leaves a rail of some 12 cm between them.
            const float ph = p == 0 ? lh * 0.38f : lh * 0.46f, py = p == 0 ? 0.1f + ph * 0.5f : lh - 0.1f - ph * 0.5f;
            Add(s, leaf, {.name = "Panel", .at = {-side * lw * 0.5f, py, face * (lt * 0.5f + 0.002f)}, .size = {lw - 0.2f, ph, 0.012f},
                          .round = 0.005f, .material = desc.leaf});
        }
    for (int k = 0; k < 3; ++k) {
        // The third hinge sits 20 cm above the middle. At h = 2 the heights are 0.22, 1.78 and
        // 1.2.
        const float y = k == 0 ? 0.22f : (k == 1 ? h - 0.22f : h * 0.5f + 0.2f);
        Add(s, leaf, {.name = "Hinge", .at = {0, y, lt * 0.5f + 0.004f}, .size = {0.012f, 0.05f, 0.012f}, .kind = MeshKind::Cylinder,
                      .material = desc.metal});
    }
    // Lever handles on both faces with their roses, and a keyhole plate below.
    const MeshHandle lever = DoorLever();
    // Handle and keyhole share this x, 7 cm in from the free edge, on whichever side the hinge is
    // not.
    const float hx = -side * (lw - 0.07f);
    for (int face = -1; face <= 1; face += 2) {
        // One lever mesh serves both faces and both hinge sides, so the turn depends on `face` as
        // well as `side`.
        Add(s, leaf, {.name = "Handle", .at = {hx, 1.0f, face * lt * 0.5f}, .turn = {face * -90.0f, face > 0 ? 180.0f : 0.0f, side * 90.0f},
                      .mesh = lever, .material = desc.metal});
        Add(s, leaf, {.name = "Keyhole", .at = {hx, 0.9f, face * (lt * 0.5f + 0.002f)}, .size = {0.03f, 0.06f, 0.004f}, .round = 0.0015f,
                      .material = desc.metal});
        // The slot's centre lies 0.5 mm beyond the plate's front, so the dark strip stands out of
        // the metal and is not hidden in it.
        Add(s, leaf, {.name = "Keyhole Slot", .at = {hx, 0.895f, face * (lt * 0.5f + 0.0045f)}, .size = {0.006f, 0.018f, 0.002f},
                      .material = {.color = {0.01f, 0.01f, 0.01f, 1}}});
    }
    return root;
}

// Heights count from the floor at the root: the frame starts at sillHeight and ends at sillHeight
// + height. The room is on the -Z side and the view on +Z.
Object& Window(Scene& s, Parent parent, const Place& place, const WindowDesc& desc) {
    Object& root = Root(s, parent, place, "Window");
    const float w = desc.width, h = desc.height, y0 = desc.sillHeight, wall = 0.12f, f = 0.06f;
    // Frame round the glass, a mullion and a transom, all in painted wood.
    const float cy = y0 + h * 0.5f;
    Add(s, root, {.name = "Frame", .at = {-w * 0.5f + f * 0.5f, cy, 0}, .size = {f, h, 0.07f}, .round = 0.006f, .material = desc.frame});
    Add(s, root, {.name = "Frame", .at = {w * 0.5f - f * 0.5f, cy, 0}, .size = {f, h, 0.07f}, .round = 0.006f, .material = desc.frame});
    Add(s, root, {.name = "Frame", .at = {0, y0 + h - f * 0.5f, 0}, .size = {w, f, 0.07f}, .round = 0.006f, .material = desc.frame});
    Add(s, root, {.name = "Frame", .at = {0, y0 + f * 0.5f, 0}, .size = {w, f, 0.07f}, .round = 0.006f, .material = desc.frame});
    // The bars are 1 cm shallower than the frame, so they sit 5 mm back from it on each face.
    Add(s, root, {.name = "Mullion", .at = {0, cy, 0}, .size = {0.045f, h - 2 * f, 0.06f}, .round = 0.005f, .material = desc.frame});
    Add(s, root, {.name = "Transom", .at = {0, y0 + h * 0.72f, 0}, .size = {w - 2 * f, 0.04f, 0.06f}, .round = 0.005f, .material = desc.frame});
    // One pane covers the whole opening and passes through the bars. It casts no shadow, so it
    // does not block light as a solid sheet would.
    Add(s, root, {.name = "Glass", .at = {0, cy, 0.005f}, .size = {w - 2 * f, h - 2 * f, 0.006f}, .material = palette::kGlass,
                  .shadow = Shadow::None});
    // The sill reaches into the room.
    Add(s, root, {.name = "Sill", .at = {0, y0 - 0.02f, -wall * 0.5f}, .size = {w + 0.12f, 0.035f, wall + 0.06f}, .round = 0.008f,
                  .material = desc.frame, .solid = Solid::Bounds});
    if (desc.curtains != Curtains::None) {
        // The curtain hangs from 2 cm under the rod, so its hem ends 24 cm below the frame: 0.18 -
        // 0.02 - 0.4 = -0.24.
        const float top = y0 + h + 0.18f, drop = h + 0.4f;
        Add(s, root, {.name = "Rod", .at = {0, top, -wall * 0.5f - 0.09f}, .turn = {0, 0, 90}, .size = {0.02f, w * 0.5f + 0.3f, 0.02f},
                      .kind = MeshKind::Cylinder, .material = palette::kDarkMetal});
        for (int side = -1; side <= 1; side += 2) {
            Add(s, root, {.name = "Finial", .at = {side * (w * 0.5f + 0.32f), top, -wall * 0.5f - 0.09f}, .size = Vec3(0.045f),
                          .kind = MeshKind::Sphere, .material = palette::kDarkMetal});
            const bool open = desc.curtains == Curtains::Open;
            // Open curtains are 0.32 m bunches near the window's edges. Closed ones each cover
            // half plus some: for w = 1.2 the width is 0.72 and the centre 0.34, so each reaches 2
            // cm past the middle and the pair overlaps by 4 cm.
            const float cw = open ? 0.32f : w * 0.5f + 0.12f;
            const float cx = open ? side * (w * 0.5f + 0.08f) : side * (cw * 0.5f - 0.02f);
            // The bunched cloth gets deeper pleats and the drawn one shallower but more of them.
            // Both sides ask for the same sizes, so they use the same key.
            Add(s, root, {.name = "Curtain", .at = {cx, top - 0.02f, -wall * 0.5f - 0.09f},
                          .mesh = CurtainMesh(cw, drop, open ? 0.04f : 0.022f, open ? 5 : 7), .material = desc.curtain});
        }
    }
    if (desc.outside == Outside::Night) {
        NightOutside(s, root, desc.seed);
    } else {
        // Without a night view, a black quad three times the window's size stands 2 m behind the
        // glass, so that slanting looks through it still meet black.
        Add(s, root, {.name = "Outside", .at = {0, cy, 2}, .size = {w * 3, h * 3, 1}, .kind = MeshKind::Quad,
                      .material = {.color = {0, 0, 0, 1}}, .shadow = Shadow::None});
    }
    return root;
}

}  // namespace ll::kit
