#pragma once
// The kit's floor plans: walls along the grid with door openings (a lintel above each), floor and
// ceiling slabs per room (so each room's lamps light its own floor), and small furniture pieces
// built from boxes. Coordinates are in the parent's space, floor top at y 0; the parent comes
// second, as everywhere in the kit.
#include <initializer_list>
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

struct Doorway {
    float at = 0;           // centre along the wall
    float width = 0.9f;
    float height = 2.1f;    // a lintel closes the wall above
};

struct WallStyle {
    float height = 2.7f;
    float thickness = 0.14f;
    Color colour{0.40f, 0.38f, 0.34f, 1};
    Surface surface = Surface::Stains;
};

// A wall along X at z, from x0 to x1, with openings.
void WallX(Scene& s, Object* parent, const std::string& name, float z, float x0, float x1,
           std::initializer_list<Doorway> openings = {}, const WallStyle& style = {});
// A wall along Z at x, from z0 to z1, with openings.
void WallZ(Scene& s, Object* parent, const std::string& name, float x, float z0, float z1,
           std::initializer_list<Doorway> openings = {}, const WallStyle& style = {});

struct RoomStyle {
    Color floor{0.27f, 0.25f, 0.22f, 1};
    Surface floorSurface = Surface::Wood;
    Color ceiling{0.45f, 0.44f, 0.42f, 1};
    float height = 2.7f;
};
// Floor and ceiling slabs over x0..x1, z0..z1; returns the room's object.
Object& RoomSlabs(Scene& s, Object* parent, const std::string& name, float x0, float z0, float x1, float z1,
                  const RoomStyle& style = {});

// Furniture, each piece a group of solid boxes standing on the floor at `at`, turned by yaw.
Object& Table(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Vec3 size, Color colour);
Object& Chair(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Color colour);
Object& Sofa(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, float width, Color colour);
Object& Bed(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Color sheets);
Object& Cabinet(Scene& s, Object* parent, const std::string& name, Vec3 at, float yaw, Vec3 size, Color colour,
                Surface surface = Surface::Wood);
// A window pane on a wall: dark glass with a faint cold glow from outside.
Object& Window(Scene& s, Object* parent, const std::string& name, Vec3 centre, Vec3 size, float glow = 0.35f);
// A hanging ceiling lamp: a shade drawn glowing and the point light under it.
Object& CeilingLamp(Scene& s, Object* parent, const std::string& name, Vec3 at, float intensity, float range,
                    Color colour = {1.0f, 0.8f, 0.55f, 1});

}  // namespace ll::kit
