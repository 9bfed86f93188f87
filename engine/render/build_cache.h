#pragma once
// Files of deterministic work kept between runs (surface images, meshed shapes) under the user's
// cache folder: $LOWLIGHT_CACHE_DIR, else $XDG_CACHE_HOME/lowlight, else ~/.cache/lowlight. Tests
// (LOWLIGHT_TEST=1) use none unless LOWLIGHT_CACHE_DIR names one.
//
// A file is a header (its kind, the format's version and a key that stands for everything its
// contents were made from), the payload, and a checksum of both. Nothing read is trusted: a file
// that is short, damaged, of another version or made from other inputs is logged and reported
// missing, so the caller builds afresh and stores the new one (written aside, then renamed in).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ll {

std::filesystem::path BuildCacheDir();  // empty: no disk cache
// Stands for the running program (its file's path, size and time): the contents are made by its
// code, so a file made by another build of the game is stale, whatever changed in it. 0 when it
// cannot be told, and then nothing is cached.
uint64_t BuildIdentity();

struct CacheFileId {
    std::string name;     // the file's name in the cache folder
    uint32_t version = 0; // the format's version
    uint64_t key = 0;     // what the contents were made from
};

// The key is mixed with BuildIdentity() on both sides.
std::optional<std::vector<uint8_t>> ReadCacheFile(const CacheFileId& id);
bool WriteCacheFile(const CacheFileId& id, const std::vector<uint8_t>& payload);

// 64-bit hashing for keys and checksums.
uint64_t HashBytes(const void* data, size_t size, uint64_t seed = 0);
inline uint64_t HashMix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 31);
}

}  // namespace ll
