#pragma once
// The materials' images, drawn on the CPU into tileable RGBA layers: the albedo, multiplied with a
// mesh's colour, whose alpha is a material's relief (0 its lowest, 1 its highest point; `relief`
// metres apart) or a decal's coverage; and the detail (red and green the relief's normal, blue a
// breakup noise, alpha the roughness). The renderer samples the albedo only: it tilts normals by
// the relief's slope on screen, and takes the roughness as a line in the relief fitted to the
// detail (`roughness`: at the lowest point, and its change to the highest), so one texture fetch
// gives colour, relief and shine. Plain is white, flat and mid-rough. The texture limit halves the size per step (0 full, 1 half, 2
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
    float relief = 0;                     // metres from the lowest to the highest point
    Vec2 roughness{0.6f, 0.0f};           // roughness = x + y * relief (0..1)
};
// The same surface and size always give the same pixels.
SurfaceImages BuildSurfaceImages(Surface surface, int size);
// Every surface's images at one size, as the renderer's texture array takes them (the albedo, the
// relief and the roughness line; no detail image): read from the disk cache when it holds this
// size of the same patterns, else made on the build threads and stored there for the next start.
std::vector<SurfaceImages> BuildSurfaceSet(int size);
// The next smaller mipmap level of a size x size RGBA image (each texel the mean of four; 1 x 1
// stays). Made on the CPU: the software driver's own mipmap pass compiles a shader on first use.
std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& rgba, int size);
// Real time spent in BuildSurfaceSet so far in this process, for the load report.
double SurfaceBuildMs();
inline std::vector<uint8_t> BuildSurfaceImage(Surface surface, int size) { return BuildSurfaceImages(surface, size).albedo; }

}  // namespace ll
