/*
 * Passes velocity and impulse requests to the Bullet body behind the object's Collider. The body
 * is looked up on every call and no pointer to it is kept here. Without a collider or body, reads
 * report zero velocity and asleep, and writes do nothing.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace ll {

namespace {
btRigidBody* RigidOf(const Rigidbody& rb) {
    if (auto* c = rb.Obj().Get<Collider>())
        if (c->Body()) return c->Body()->rigid;
    return nullptr;
}
}  // namespace

Vec3 Rigidbody::Velocity() const {
    btRigidBody* r = RigidOf(*this);
    return r ? FromBt(r->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (btRigidBody* r = RigidOf(*this)) {
        // Bullet does not move a sleeping body, so it is woken before the velocity is set.
        r->activate(true);
        r->setLinearVelocity(ToBt(v));
    }
}

void Rigidbody::AddImpulse(Vec3 impulse) {
    if (btRigidBody* r = RigidOf(*this)) {
        r->activate(true);
        r->applyCentralImpulse(ToBt(impulse));
    }
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* r = RigidOf(*this);
    return !r || !r->isActive();
}

// The colliders of the object change kind (static <-> moving) with the body.
void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RebuildObject(Obj());
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RebuildObject(Obj());
}

}  // namespace ll
