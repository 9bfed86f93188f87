#pragma once
// Bathroom fittings from the kit: a bath, a toilet and a wash basin, in glazed porcelain with
// chrome taps. Each stands on the floor at its place, its front (the side a person uses) towards -Z.
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

struct BathDesc {
    float length = 1.7f;
    Material body = palette::kPorcelain;
    Material water = {.color = {0, 0, 0, 0}};  // alpha > 0: filled to 0.3 m with this
};
Object& Bath(Scene& s, Parent parent, const Place& place, const BathDesc& desc = {});

enum class Lid { Down, Up };
struct ToiletDesc {
    Lid lid = Lid::Up;
    Material body = palette::kPorcelain;
};
Object& Toilet(Scene& s, Parent parent, const Place& place, const ToiletDesc& desc = {});

enum class Mirror { Yes, No };
struct SinkDesc {
    Mirror mirror = Mirror::Yes;
    Material body = palette::kPorcelain;
};
Object& Sink(Scene& s, Parent parent, const Place& place, const SinkDesc& desc = {});

}  // namespace ll::kit
