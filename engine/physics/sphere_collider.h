#pragma once
#include "engine/physics/collider.h"

namespace ll {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float r, bool trigger = false) : radius(r) { isTrigger = trigger; }
    float radius = 0.5f;  // scaled by the largest axis of the object's scale

    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

}  // namespace ll
