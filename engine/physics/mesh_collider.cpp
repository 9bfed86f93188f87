/*
 * Holds the index checks of a triangle mesh and its export to world space. Validate repairs the
 * stored list, while AppendTriangles skips bad triangles by itself and so does not depend on
 * Validate having run.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace ll {

bool MeshCollider::Validate() {
    const int n = static_cast<int>(vertices.size());
    std::vector<int> kept;
    kept.reserve(indices.size());
    // One or two indices left over at the end are dropped as well: 7 good indices keep 6 and log
    // 1. The count is of indices, so one bad triangle logs 3.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= 0 && b >= 0 && c >= 0 && a < n && b < n && c < n) kept.insert(kept.end(), {a, b, c});
    }
    if (kept.size() == indices.size()) return true;
    Log::Warning("MeshCollider on " + Obj().Path() + ": dropped " + std::to_string((indices.size() - kept.size())) +
                 " bad indices");
    indices = std::move(kept);
    return false;
}

void MeshCollider::AppendTriangles(std::vector<Vec3>& outVertices, std::vector<int>& outIndices) const {
    const int base = static_cast<int>(outVertices.size());
    const int n = static_cast<int>(vertices.size());
    for (const Vec3& v : vertices) outVertices.push_back(Obj().TransformPoint(center + v));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // Shifted past the vertices already there: with 8 in the list, index 2 becomes 10.
        outIndices.insert(outIndices.end(), {base + a, base + b, base + c});
    }
}

}  // namespace ll
