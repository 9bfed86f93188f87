#pragma once
// Room pieces for scene files: solid boxes that are drawn and collide, lamps, and a plain room.
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace ll::rooms {

inline constexpr Color kWall{0.40f, 0.38f, 0.34f, 1};
inline constexpr Color kFloor{0.27f, 0.25f, 0.22f, 1};
inline constexpr Color kCeiling{0.45f, 0.44f, 0.42f, 1};
inline constexpr Color kWood{0.34f, 0.22f, 0.13f, 1};

// A solid box drawn at its size with a collider to match.
Object& Block(Scene& s, const std::string& name, Vec3 centre, Vec3 size, Color colour, Surface surface,
              Object* parent = nullptr);
Object& Lamp(Scene& s, const std::string& name, Vec3 at, float intensity, float range, Object* parent = nullptr,
             Color colour = {1.0f, 0.82f, 0.58f, 1});
// Floor, ceiling and four walls around x -w/2..w/2, z -d/2..d/2, floor at y 0.
Object& Room(Scene& s, const std::string& name, float width, float depth, float height = 2.8f,
             Surface floor = Surface::Wood, Surface walls = Surface::Stains);

}  // namespace ll::rooms
