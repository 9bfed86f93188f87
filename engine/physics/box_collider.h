#pragma once
#include "engine/physics/collider.h"

namespace ll {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 s, bool trigger = false) : size(s) { isTrigger = trigger; }
    Vec3 size{1, 1, 1};  // full extents, local (the object's scale applies on top)

    ColliderShape Shape() const override { return ColliderShape::Box; }
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

}  // namespace ll
