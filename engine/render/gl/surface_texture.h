#pragma once
// The materials' images, drawn on the CPU into tileable RGBA layers that the renderer samples:
// the albedo (multiplied with a mesh's colour; alpha is a decal's coverage) and the detail (red and
// green the relief's normal, blue a breakup noise for dirt and damp, alpha the roughness). Plain
// is white, flat and mid-rough. The texture limit halves the size per step (0 full, 1 half, 2
// quarter, 3 eighth); a smaller image is the same pattern, softer.
#include <cstdint>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace ll {

inline constexpr int kSurfaceCount = kSurfaceKinds;
inline constexpr int kSurfaceFullSize = 256;

int SurfaceTextureSize(int textureLimit);

struct SurfaceImages {
    std::vector<uint8_t> albedo, detail;  // size x size RGBA each
};
// The same surface and size always give the same pixels.
SurfaceImages BuildSurfaceImages(Surface surface, int size);
inline std::vector<uint8_t> BuildSurfaceImage(Surface surface, int size) { return BuildSurfaceImages(surface, size).albedo; }

}  // namespace ll
