/*
 * Builds rooms out of boxes: walls cut round their openings, floor and ceiling slabs, and
 * furniture. Both wall functions hand their span to one shared cutter, which works along a single
 * axis and gives each solid stretch to a callback that knows whether that axis is x or z. A
 * furniture piece is laid out round its own origin under a group object, so one position and one
 * yaw place the whole of it. No state is kept between calls; the results live in the scene.
 */
#include "scenes/prefabs/floor_plan.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/light.h"
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

namespace {

// A darker or lighter tone of a colour; alpha stays opaque.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// Solid pieces of a wall along one axis: `along` maps a (from, to, bottom, top) span to a block.
template <typename Place>
void BuildWall(float from, float to, std::initializer_list<Doorway> openings, const WallStyle& style, Place place) {
    // The list's elements are const, so a copy is sorted; the walk below needs the openings from
    // low to high, whatever order the caller gave.
    std::vector<Doorway> sorted(openings);
    std::sort(sorted.begin(), sorted.end(), [](const Doorway& a, const Doorway& b) { return a.at < b.at; });
    // The cursor marks how far the wall is done. A wall from 0 to 4, 2.7 high, with a 0.9 by 2.1
    // door at 1.5 gives 0 to 1.05 at full height, a lintel over 1.05 to 1.95 from 2.1 to 2.7, then
    // 1.95 to 4 at full height.
    float cursor = from;
    for (const Doorway& o : sorted) {
        const float a = std::max(from, o.at - o.width / 2), b = std::min(to, o.at + o.width / 2);
        // The 1 cm slack drops slivers, as when an opening starts at the wall's end or touches the
        // one before it.
        if (a > cursor + 0.01f) place(cursor, a, 0.0f, style.height);
        if (o.height < style.height - 0.01f) place(a, b, o.height, style.height);
        // Max keeps the cursor from stepping back when a narrow opening lies within a wider one:
        // after 0 to 2, an opening from 1 to 1.4 leaves it at 2.
        cursor = std::max(cursor, b);
    }
    if (to > cursor + 0.01f) place(cursor, to, 0.0f, style.height);
}

}  // namespace

// The ends may come in either order. Pieces are numbered from the low end and lintels count too,
// so one door in mid-wall gives 0, 1 (the lintel) and 2; adding an opening renames the pieces
// after it.
void WallX(Scene& s, Object* parent, const std::string& name, float z, float x0, float x1,
           std::initializer_list<Doorway> openings, const WallStyle& style) {
    int piece = 0;
    BuildWall(std::min(x0, x1), std::max(x0, x1), openings, style, [&](float a, float b, float lo, float hi) {
        Add(s, parent, {.name = name + " " + std::to_string(piece++), .at = {(a + b) / 2, (lo + hi) / 2, z}, .size = {b - a, hi - lo, style.thickness}, .material = {style.colour, style.surface}, .solid = Solid::Bounds});
    });
}

void WallZ(Scene& s, Object* parent, const std::string& name, float x, float z0, float z1,
           std::initializer_list<Doorway> openings, const WallStyle& style) {
    int piece = 0;
    BuildWall(std::min(z0, z1), std::max(z0, z1), openings, style, [&](float a, float b, float lo, float hi) {
        Add(s, parent, {.name = name + " " + std::to_string(piece++), .at = {x, (lo + hi) / 2, (a + b) / 2}, .size = {style.thickness, hi - lo, b - a}, .material = {style.colour, style.surface}, .solid = Solid::Bounds});
    });
}

// The slabs lie outside the room's height: the floor's centre is 0.1 down so its top is at 0, and
// at height 2.7 the ceiling's centre is at 2.8 so its underside is at 2.7.
Object& RoomSlabs(Scene& s, Object* parent, const std::string& name, float x0, float z0, float x1, float z1,
                  const RoomStyle& style) {
    Object& room = s.Create(name, parent);
    const float t = 0.2f, w = std::abs(x1 - x0), d = std::abs(z1 - z0);
    const Vec3 c{(x0 + x1) / 2, 0, (z0 + z1) / 2};
    Add(s, room, {.name = "Floor", .at = {c.x, -t / 2, c.z}, .size = {w, t, d}, .material = {style.floor, style.floorSurface}, .solid = Solid::Bounds});
    Add(s, room, {.name = "Ceiling", .at = {c.x, style.height + t / 2, c.z}, .size = {w, t, d}, .material = {style.ceiling, Surface::Concrete}, .solid = Solid::Bounds});
    return room;
}

namespace {

Object& Group(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw) {
    Object& g = s.Create(name, parent);
    g.SetLocalPosition(at);
    g.SetLocalRotation(EulerDeg(0, yaw, 0));
    return g;
}

}  // namespace

Object& Table(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Vec3 size, Color colour) {
    Object& g = Group(s, parent, name, at, yaw);
    const float top = 0.04f, leg = 0.05f, h = size.y;
    Add(s, g, {.name = "Top", .at = {0, h - top / 2, 0}, .size = {size.x, top, size.z}, .material = {colour, Surface::Wood}, .solid = Solid::Bounds});
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the side in x, the high bit the side in z, so 0 to 3 visit all
        // four corners. A top 1.2 wide puts the leg centres at 0.55 either way.
        const float x = (i % 2 ? 1 : -1) * (size.x / 2 - leg), z = (i / 2 ? 1 : -1) * (size.z / 2 - leg);
        Add(s, g, {.name = "Leg", .at = {x, (h - top) / 2, z}, .size = {leg, h - top, leg}, .material = {Shade(colour, 0.8f), Surface::Wood}, .solid = Solid::Bounds});
    }
    return g;
}

// The back stands on the -Z side, so at yaw 0 the sitter faces +Z.
Object& Chair(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Color colour) {
    Object& g = Group(s, parent, name, at, yaw);
    Add(s, g, {.name = "Seat", .at = {0, 0.45f, 0}, .size = {0.44f, 0.05f, 0.44f}, .material = {colour, Surface::Wood}, .solid = Solid::Bounds});
    Add(s, g, {.name = "Back", .at = {0, 0.72f, -0.2f}, .size = {0.44f, 0.5f, 0.04f}, .material = {colour, Surface::Wood}, .solid = Solid::Bounds});
    for (int i = 0; i < 4; ++i)
        Add(s, g, {.name = "Leg", .at = {(i % 2 ? 0.19f : -0.19f), 0.21f, (i / 2 ? 0.19f : -0.19f)}, .size = {0.04f, 0.42f, 0.04f}, .material = {Shade(colour, 0.8f), Surface::Wood}, .solid = Solid::Bounds});
    return g;
}

Object& Sofa(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, float width, Color colour) {
    Object& g = Group(s, parent, name, at, yaw);
    Add(s, g, {.name = "Seat", .at = {0, 0.22f, 0.05f}, .size = {width, 0.44f, 0.8f}, .material = {colour, Surface::Fabric}, .solid = Solid::Bounds});
    Add(s, g, {.name = "Back", .at = {0, 0.6f, -0.33f}, .size = {width, 0.5f, 0.2f}, .material = {Shade(colour, 0.9f), Surface::Fabric}, .solid = Solid::Bounds});
    // The arms are 0.2 wide with centres 0.1 in from the ends, so they stay within the given
    // width.
    Add(s, g, {.name = "Arm L", .at = {-width / 2 + 0.1f, 0.52f, 0.05f}, .size = {0.2f, 0.2f, 0.8f}, .material = {Shade(colour, 0.9f), Surface::Fabric}, .solid = Solid::Bounds});
    Add(s, g, {.name = "Arm R", .at = {width / 2 - 0.1f, 0.52f, 0.05f}, .size = {0.2f, 0.2f, 0.8f}, .material = {Shade(colour, 0.9f), Surface::Fabric}, .solid = Solid::Bounds});
    return g;
}

// The heights stack: the frame ends at 0.4, the mattress at 0.6, and the pillow rests on that. The
// head is toward -Z.
Object& Bed(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Color sheets) {
    Object& g = Group(s, parent, name, at, yaw);
    Add(s, g, {.name = "Frame", .at = {0, 0.2f, 0}, .size = {1.5f, 0.4f, 2.05f}, .material = palette::kDarkWood, .solid = Solid::Bounds});
    Add(s, g, {.name = "Mattress", .at = {0, 0.5f, 0.05f}, .size = {1.42f, 0.2f, 1.9f}, .material = {sheets, Surface::Fabric}, .solid = Solid::Bounds});
    Add(s, g, {.name = "Pillow", .at = {0, 0.66f, -0.75f}, .size = {1.0f, 0.12f, 0.35f}, .material = {Shade(sheets, 1.15f), Surface::Fabric}, .solid = Solid::Bounds});
    Add(s, g, {.name = "Headboard", .at = {0, 0.65f, -1.0f}, .size = {1.5f, 1.3f, 0.06f}, .material = palette::kDarkWood, .solid = Solid::Bounds});
    return g;
}

Object& Cabinet(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Vec3 size, Color colour,
                Surface surface) {
    // The front is the +Z side. The seam's back face is half a millimetre clear of the body, so
    // the two surfaces never share a plane and flicker.
    Object& g = Group(s, parent, name, at, yaw);
    Add(s, g, {.name = "Body", .at = {0, size.y / 2, 0}, .size = size, .material = {colour, surface}, .solid = Solid::Bounds});
    // A dark seam down the front reads as two doors.
    Add(s, g, {.name = "Seam", .at = {0, size.y / 2, size.z / 2 + 0.003f}, .size = {0.01f, size.y * 0.9f, 0.005f},
               .material = {Shade(colour, 0.3f)}});
    return g;
}

// Takes the pane's centre, not a foot point, and no yaw: the caller turns it by choosing which
// side of the size is thin.
Object& Window(Scene& s, Object* parent, const std::string& name, Vec3 centre, Vec3 size, float glow) {
    return Add(s, parent, {.name = name, .at = centre, .size = size,
                           .material = {.color = {0.04f, 0.06f, 0.12f, 1}, .glowColor = {0.2f, 0.27f, 0.45f, 1}, .glow = glow}});
}

// Shade and light are siblings under the parent and only the light is returned, so switching that
// off leaves the shade glowing. The shade's glow is half the intensity, fixed at build time.
Object& CeilingLamp(Scene& s, Object* parent, const std::string& name, Vec3 at, float intensity, float range,
                    Color colour) {
    Add(s, parent, {.name = name + " Shade", .at = at + Vec3{0, 0.12f, 0}, .size = {0.32f, 0.14f, 0.32f}, .kind = MeshKind::Cylinder,
                    .material = {.color = {0.55f, 0.5f, 0.42f, 1}, .glowColor = colour, .glow = 0.5f * intensity}});
    return PointLight(s, parent, {.name = name, .at = at, .intensity = intensity, .range = range, .color = colour});
}

}  // namespace ll::kit
