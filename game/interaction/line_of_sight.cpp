/*
 * Decides visibility from a single point, the target's position: first the view bounds, then one
 * ray from the camera.
 */
#include "game/interaction/line_of_sight.h"

#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace ll {

bool SeenFrom(const Camera& camera, const Object& target, uint32_t occlusionMask) {
    const Vec3 at = target.Position();
    const Vec3 view = camera.WorldToViewportPoint(at);
    if (view.z <= 0 || view.x < 0 || view.x > 1 || view.y < 0 || view.y > 1) return false;
    const Vec3 from = camera.Obj().Position();
    const Vec3 toTarget = at - from;
    const float distance = glm::length(toTarget);
    // Also keeps the division below from dividing by zero.
    if (distance < 1e-5f) return true;
    RaycastHit hit;
    // The ray ends at the target's position, so things behind it cannot hide it.
    if (!Physics::Raycast(Ray{from, toTarget / distance}, distance, occlusionMask, hit)) return true;
    return hit.object && (hit.object == &target || hit.object->IsChildOf(target));
}

}  // namespace ll
