#pragma once
#include "engine/physics/collider.h"

namespace ll {

// An upright capsule (along the object's local Y).
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float r, float h, bool trigger = false) : radius(r), height(h) { isTrigger = trigger; }
    float radius = 0.5f;
    float height = 2.0f;  // end to end, at least 2 * radius

    ColliderShape Shape() const override { return ColliderShape::Capsule; }
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

}  // namespace ll
