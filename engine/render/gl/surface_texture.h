#pragma once
// Procedural surface patterns (tiles, wood, concrete, stains, fabric, metal), drawn on the CPU into
// tileable RGBA images that the renderer multiplies with a mesh's colour. Plain is white.
// The texture limit halves the size per step (0 full, 1 half, 2 quarter, 3 eighth).
#include <cstdint>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace ll {

inline constexpr int kSurfaceCount = 7;
inline constexpr int kSurfaceFullSize = 256;

int SurfaceTextureSize(int textureLimit);
// size x size RGBA bytes, tileable; the same surface and size always give the same pixels.
std::vector<uint8_t> BuildSurfaceImage(Surface surface, int size);

}  // namespace ll
