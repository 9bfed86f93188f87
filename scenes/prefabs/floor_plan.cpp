#include "scenes/prefabs/floor_plan.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/light.h"
#include "scenes/prefabs/rooms.h"

namespace ll::plan {

namespace {

// A darker or lighter tone of a colour; alpha stays opaque.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

// Solid pieces of a wall along one axis: `along` maps a (from, to, bottom, top) span to a block.
template <typename Place>
void BuildWall(float from, float to, std::initializer_list<Opening> openings, const WallStyle& style, Place place) {
    std::vector<Opening> sorted(openings);
    std::sort(sorted.begin(), sorted.end(), [](const Opening& a, const Opening& b) { return a.at < b.at; });
    float cursor = from;
    for (const Opening& o : sorted) {
        const float a = std::max(from, o.at - o.width / 2), b = std::min(to, o.at + o.width / 2);
        if (a > cursor + 0.01f) place(cursor, a, 0.0f, style.height);
        if (o.height < style.height - 0.01f) place(a, b, o.height, style.height);
        cursor = std::max(cursor, b);
    }
    if (to > cursor + 0.01f) place(cursor, to, 0.0f, style.height);
}

}  // namespace

void WallX(Scene& s, Object* parent, const std::string& name, float z, float x0, float x1,
           std::initializer_list<Opening> openings, const WallStyle& style) {
    int piece = 0;
    BuildWall(std::min(x0, x1), std::max(x0, x1), openings, style, [&](float a, float b, float lo, float hi) {
        rooms::Block(s, name + " " + std::to_string(piece++), {(a + b) / 2, (lo + hi) / 2, z},
                     {b - a, hi - lo, style.thickness}, style.colour, style.surface, parent);
    });
}

void WallZ(Scene& s, Object* parent, const std::string& name, float x, float z0, float z1,
           std::initializer_list<Opening> openings, const WallStyle& style) {
    int piece = 0;
    BuildWall(std::min(z0, z1), std::max(z0, z1), openings, style, [&](float a, float b, float lo, float hi) {
        rooms::Block(s, name + " " + std::to_string(piece++), {x, (lo + hi) / 2, (a + b) / 2},
                     {style.thickness, hi - lo, b - a}, style.colour, style.surface, parent);
    });
}

Object& RoomSlabs(Scene& s, Object* parent, const std::string& name, float x0, float z0, float x1, float z1,
                  const RoomStyle& style) {
    Object& room = s.Create(name, parent);
    const float t = 0.2f, w = std::abs(x1 - x0), d = std::abs(z1 - z0);
    const Vec3 c{(x0 + x1) / 2, 0, (z0 + z1) / 2};
    rooms::Block(s, "Floor", {c.x, -t / 2, c.z}, {w, t, d}, style.floor, style.floorSurface, &room);
    rooms::Block(s, "Ceiling", {c.x, style.height + t / 2, c.z}, {w, t, d}, style.ceiling, Surface::Concrete, &room);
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
    rooms::Block(s, "Top", {0, h - top / 2, 0}, {size.x, top, size.z}, colour, Surface::Wood, &g);
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 1 : -1) * (size.x / 2 - leg), z = (i / 2 ? 1 : -1) * (size.z / 2 - leg);
        rooms::Block(s, "Leg", {x, (h - top) / 2, z}, {leg, h - top, leg}, Shade(colour, 0.8f), Surface::Wood, &g);
    }
    return g;
}

Object& Chair(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Color colour) {
    Object& g = Group(s, parent, name, at, yaw);
    rooms::Block(s, "Seat", {0, 0.45f, 0}, {0.44f, 0.05f, 0.44f}, colour, Surface::Wood, &g);
    rooms::Block(s, "Back", {0, 0.72f, -0.2f}, {0.44f, 0.5f, 0.04f}, colour, Surface::Wood, &g);
    for (int i = 0; i < 4; ++i)
        rooms::Block(s, "Leg", {(i % 2 ? 0.19f : -0.19f), 0.21f, (i / 2 ? 0.19f : -0.19f)}, {0.04f, 0.42f, 0.04f},
                     Shade(colour, 0.8f), Surface::Wood, &g);
    return g;
}

Object& Sofa(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, float width, Color colour) {
    Object& g = Group(s, parent, name, at, yaw);
    rooms::Block(s, "Seat", {0, 0.22f, 0.05f}, {width, 0.44f, 0.8f}, colour, Surface::Fabric, &g);
    rooms::Block(s, "Back", {0, 0.6f, -0.33f}, {width, 0.5f, 0.2f}, Shade(colour, 0.9f), Surface::Fabric, &g);
    rooms::Block(s, "Arm L", {-width / 2 + 0.1f, 0.52f, 0.05f}, {0.2f, 0.2f, 0.8f}, Shade(colour, 0.9f), Surface::Fabric, &g);
    rooms::Block(s, "Arm R", {width / 2 - 0.1f, 0.52f, 0.05f}, {0.2f, 0.2f, 0.8f}, Shade(colour, 0.9f), Surface::Fabric, &g);
    return g;
}

Object& Bed(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Color sheets) {
    Object& g = Group(s, parent, name, at, yaw);
    rooms::Block(s, "Frame", {0, 0.2f, 0}, {1.5f, 0.4f, 2.05f}, rooms::kWood, Surface::Wood, &g);
    rooms::Block(s, "Mattress", {0, 0.5f, 0.05f}, {1.42f, 0.2f, 1.9f}, sheets, Surface::Fabric, &g);
    rooms::Block(s, "Pillow", {0, 0.66f, -0.75f}, {1.0f, 0.12f, 0.35f}, Shade(sheets, 1.15f), Surface::Fabric, &g);
    rooms::Block(s, "Headboard", {0, 0.65f, -1.0f}, {1.5f, 1.3f, 0.06f}, rooms::kWood, Surface::Wood, &g);
    return g;
}

Object& Cabinet(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Vec3 size, Color colour,
                Surface surface) {
    Object& g = Group(s, parent, name, at, yaw);
    rooms::Block(s, "Body", {0, size.y / 2, 0}, size, colour, surface, &g);
    // A dark seam down the front reads as two doors.
    Object& seam = s.Create("Seam", &g);
    seam.SetLocalPosition({0, size.y / 2, size.z / 2 + 0.003f});
    seam.SetLocalScale({0.01f, size.y * 0.9f, 0.005f});
    seam.AddComponent<MeshRenderer>(MeshKind::Box, Shade(colour, 0.3f), Surface::Plain);
    return g;
}

Object& Bathtub(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw) {
    Object& g = Group(s, parent, name, at, yaw);
    const Color white{0.78f, 0.78f, 0.76f, 1};
    rooms::Block(s, "Base", {0, 0.05f, 0}, {0.75f, 0.1f, 1.6f}, white, Surface::Plain, &g);
    rooms::Block(s, "Side L", {-0.34f, 0.3f, 0}, {0.07f, 0.5f, 1.6f}, white, Surface::Plain, &g);
    rooms::Block(s, "Side R", {0.34f, 0.3f, 0}, {0.07f, 0.5f, 1.6f}, white, Surface::Plain, &g);
    rooms::Block(s, "End A", {0, 0.3f, -0.77f}, {0.75f, 0.5f, 0.07f}, white, Surface::Plain, &g);
    rooms::Block(s, "End B", {0, 0.3f, 0.77f}, {0.75f, 0.5f, 0.07f}, white, Surface::Plain, &g);
    return g;
}

Object& Toilet(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw) {
    Object& g = Group(s, parent, name, at, yaw);
    const Color white{0.8f, 0.8f, 0.78f, 1};
    rooms::Block(s, "Bowl", {0, 0.2f, 0.05f}, {0.38f, 0.4f, 0.5f}, white, Surface::Plain, &g);
    rooms::Block(s, "Tank", {0, 0.6f, -0.2f}, {0.4f, 0.4f, 0.16f}, white, Surface::Plain, &g);
    return g;
}

Object& Decal(Scene& s, Object* parent, const std::string& name, Vec3 centre, Vec3 size, Color colour,
              Surface surface) {
    Object& o = s.Create(name, parent);
    o.SetLocalPosition(centre);
    o.SetLocalScale(size);
    o.AddComponent<MeshRenderer>(MeshKind::Box, colour, surface);
    return o;
}

Object& Window(Scene& s, Object* parent, const std::string& name, Vec3 centre, Vec3 size, float glow) {
    Object& pane = Decal(s, parent, name, centre, size, {0.04f, 0.06f, 0.12f, 1});
    if (auto* r = pane.Get<MeshRenderer>()) {
        r->emission = {0.2f, 0.27f, 0.45f, 1};
        r->emissionStrength = glow;
    }
    return pane;
}

Object& CeilingLamp(Scene& s, Object* parent, const std::string& name, Vec3 at, float intensity, float range,
                    Color colour) {
    Object& shade = Decal(s, parent, name + " Shade", at + Vec3{0, 0.12f, 0}, {0.32f, 0.14f, 0.32f},
                          {0.55f, 0.5f, 0.42f, 1});
    if (auto* r = shade.Get<MeshRenderer>()) {
        r->mesh = MeshKind::Cylinder;
        r->emission = colour;
        r->emissionStrength = 0.5f * intensity;
    }
    return rooms::Lamp(s, name, at, intensity, range, parent, colour);
}

}  // namespace ll::plan
