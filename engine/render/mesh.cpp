/*
 * Freezes built vertex and index data into shared, read-only meshes and hands the same one out
 * again for the same key. A lookup tries the memory store first, then a cache file, and calls the
 * builder last; data from the file or the builder passes through MakeMesh for its id before it is
 * stored. Pack and Unpack mirror each other field by field, so a change to one needs the same
 * change in the other.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/build_cache.h"

namespace ll {

void MeshData::FitRadius() {
    float r2 = 0;
    // Squared lengths are compared, so one square root is enough: a farthest vertex at (3, 0, 4)
    // gives 25, then 5.
    for (const MeshVertex& v : vertices) r2 = std::max(r2, glm::dot(v.position, v.position));
    boundingRadius = std::sqrt(r2);
}

Mesh::Mesh(MeshData data, uint32_t id) : data_(std::move(data)), id_(id) {
    if (data_.vertices.empty()) return;
    // The box starts at the first vertex, not at zero, so a mesh lying wholly off the origin does
    // not get the origin in its bounds.
    min_ = max_ = data_.vertices[0].position;
    for (const MeshVertex& v : data_.vertices) {
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
    if (data_.boundingRadius <= 0) data_.FitRadius();
}

MeshHandle MakeMesh(MeshData data) {
    // Atomic, so threads that build at the same time draw different ids; the first is 1.
    static std::atomic<uint32_t> next{1};
    return std::make_shared<const Mesh>(std::move(data), next++);
}

namespace {
struct CacheStore {
    std::mutex lock;
    std::unordered_map<std::string, MeshHandle> meshes;
};
CacheStore& Store() {
    static CacheStore store;
    return store;
}
}  // namespace

namespace {

// Meshes that take longer than this to build are kept on disk for the next start; quicker ones
// are built again (a file read costs about as much).
constexpr double kWorthKeepingMs = 1.0;
constexpr uint32_t kMeshFileVersion = 1;

// The name is made from a hash, which two keys may share; that is why Pack writes the whole key
// and Unpack compares it.
CacheFileId MeshFileId(const std::string& key) {
    const uint64_t h = HashBytes(key.data(), key.size(), 0x3e5fu);
    char name[40];
    std::snprintf(name, sizeof name, "mesh-%016llx.bin", static_cast<unsigned long long>(h));
    return {name, kMeshFileVersion, h};
}

template <typename T>
void Put(std::vector<uint8_t>& out, const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

std::vector<uint8_t> Pack(const std::string& key, const MeshData& m) {
    std::vector<uint8_t> out;
    out.reserve(64 + key.size() + m.vertices.size() * sizeof(MeshVertex) + m.indices.size() * 4);
    Put<uint64_t>(out, key.size());
    out.insert(out.end(), key.begin(), key.end());
    Put<uint64_t>(out, m.vertices.size());
    Put<uint64_t>(out, m.indices.size());
    Put(out, m.boundingRadius);
    Put(out, m.uvWrap);
    Put<uint8_t>(out, m.closed ? 1 : 0);
    const auto* v = reinterpret_cast<const uint8_t*>(m.vertices.data());
    out.insert(out.end(), v, v + m.vertices.size() * sizeof(MeshVertex));
    const auto* i = reinterpret_cast<const uint8_t*>(m.indices.data());
    out.insert(out.end(), i, i + m.indices.size() * sizeof(uint32_t));
    return out;
}

// The mesh in a cache file's payload, checked through: the key it was made for, the counts
// against the length, every index inside the vertices.
std::optional<MeshData> Unpack(const std::string& key, const std::vector<uint8_t>& in) {
    size_t at = 0;
    auto take = [&](void* out, size_t n) {
        if (in.size() - at < n) return false;
        std::memcpy(out, in.data() + at, n);
        at += n;
        return true;
    };
    uint64_t keySize = 0, vertexCount = 0, indexCount = 0;
    if (!take(&keySize, 8) || keySize != key.size() || in.size() - at < keySize) return std::nullopt;
    if (std::memcmp(in.data() + at, key.data(), key.size()) != 0) return std::nullopt;
    at += keySize;
    MeshData m;
    uint8_t closed = 0;
    if (!take(&vertexCount, 8) || !take(&indexCount, 8) || !take(&m.boundingRadius, sizeof m.boundingRadius) ||
        !take(&m.uvWrap, sizeof m.uvWrap) || !take(&closed, 1))
        return std::nullopt;
    // The counts are bounded by division first, so the products in the last test cannot overflow.
    // That test wants an exact fit: 3 vertices of 32 bytes and 3 indices need 108 bytes left, no
    // more and no fewer.
    if (indexCount % 3 != 0 || vertexCount > in.size() / sizeof(MeshVertex) || indexCount > in.size() / 4 ||
        in.size() - at != vertexCount * sizeof(MeshVertex) + indexCount * 4)
        return std::nullopt;
    m.closed = closed != 0;
    m.vertices.resize(vertexCount);
    m.indices.resize(indexCount);
    take(m.vertices.data(), vertexCount * sizeof(MeshVertex));
    take(m.indices.data(), indexCount * 4);
    for (uint32_t i : m.indices)
        if (i >= vertexCount) return std::nullopt;
    return m;
}

MeshData BuildOrRead(const std::string& key, const std::function<MeshData()>& build) {
    const CacheFileId id = MeshFileId(key);
    if (const auto payload = ReadCacheFile(id)) {
        if (std::optional<MeshData> m = Unpack(key, *payload)) return std::move(*m);
        Log::Info("The cached mesh " + key + " (" + id.name + ") does not hold a good mesh; it is built again");
    }
    const auto started = std::chrono::steady_clock::now();
    MeshData data = build();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Only the builder's own time counts. A mesh whose file failed Unpack is written again here if
    // the rebuild was slow enough.
    if (ms >= kWorthKeepingMs) WriteCacheFile(id, Pack(key, data));
    return data;
}

}  // namespace

MeshHandle MeshCache::Get(const std::string& key, const std::function<MeshData()>& build) {
    CacheStore& s = Store();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (auto it = s.meshes.find(key); it != s.meshes.end()) return it->second;
    }
    // Built without the lock, so that a slow mesh does not hold up other keys and a builder may
    // itself call Get.
    MeshHandle mesh = MakeMesh(BuildOrRead(key, build));
    std::lock_guard<std::mutex> guard(s.lock);
    // If another thread stored the key meanwhile, emplace keeps the earlier mesh and both callers
    // get that one.
    return s.meshes.emplace(key, std::move(mesh)).first->second;
}

// A key asked for after this gets a new Mesh with a new id, even while handles to the former one
// live on.
void MeshCache::Clear() {
    std::lock_guard<std::mutex> guard(Store().lock);
    Store().meshes.clear();
}

size_t MeshCache::Size() {
    std::lock_guard<std::mutex> guard(Store().lock);
    return Store().meshes.size();
}

}  // namespace ll
