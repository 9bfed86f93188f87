/*
 * Forwards each query to the current physics world and gives a harmless answer when there is none.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace ll {

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) {
    // Cleared first, so a miss never leaves an earlier hit behind.
    hit = RaycastHit{};
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(ray, maxDistance, mask, hit);
}

bool Physics::CheckCapsule(Vec3 bottom, Vec3 top, float radius, LayerMask mask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The null means no collider is left out of the test.
    return w && w->CheckCapsule(bottom, top, radius, mask, nullptr);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    // The setting lives in the world, so without one it is lost.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->queriesHitTriggers = hit;
}

Vec3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity : Vec3(0, -9.81f, 0);
}

}  // namespace ll
