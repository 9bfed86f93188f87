#include "engine/render/gl/surface_texture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "engine/render/build_pool.h"
#include "engine/render/gl/surface_cache.h"
#include "engine/render/gl/surface_patterns.h"

namespace ll {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// One surface's image while it is made: the texels' height and roughness before they are packed.
struct Work {
    Surface surface = Surface::Plain;
    int size = 0;
    bool detail = true;
    SurfaceImages out;
    std::vector<float> height, roughness;
};

void Begin(Work& w, Surface surface, int size, bool detail) {
    const size_t count = static_cast<size_t>(size) * size;
    w.surface = surface;
    w.size = size;
    w.detail = detail;
    w.out.albedo.resize(count * 4);
    if (detail) w.out.detail.resize(count * 4);
    w.height.resize(count);
    w.roughness.resize(count);
}

// Rows [y0, y1): sampled at full detail and box-averaged down, so a smaller texture is the same
// pattern, softer.
void SampleRows(Work& w, int y0, int y1) {
    const int size = w.size;
    const int sub = std::max(1, kSurfaceFullSize / size);
    const float n = float(sub * sub), step = 1.0f / (size * sub);
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < size; ++x) {
            Vec3 albedo(0.0f);
            float alpha = 0, h = 0, rough = 0;
            for (int j = 0; j < sub; ++j)
                for (int i = 0; i < sub; ++i) {
                    const float u = (x * sub + i + 0.5f) * step, v = (y * sub + j + 0.5f) * step;
                    const surface::Texel t = surface::Material(w.surface, u, v);
                    albedo += t.albedo;
                    alpha += t.alpha;
                    h += t.height;
                    rough += t.roughness;
                }
            const size_t at = static_cast<size_t>(y) * size + x;
            uint8_t* p = &w.out.albedo[at * 4];
            for (int c = 0; c < 3; ++c) p[c] = Byte(albedo[c] / n);
            p[3] = Byte(alpha / n);
            w.height[at] = h / n;
            w.roughness[at] = rough / n;
            if (!w.detail) continue;
            w.out.detail[at * 4 + 3] = Byte(rough / n);
            // Breakup for the dirt and damp gathered at edges: the same for every surface.
            w.out.detail[at * 4 + 2] = Byte(surface::Fbm((x + 0.5f) / size, (y + 0.5f) / size, 4, 301, 4));
        }
    }
}

void Finish(Work& w) {
    const int size = w.size;
    const size_t count = static_cast<size_t>(size) * size;
    const bool decal = IsDecal(w.surface);
    const std::vector<float>& height = w.height;
    SurfaceImages& out = w.out;
    if (w.detail) {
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
        sh += h, sr += w.roughness[i], shh += double(h) * h, shr += double(h) * w.roughness[i];
    }
    const double var = shh / count - (sh / count) * (sh / count);
    const double slope = var > 1e-6 ? (shr / count - (sh / count) * (sr / count)) / var : 0.0;
    out.roughness = {static_cast<float>(sr / count - slope * sh / count), static_cast<float>(slope)};
    w.height = {};
    w.roughness = {};
}

std::atomic<int64_t> gBuildMicros{0};

}  // namespace

int SurfaceTextureSize(int textureLimit) { return kSurfaceFullSize >> std::clamp(textureLimit, 0, 3); }

SurfaceImages BuildSurfaceImages(Surface surface, int size) {
    Work w;
    Begin(w, surface, std::clamp(size, 1, 4096), true);
    SampleRows(w, 0, w.size);
    Finish(w);
    return std::move(w.out);
}

std::vector<SurfaceImages> BuildSurfaceSet(int size) {
    const auto started = std::chrono::steady_clock::now();
    size = std::clamp(size, 1, 4096);
    std::vector<SurfaceImages> set = LoadSurfaceSet(size);
    if (set.empty()) {
        // Every surface's rows are shared among the build threads, a band of rows per task, so a
        // costly pattern (stains, planks) does not leave the other threads idle at the end.
        std::vector<Work> work(kSurfaceCount);
        for (int s = 0; s < kSurfaceCount; ++s) Begin(work[s], static_cast<Surface>(s), size, false);
        const int bands = std::max(1, std::min(size, 16));
        ParallelFor(kSurfaceCount * bands, [&](int begin, int end) {
            for (int task = begin; task < end; ++task) {
                Work& w = work[task / bands];
                const int band = task % bands;
                SampleRows(w, size * band / bands, size * (band + 1) / bands);
            }
        });
        ParallelFor(kSurfaceCount, [&](int begin, int end) {
            for (int s = begin; s < end; ++s) Finish(work[s]);
        });
        set.reserve(kSurfaceCount);
        for (Work& w : work) set.push_back(std::move(w.out));
        StoreSurfaceSet(size, set);
    }
    gBuildMicros += std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    return set;
}

std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& rgba, int size) {
    if (size <= 1) return rgba;
    const int half = size / 2;
    std::vector<uint8_t> out(static_cast<size_t>(half) * half * 4);
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int i, int j) { return rgba[((static_cast<size_t>(2 * y + j) * size) + 2 * x + i) * 4 + c]; };
                out[(static_cast<size_t>(y) * half + x) * 4 + c] = static_cast<uint8_t>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4);
            }
    return out;
}

double SurfaceBuildMs() { return gBuildMicros.load() / 1000.0; }

}  // namespace ll
