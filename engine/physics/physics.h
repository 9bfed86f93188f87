#pragma once
// Queries the game asks of the physics world of the running scene. Without a world every query
// misses.
#include "engine/core/math.h"
#include "engine/physics/layers.h"

namespace ll {

class Collider;
class Object;

struct RaycastHit {
    Collider* collider = nullptr;
    Object* object = nullptr;  // the collider's object
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

class Physics {
public:
    // The first solid collider on a layer of mask along the ray, within maxDistance.
    // Trigger volumes are passed through unless QueriesHitTriggers is set.
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
        return Raycast(ray, maxDistance, kDefaultRaycastLayers, hit);
    }
    // True if an upright capsule between the two sphere centres touches a solid collider of mask.
    static bool CheckCapsule(Vec3 bottom, Vec3 top, float radius, LayerMask mask = kDefaultRaycastLayers);

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static Vec3 Gravity();
};

}  // namespace ll
