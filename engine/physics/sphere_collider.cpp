#include "engine/physics/sphere_collider.h"

#include "engine/core/object.h"

namespace ll {

// A sphere stands in the navigation mesh as the box around it: furniture-sized blockers.
void SphereCollider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const Vec3 s = WorldScale();
    const float r = radius * std::max(s.x, std::max(s.y, s.z));
    const Vec3 c = Obj().TransformPoint(center);
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) vertices.push_back(c + Vec3(i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r));
    static const int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                      {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (auto& f : kFaces)
        for (int k : f) indices.push_back(base + k);
}

}  // namespace ll
