/*
 * Builds rooms out of solid box pieces. Wall cuts a straight wall into blocks around its openings
 * and lays skirting along the stretches that reach the floor; OpeningPlace works from the same
 * line and yaw, so what is placed there lines up with the hole. Room gets its four descriptions
 * from RoomWall and hands them to Wall, so asking RoomWall again with the same RoomDesc gives the
 * line and openings that were built. BoxRoom uses none of this and sets six plain slabs.
 */
#include "scenes/prefabs/kit_room.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_shapes.h"

namespace ll::kit {
namespace {
constexpr float kThickness = 0.12f;
}

Object& Wall(Scene& s, Parent parent, const WallDesc& desc) {
    const Vec2 d = desc.to - desc.from;
    const float length = glm::length(d);
    const float yaw = std::atan2(d.x, d.y) * kRad2Deg - 90.0f;  // the wall's local +X runs from `from` to `to`
    Object& wall = s.Create("Wall", parent.object);
    wall.SetLocalPosition({desc.from.x, 0, desc.from.y});
    wall.SetLocalRotation(EulerDeg(0, yaw, 0));
    // The sweep below carries x from one opening to the next, so it needs them in order along the
    // wall.
    std::vector<Opening> holes = desc.openings;
    std::sort(holes.begin(), holes.end(), [](const Opening& a, const Opening& b) { return a.along < b.along; });
    const float h = desc.height;
    uint32_t piece = 0;
    auto block = [&](float x0, float x1, float y0, float y1) {
        // Drops empty pieces, such as the one under a door (bottom 0) or beside an opening at the
        // wall's end; piece counts only the blocks made.
        if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return;
        Add(s, wall, {.name = "Plaster", .at = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0}, .size = {x1 - x0, y1 - y0, kThickness},
                      .material = desc.material, .solid = Solid::Bounds, .seed = desc.seed * 7 + piece++});
    };
    // Full-height pieces between the openings, and the pieces above and below each.
    float x = 0;
    std::vector<std::pair<float, float>> footRuns;
    for (const Opening& o : holes) {
        // An opening past an end is cut to the wall: centre 0.2, width 0.8 gives 0 to 0.6.
        const float a = std::clamp(o.along - o.width * 0.5f, 0.0f, length), b = std::clamp(o.along + o.width * 0.5f, 0.0f, length);
        block(x, a, 0, h);
        block(a, b, 0, std::clamp(o.bottom, 0.0f, h));
        block(a, b, std::clamp(o.top, 0.0f, h), h);
        footRuns.push_back({x, a});
        // A window's sill keeps its skirting, while a door breaks the run.
        if (o.bottom > 0.05f) footRuns.push_back({a, b});
        x = b;
    }
    block(x, length, 0, h);
    footRuns.push_back({x, length});
    if (desc.skirting) {
        // The skirting board, on the room's side of the wall (-Z in the wall's frame).
        for (auto [a, b] : footRuns) {
            if (b - a < 0.05f) continue;
            const float run = b - a;
            // Boards of equal length share one mesh, so the key must name whatever varies in it.
            const MeshHandle board = MeshCache::Get("skirting " + std::to_string(run), [run] {
                return BuildExtrusion({.profile = MouldingProfile(0.1f, 0.016f, 2), .path = {{run, 0, 0}, {0, 0, 0}}, .up = {0, 1, 0}});
            });
            Add(s, wall, {.name = "Skirting", .at = {a, 0, -kThickness * 0.5f}, .mesh = board, .material = palette::kSkirting});
            if (!desc.skirtingBehind) continue;
            // The path runs the other way from the front board's, so it needs a key of its own.
            const MeshHandle back = MeshCache::Get("skirting behind " + std::to_string(run), [run] {
                return BuildExtrusion({.profile = MouldingProfile(0.1f, 0.016f, 2), .path = {{0, 0, 0}, {run, 0, 0}}, .up = {0, 1, 0}});
            });
            Add(s, wall, {.name = "Skirting", .at = {a, 0, kThickness * 0.5f}, .mesh = back, .material = palette::kSkirting});
        }
    }
    return wall;
}

Place OpeningPlace(const WallDesc& wall, const Opening& opening) {
    const Vec2 d = glm::normalize(wall.to - wall.from);
    // In the frame of the wall's parent; from and to must differ, or the direction is undefined.
    const Vec2 at = wall.from + d * opening.along;
    const float yaw = std::atan2(d.x, d.y) * kRad2Deg - 90.0f;
    return {.at = {at.x, opening.bottom, at.y}, .yaw = yaw};
}

WallDesc RoomWall(const RoomDesc& r, char side) {
    // Pushed out by half the thickness to keep the full size clear inside: 4 m puts the lines at
    // 2.06 either side. Each wall is then 4.12 long and its middle lies at along 2.06, not 2.
    const float hx = r.size.x * 0.5f + kThickness * 0.5f, hz = r.size.y * 0.5f + kThickness * 0.5f;
    WallDesc w{.height = r.height, .material = r.walls};
    // Walked with the room on the left, so the skirting and the dirt face in.
    switch (side) {
        // Four seeds per room keep neighbours apart: room seed 1 takes 5 to 8, seed 2 takes 9 to
        // 12.
        case 'N': w.from = {-hx, hz}, w.to = {hx, hz}, w.openings = r.north, w.seed = r.seed * 4 + 1; break;
        case 'E': w.from = {hx, hz}, w.to = {hx, -hz}, w.openings = r.east, w.seed = r.seed * 4 + 2; break;
        case 'S': w.from = {hx, -hz}, w.to = {-hx, -hz}, w.openings = r.south, w.seed = r.seed * 4 + 3; break;
        default: w.from = {-hx, -hz}, w.to = {-hx, hz}, w.openings = r.west, w.seed = r.seed * 4 + 4; break;
    }
    return w;
}

Object& Room(Scene& s, Parent parent, const Place& place, const RoomDesc& desc) {
    Object& room = Root(s, parent, place, "Room");
    const float t = 0.1f;
    // The extra 0.24 is two wall thicknesses, reaching the walls' outer faces; the slab's top is
    // at 0.
    Add(s, room, {.name = "Floor", .at = {0, -t * 0.5f, 0}, .size = {desc.size.x + 0.24f, t, desc.size.y + 0.24f}, .material = desc.floor,
                  .solid = Solid::Bounds, .seed = desc.seed});
    Add(s, room, {.name = "Ceiling", .at = {0, desc.height + t * 0.5f, 0}, .size = {desc.size.x + 0.24f, t, desc.size.y + 0.24f},
                  .material = desc.ceiling, .solid = Solid::Bounds, .seed = desc.seed + 1});
    for (char side : {'N', 'E', 'S', 'W'}) {
        Object& w = Wall(s, room, RoomWall(desc, side));
        w.SetName(std::string("Wall ") + side);
    }
    return room;
}

Object& BoxRoom(Scene& s, Parent parent, const Place& place, const BoxRoomDesc& desc) {
    Object& room = Root(s, parent, place, "Room");
    const float w = desc.size.x, d = desc.size.y, h = desc.height, t = 0.2f;
    auto slab = [&](const char* name, Vec3 at, Vec3 size, const Material& m) {
        Add(s, room, {.name = name, .at = at, .size = size, .material = m, .solid = Solid::Bounds});
    };
    // Floor and ceiling reach over the walls' thickness, and the walls stand between them with
    // their inner faces on the room's size.
    slab("Floor", {0, -t / 2, 0}, {w + 2 * t, t, d + 2 * t}, desc.floor);
    slab("Ceiling", {0, h + t / 2, 0}, {w + 2 * t, t, d + 2 * t}, desc.ceiling);
    slab("Wall N", {0, h / 2, d / 2 + t / 2}, {w, h, t}, desc.walls);
    slab("Wall S", {0, h / 2, -d / 2 - t / 2}, {w, h, t}, desc.walls);
    slab("Wall E", {w / 2 + t / 2, h / 2, 0}, {t, h, d}, desc.walls);
    slab("Wall W", {-w / 2 - t / 2, h / 2, 0}, {t, h, d}, desc.walls);
    return room;
}

}  // namespace ll::kit
