#pragma once
// One texel of each material at (u, v) in 0..1 (tileable; a decal is one shape across the square).
// No GL here: surface_texture.cpp turns these into the images the renderer samples.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace ll::surface {

struct Texel {
    Vec3 albedo{1.0f};
    float alpha = 1;       // coverage (decals)
    float height = 0;      // relief in metres (one repeat of a surface is 2 m at scale 1; a decal 1 m)
    float roughness = 0.6f;
};

Texel Material(Surface s, float u, float v);
Texel Decal(Surface s, float u, float v);

// Tileable noise helpers shared by both.
float Rand(int x, int y, uint32_t seed);
float Noise(float x, float y, int period, uint32_t seed);
float Fbm(float u, float v, int basePeriod, uint32_t seed, int octaves = 4);

}  // namespace ll::surface
