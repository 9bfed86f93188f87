/*
 * Sorts colliders into level parts and movers, and ties each one's body to the current physics
 * world: enabling adds it, disabling removes it and frees the record. Without a world neither call
 * reaches one.
 */
#include "engine/physics/collider.h"

#include "engine/core/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace ll {

// Defined here because body_ needs the full ColliderBody type, which the header only declares.
Collider::Collider() = default;
Collider::~Collider() = default;

Rigidbody* Collider::AttachedRigidbody() const {
    // Enabled is enough: the navigation mesh asks before anything in the scene has woken.
    Rigidbody* rb = Obj().Get<Rigidbody>();
    return (rb && rb->Enabled()) ? rb : nullptr;
}

// A disabled rigid body does not count, so its collider becomes part of the level.
bool Collider::IsStatic() const { return !isTrigger && !AttachedRigidbody() && Shape() != ColliderShape::Character; }

bool Collider::IsMover() const { return AttachedRigidbody() != nullptr || Shape() == ColliderShape::Character; }

Vec3 Collider::WorldScale() const {
    const Mat4& m = Obj().LocalToWorld();
    // Lengths are never negative, so a mirrored scale loses its sign.
    return Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
}

void Collider::WorldBounds(Vec3& min, Vec3& max) const {
    if (body_ && body_->object) {
        btVector3 a, b;
        body_->shape->getAabb(body_->object->getWorldTransform(), a, b);
        min = FromBt(a);
        max = FromBt(b);
        return;
    }
    // Without a body the bounds shrink to a single point at the shape's center.
    min = max = Obj().TransformPoint(center);
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && body_) {
        w->Remove(*this);
        w->Add(*this);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*this);
    body_.reset();
}

}  // namespace ll
