#include "engine/render/gl/surface_texture.h"

#include <algorithm>
#include <cmath>

namespace ll {
namespace {

uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float Rand(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xffffff) / float(0xffffff); }

// Value noise that tiles with the given period (cells across the image).
float Noise(float x, float y, int period, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int ix, int iy) {
        return Rand(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return Lerp(Lerp(a, b, sx), Lerp(c, d, sx), sy);
}

float Fbm(float u, float v, int basePeriod, uint32_t seed, int octaves = 4) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(u * period, v * period, period, seed + o);
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

Vec3 Pattern(Surface s, float u, float v) {
    switch (s) {
        case Surface::Plain: return {1, 1, 1};
        case Surface::Tiles: {
            // 4x4 tiles with grout, each tile a little different.
            const float tu = u * 4, tv = v * 4;
            const float fu = tu - std::floor(tu), fv = tv - std::floor(tv);
            const float grout = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
            const float tile = 0.86f + 0.1f * Rand(int(tu), int(tv), 11);
            const float grime = 0.9f + 0.1f * Fbm(u, v, 8, 12);
            const float g = grout < 0.035f ? 0.45f : tile * grime;
            return {g, g, g * 0.98f};
        }
        case Surface::Wood: {
            // Planks along u with rings that wander.
            const float plank = std::floor(v * 4);
            const float w = Fbm(u, v, 4, 21 + int(plank)) * 6;
            const float rings = 0.5f + 0.5f * std::sin((v * 4 - plank) * 20 + w * 3 + plank * 7);
            const float fv = v * 4 - plank;
            const float seam = (fv < 0.03f || fv > 0.97f) ? 0.55f : 1.0f;
            const float g = (0.72f + 0.2f * rings) * seam;
            return {g, g * 0.78f, g * 0.55f};
        }
        case Surface::Concrete: {
            const float n = Fbm(u, v, 8, 31, 5);
            const float pits = Rand(int(u * 256), int(v * 256), 32) > 0.985f ? 0.6f : 1.0f;
            const float g = (0.7f + 0.3f * n) * pits;
            return {g, g, g};
        }
        case Surface::Stains: {
            const float n = Fbm(u, v, 4, 41, 5);
            const float stain = std::clamp((n - 0.55f) * 5, 0.0f, 1.0f);
            const float base = 0.92f + 0.08f * Fbm(u, v, 16, 42);
            return Vec3(base) * (1 - 0.6f * stain) * Vec3(1, 0.92f, 0.8f + 0.2f * (1 - stain));
        }
        case Surface::Fabric: {
            const int x = int(u * 64), y = int(v * 64);
            const float weave = ((x + y) % 2 == 0) ? 1.0f : 0.84f;
            const float g = weave * (0.85f + 0.15f * Fbm(u, v, 8, 51));
            return {g, g, g};
        }
        case Surface::Metal: {
            const float streak = Fbm(u * 0.05f, v, 32, 61, 3);
            const float g = 0.8f + 0.2f * streak;
            return {g, g, g};
        }
    }
    return {1, 1, 1};
}

}  // namespace

int SurfaceTextureSize(int textureLimit) { return kSurfaceFullSize >> std::clamp(textureLimit, 0, 3); }

std::vector<uint8_t> BuildSurfaceImage(Surface surface, int size) {
    size = std::clamp(size, 1, 4096);
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    // Sample at full detail and box-average down, so a smaller texture is the same pattern, softer.
    const int sub = std::max(1, kSurfaceFullSize / size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Vec3 sum(0);
            for (int j = 0; j < sub; ++j)
                for (int i = 0; i < sub; ++i)
                    sum += Pattern(surface, (x * sub + i + 0.5f) / (size * sub), (y * sub + j + 0.5f) / (size * sub));
            sum /= float(sub * sub);
            uint8_t* p = &out[(static_cast<size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::clamp(sum[c], 0.0f, 1.0f) * 255 + 0.5f);
            p[3] = 255;
        }
    }
    return out;
}

}  // namespace ll
