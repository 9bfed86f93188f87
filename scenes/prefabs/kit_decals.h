#pragma once
// Blood and dirt laid on floors and walls: a see-through shape on a quad a few millimetres off
// the surface (never in it, so it cannot flicker), drawn after the solid world. Blood is near-black
// red and wet; thick blood catches the flashlight.
//
//   kit::Decal(s, room, {.kind = Surface::BloodPool, .at = {1, 0, 2}, .size = {0.9f, 0.7f}});
//   kit::Decal(s, room, {.kind = Surface::Handprint, .at = {0, 1.1f, 2.49f}, .size = {0.22f, 0.26f}, .on = Facing::Wall});
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

// Floor: lying face up. Wall: upright, facing -Z (turn it with `yaw` for other walls); down the
// wall is down the shape (drips run down).
enum class Facing { Floor, Wall };

struct DecalDesc {
    Surface kind = Surface::BloodSplatter;
    Vec3 at{0.0f};  // on the surface
    Vec2 size{0.5f, 0.5f};
    Facing on = Facing::Floor;
    float yaw = 0;  // degrees about the surface's normal (floor) or the vertical (wall)
    Color color = palette::kBlood;
    uint32_t seed = 0;  // turns a floor stain, so two stains are never twins
    std::string name = "Decal";
};
Object& Decal(Scene& s, Parent parent, const DecalDesc& desc);

}  // namespace ll::kit
