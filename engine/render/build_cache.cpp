/*
 * Stores byte payloads on disk between runs and hands them back only after a chain of checks.
 * Reader and writer share one layout, a 28-byte header, the payload and an 8-byte checksum over
 * both, so a change to one side must be matched in the other. Both first need a folder and a
 * program identity, and give up without them. The identity is hashed into the stored key, so a
 * file from another build fails the key check.
 */
#include "engine/render/build_cache.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/core/log.h"

namespace ll {
namespace fs = std::filesystem;
namespace {

constexpr char kMagic[8] = {'L', 'L', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr size_t kHeader = 8 + 4 + 8 + 8;  // magic, version, key, payload size
// 1 GiB. The writer refuses more, and the reader checks the file's size against it before
// allocating.
constexpr size_t kMaxPayload = size_t(1) << 30;

// A folder that cannot be written (full, read-only) is said once, not for every file.
void WarnNotWritten(const fs::path& file) {
    // exchange() returns the old value, so only one caller gets past it even when threads race.
    static std::atomic<bool> warned{false};
    if (warned.exchange(true)) return;
    Log::Warning("The cache file " + file.string() + " could not be written; later starts build it again");
}

template <typename T>
void Put(std::vector<uint8_t>& out, T v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

// Copies instead of casting the pointer: the key at offset 12 and the size at offset 20 are not
// aligned for a uint64_t.
template <typename T>
T Take(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

fs::path BuildCacheDir() {
    if (const char* d = std::getenv("LOWLIGHT_CACHE_DIR"); d && *d) return fs::path(d);
    // Only the first character is compared, so "10" also turns the cache off.
    if (const char* t = std::getenv("LOWLIGHT_TEST"); t && *t == '1') return {};
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return fs::path(x) / "lowlight";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".cache/lowlight";
    return {};
}

uint64_t BuildIdentity() {
    static const uint64_t identity = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return uint64_t{0};
        const auto size = fs::file_size(exe, ec);
        if (ec) return uint64_t{0};
        const auto stamp = fs::last_write_time(exe, ec);
        if (ec) return uint64_t{0};
        const std::string path = exe.string();
        uint64_t h = HashBytes(path.data(), path.size(), 0x6c6cull);
        h = HashMix(h, size);
        // The low bit is forced on because 0 is kept for "unknown"; a real hash can never be
        // mistaken for it.
        return HashMix(h, static_cast<uint64_t>(stamp.time_since_epoch().count())) | 1;
    }();
    return identity;
}

uint64_t HashBytes(const void* data, size_t size, uint64_t seed) {
    // Eight bytes a step: a checksum over a few megabytes costs about a millisecond.
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t h = HashMix(seed, size);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) h = HashMix(h, Take<uint64_t>(p + i));
    // The last 0 to 7 bytes, padded with zeros: 20 bytes make two full steps and a tail of 4.
    // Inputs differing only in trailing zeros still start apart, as the size is mixed in first.
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, size - i);
    return HashMix(h, tail);
}

std::optional<std::vector<uint8_t>> ReadCacheFile(const CacheFileId& id) {
    const fs::path dir = BuildCacheDir();
    if (dir.empty() || !BuildIdentity()) return std::nullopt;
    const uint64_t key = HashMix(BuildIdentity(), id.key);
    const fs::path file = dir / id.name;
    std::error_code ec;
    // A file not made yet is the ordinary first run, so nothing is logged.
    if (!fs::exists(file, ec)) return std::nullopt;
    auto rebuilt = [&](const char* why) {
        Log::Info("The cached " + id.name + " " + why + "; it is built again");
        return std::nullopt;
    };
    const auto bytes = fs::file_size(file, ec);
    // Must come first: the fixed offsets and the size subtractions below rely on at least 36
    // bytes.
    if (ec || bytes < kHeader + 8 || bytes > kHeader + 8 + kMaxPayload) return rebuilt("is damaged (wrong size)");
    std::vector<uint8_t> all(static_cast<size_t>(bytes));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(all.data()), static_cast<std::streamsize>(all.size())))
        return rebuilt("could not be read");
    if (std::memcmp(all.data(), kMagic, sizeof kMagic) != 0) return rebuilt("is damaged (not a cache file)");
    const uint64_t sum = Take<uint64_t>(all.data() + all.size() - 8);
    // Checked ahead of the fields, so a flipped bit in the version is reported as damage and not
    // as another version.
    if (HashBytes(all.data(), all.size() - 8) != sum) return rebuilt("is damaged (its checksum does not match)");
    if (Take<uint32_t>(all.data() + 8) != id.version) return rebuilt("is of another version");
    if (Take<uint64_t>(all.data() + 12) != key) return rebuilt("was made by another build of the game");
    if (Take<uint64_t>(all.data() + 20) != all.size() - kHeader - 8) return rebuilt("is damaged (wrong length)");
    // The payload moved down in place: no second buffer of a few megabytes.
    all.resize(all.size() - 8);
    all.erase(all.begin(), all.begin() + kHeader);
    return all;
}

bool WriteCacheFile(const CacheFileId& id, const std::vector<uint8_t>& payload) {
    const fs::path dir = BuildCacheDir();
    if (dir.empty() || !BuildIdentity() || payload.size() > kMaxPayload) return false;
    std::vector<uint8_t> all;
    all.reserve(kHeader + payload.size() + 8);
    all.insert(all.end(), kMagic, kMagic + sizeof kMagic);
    Put(all, id.version);
    Put(all, HashMix(BuildIdentity(), id.key));
    // The width is spelled out because the reader takes exactly eight bytes here.
    Put<uint64_t>(all, payload.size());
    all.insert(all.end(), payload.begin(), payload.end());
    Put(all, HashBytes(all.data(), all.size()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Written aside and renamed in, so a reader never sees half a file (two games starting at
    // once each write their own).
    const fs::path aside = dir / (id.name + ".tmp" + std::to_string(std::random_device{}()));
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(all.data()), static_cast<std::streamsize>(all.size()));
        if (!out) {
            out.close();
            fs::remove(aside, ec);
            WarnNotWritten(dir / id.name);
            return false;
        }
    }
    // Same folder, so the rename stays within one file system and replaces an older file in one
    // step.
    fs::rename(aside, dir / id.name, ec);
    if (ec) {
        fs::remove(aside, ec);
        WarnNotWritten(dir / id.name);
        return false;
    }
    return true;
}

}  // namespace ll
