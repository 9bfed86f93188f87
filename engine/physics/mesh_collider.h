#pragma once
#include "engine/physics/collider.h"

namespace ll {

// A triangle mesh in the object's local space (static or kinematic use; never a dynamic body).
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> v, std::vector<int> i) : vertices(std::move(v)), indices(std::move(i)) {}
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle

    ColliderShape Shape() const override { return ColliderShape::Mesh; }
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    // Drops triangles that name a vertex out of range (logged); true if the mesh was already sound.
    bool Validate();
};

}  // namespace ll
