#include "engine/render/gl/surface_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/surface_patterns.h"

namespace ll {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

int SurfaceTextureSize(int textureLimit) { return kSurfaceFullSize >> std::clamp(textureLimit, 0, 3); }

SurfaceImages BuildSurfaceImages(Surface surface, int size) {
    size = std::clamp(size, 1, 4096);
    const size_t count = static_cast<size_t>(size) * size;
    SurfaceImages out;
    out.albedo.resize(count * 4);
    out.detail.resize(count * 4);
    std::vector<float> height(count), roughness(count);
    const bool decal = IsDecal(surface);
    // Sample at full detail and box-average down, so a smaller texture is the same pattern, softer.
    const int sub = std::max(1, kSurfaceFullSize / size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Vec3 albedo(0.0f);
            float alpha = 0, h = 0, rough = 0;
            for (int j = 0; j < sub; ++j)
                for (int i = 0; i < sub; ++i) {
                    const float u = (x * sub + i + 0.5f) / (size * sub), v = (y * sub + j + 0.5f) / (size * sub);
                    const surface::Texel t = surface::Material(surface, u, v);
                    albedo += t.albedo;
                    alpha += t.alpha;
                    h += t.height;
                    rough += t.roughness;
                }
            const float n = float(sub * sub);
            const size_t at = static_cast<size_t>(y) * size + x;
            uint8_t* p = &out.albedo[at * 4];
            for (int c = 0; c < 3; ++c) p[c] = Byte(albedo[c] / n);
            p[3] = Byte(alpha / n);
            height[at] = h / n;
            roughness[at] = rough / n;
            out.detail[at * 4 + 3] = Byte(rough / n);
            // Breakup for the dirt and damp gathered at edges: the same for every surface.
            out.detail[at * 4 + 2] = Byte(surface::Fbm((x + 0.5f) / size, (y + 0.5f) / size, 4, 301, 4));
        }
    }
    // The relief's normal from the height's slope (wrapping round: the images tile). One repeat
    // of a surface is 2 m; a decal is drawn about 1 m across at most.
    const float texel = (decal ? 1.0f : 2.0f) / size;
    auto hAt = [&](int x, int y) { return height[static_cast<size_t>((y + size) % size) * size + (x + size) % size]; };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float sx = (hAt(x + 1, y) - hAt(x - 1, y)) / (2 * texel);
            const float sy = (hAt(x, y + 1) - hAt(x, y - 1)) / (2 * texel);
            const Vec3 n = glm::normalize(Vec3(-sx, -sy, 1));
            uint8_t* p = &out.detail[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = Byte(n.x * 0.5f + 0.5f);
            p[1] = Byte(n.y * 0.5f + 0.5f);
        }
    // The relief into the albedo's alpha (a decal keeps its coverage there, which is its relief too),
    // and the roughness as a line over it, fitted by least squares.
    float lo = height[0], hi = height[0];
    for (float h : height) lo = std::min(lo, h), hi = std::max(hi, h);
    out.relief = decal ? 0.0015f : hi - lo;
    double sh = 0, sr = 0, shh = 0, shr = 0;
    for (size_t i = 0; i < count; ++i) {
        const float h = decal ? out.albedo[i * 4 + 3] / 255.0f : (hi > lo ? (height[i] - lo) / (hi - lo) : 0.5f);
        if (!decal) out.albedo[i * 4 + 3] = Byte(h);
        sh += h, sr += roughness[i], shh += double(h) * h, shr += double(h) * roughness[i];
    }
    const double var = shh / count - (sh / count) * (sh / count);
    const double slope = var > 1e-6 ? (shr / count - (sh / count) * (sr / count)) / var : 0.0;
    out.roughness = {static_cast<float>(sr / count - slope * sh / count), static_cast<float>(slope)};
    return out;
}

}  // namespace ll
