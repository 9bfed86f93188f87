/*
 * Turns the box into twelve world-space triangles, appended to lists that other colliders may
 * already have filled.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/object.h"

namespace ll {

void BoxCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const int base = static_cast<int>(vertices.size());
    const Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the x, y and z side: corner 5 is +x, -y, +z. The face table
        // relies on this numbering.
        Vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.push_back(Obj().TransformPoint(center + corner));
    }
    // Faces wound counter-clockwise seen from outside.
    static const int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                      {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (auto& f : kFaces)
        for (int k : f) indices.push_back(base + k);
}

}  // namespace ll
