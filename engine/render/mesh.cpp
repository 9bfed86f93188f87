#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace ll {

void MeshData::FitRadius() {
    float r2 = 0;
    for (const MeshVertex& v : vertices) r2 = std::max(r2, glm::dot(v.position, v.position));
    boundingRadius = std::sqrt(r2);
}

Mesh::Mesh(MeshData data, uint32_t id) : data_(std::move(data)), id_(id) {
    if (data_.vertices.empty()) return;
    min_ = max_ = data_.vertices[0].position;
    for (const MeshVertex& v : data_.vertices) {
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
    if (data_.boundingRadius <= 0) data_.FitRadius();
}

MeshHandle MakeMesh(MeshData data) {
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

MeshHandle MeshCache::Get(const std::string& key, const std::function<MeshData()>& build) {
    CacheStore& s = Store();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (auto it = s.meshes.find(key); it != s.meshes.end()) return it->second;
    }
    MeshHandle mesh = MakeMesh(build());
    std::lock_guard<std::mutex> guard(s.lock);
    return s.meshes.emplace(key, std::move(mesh)).first->second;
}

size_t MeshCache::Size() {
    std::lock_guard<std::mutex> guard(Store().lock);
    return Store().meshes.size();
}

}  // namespace ll
