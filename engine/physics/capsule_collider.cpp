/*
 * Stands in for the capsule with a twelve-triangle box in world space, appended after whatever the
 * lists already hold.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/core/object.h"

namespace ll {

// Coarse: the upright box around the capsule.
void CapsuleCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    // A height below two radii counts as a sphere: height 1 with radius 0.8 gives 0.8, not 0.5.
    const float hh = std::max(height * 0.5f, radius);
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i)
        vertices.push_back(Obj().TransformPoint(center + Vec3(i & 1 ? radius : -radius, i & 2 ? hh : -hh,
                                                              i & 4 ? radius : -radius)));
    // Indices follow the corner bits above (x, y, z), wound counter-clockwise from outside.
    static const int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                      {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (auto& f : kFaces)
        for (int k : f) indices.push_back(base + k);
}

}  // namespace ll
