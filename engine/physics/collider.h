#pragma once
// Base of every collider: solid or trigger, enabled with its component, on its object's layer.
// The shape follows the object's world transform (scale included); the physics world keeps a
// body for each enabled collider and moves it when the object moves.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

struct ColliderBody;  // the physics backend's record, private to engine/physics
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Character };

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // local offset of the shape from the object's origin

    virtual ColliderShape Shape() const = 0;
    // Static: part of the level (no rigid body, not a character); the navigation mesh is built from these.
    bool IsStatic() const;
    // Moves by itself (a rigid body or a character): checked against trigger volumes.
    bool IsMover() const;
    Rigidbody* AttachedRigidbody() const;

    // Appends the shape's surface in world space (for the navigation mesh); curved shapes are coarse.
    virtual void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;
    // World-space bounds of the shape.
    void WorldBounds(Vec3& min, Vec3& max) const;

    // Tells the world the collider changed (call after editing its size, center or isTrigger at run time).
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

    ColliderBody* Body() const { return body_.get(); }

protected:
    Collider();
    // World scale of the object (lengths of the basis columns).
    Vec3 WorldScale() const;

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    std::unique_ptr<ColliderBody> body_;
};

}  // namespace ll
