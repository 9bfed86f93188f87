/*
 * Packs the surface images for one texture size into a flat payload and unpacks them again. A
 * record is three floats (relief, then the two numbers of the roughness line) followed by the
 * albedo's bytes. Records keep the set's order, so position alone tells which surface one belongs
 * to, and loading and storing must agree on this layout.
 */
#include "engine/render/gl/surface_cache.h"

#include <cstring>
#include <string>

#include "engine/render/build_cache.h"

namespace ll {
namespace {

// Bump when the file's layout changes; a change to the patterns comes with a new build of the
// game, which makes the old file stale by itself.
constexpr uint32_t kFormatVersion = 1;

// The surface count and full size go in as well, so changing either gives another key.
uint64_t Key(int size) {
    return HashMix(HashMix(HashMix(0x5ea1u, static_cast<uint64_t>(size)), kSurfaceCount), kSurfaceFullSize);
}

CacheFileId IdFor(int size) { return {SurfaceCacheFileName(size), kFormatVersion, Key(size)}; }

// At size 64 a record is 12 + 64 * 64 * 4 = 16396 bytes.
size_t PerSurface(int size) { return 3 * sizeof(float) + static_cast<size_t>(size) * size * 4; }

}  // namespace

const char* SurfaceCacheFileName(int size) {
    // The next call on the same thread overwrites this string, so copy the name to keep it.
    static thread_local std::string name;
    name = "surfaces-" + std::to_string(size) + ".bin";
    return name.c_str();
}

std::vector<SurfaceImages> LoadSurfaceSet(int size) {
    const CacheFileId id = IdFor(size);
    const std::optional<std::vector<uint8_t>> payload = ReadCacheFile(id);
    if (!payload) return {};
    // With the length exact, the copies below stay inside the payload.
    if (payload->size() != PerSurface(size) * kSurfaceCount) return {};
    std::vector<SurfaceImages> set(kSurfaceCount);
    const uint8_t* p = payload->data();
    for (SurfaceImages& images : set) {
        float f[3];
        std::memcpy(f, p, sizeof f);
        images.relief = f[0];
        images.roughness = {f[1], f[2]};
        images.albedo.assign(p + sizeof f, p + PerSurface(size));
        p += PerSurface(size);
    }
    return set;
}

void StoreSurfaceSet(int size, const std::vector<SurfaceImages>& set) {
    if (set.size() != static_cast<size_t>(kSurfaceCount)) return;
    std::vector<uint8_t> payload;
    payload.reserve(PerSurface(size) * kSurfaceCount);
    for (const SurfaceImages& images : set) {
        // One image of the wrong size abandons the whole store before anything is written.
        if (images.albedo.size() != static_cast<size_t>(size) * size * 4) return;
        const float f[3] = {images.relief, images.roughness.x, images.roughness.y};
        const auto* b = reinterpret_cast<const uint8_t*>(f);
        payload.insert(payload.end(), b, b + sizeof f);
        payload.insert(payload.end(), images.albedo.begin(), images.albedo.end());
    }
    WriteCacheFile(IdFor(size), payload);
}

}  // namespace ll
