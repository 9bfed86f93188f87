/*
 * Builds rooms out of scaled boxes and point lights. Room makes one bare object and hangs six
 * Block pieces under it, so moving that object moves the whole room. Each piece is pushed outwards
 * by half its thickness, which keeps the inside exactly w by d by h.
 */
#include "scenes/prefabs/rooms.h"

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"

namespace ll::rooms {

Object& Block(Scene& s, const std::string& name, Vec3 centre, Vec3 size, Color colour, Surface surface, Object* parent) {
    Object& o = s.Create(name, parent);
    o.SetLocalPosition(centre);
    o.SetLocalScale(size);
    o.AddComponent<MeshRenderer>(MeshKind::Box, colour, surface);
    o.AddComponent<BoxCollider>();
    return o;
}

Object& Lamp(Scene& s, const std::string& name, Vec3 at, float intensity, float range, Object* parent, Color colour) {
    Object& o = s.Create(name, parent);
    o.SetLocalPosition(at);
    o.AddComponent<Light>(LightKind::Point, colour, intensity, range);
    return o;
}

Object& Room(Scene& s, const std::string& name, float w, float d, float h, Surface floor, Surface walls) {
    Object& room = s.Create(name);
    const float t = 0.2f;
    // With w = 4 the floor is 4.4 wide and reaches under the walls on both sides; centred at y
    // -0.1 and 0.2 thick, its top lies at 0.
    Block(s, "Floor", {0, -t / 2, 0}, {w + 2 * t, t, d + 2 * t}, kFloor, floor, &room);
    Block(s, "Ceiling", {0, h + t / 2, 0}, {w + 2 * t, t, d + 2 * t}, kCeiling, Surface::Concrete, &room);
    Block(s, "Wall N", {0, h / 2, d / 2 + t / 2}, {w, h, t}, kWall, walls, &room);
    Block(s, "Wall S", {0, h / 2, -d / 2 - t / 2}, {w, h, t}, kWall, walls, &room);
    Block(s, "Wall E", {w / 2 + t / 2, h / 2, 0}, {t, h, d}, kWall, walls, &room);
    Block(s, "Wall W", {-w / 2 - t / 2, h / 2, 0}, {t, h, d}, kWall, walls, &room);
    return room;
}

}  // namespace ll::rooms
