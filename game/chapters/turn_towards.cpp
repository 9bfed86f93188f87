/*
 * Turns an object part of the way towards a point by slerp, leaving height out of the direction.
 */
#include "game/chapters/turn_towards.h"

#include "engine/core/object.h"

namespace ll {

void TurnTowardsFlat(Object& object, Vec3 target, float factor) {
    const Vec3 at = object.Position();
    const Vec3 flat(target.x - at.x, 0, target.z - at.z);
    // This is a squared length: closer than 0.00001 units gives no direction.
    if (glm::dot(flat, flat) < 1e-10f) return;
    const Quat wanted = LookRotation(flat);
    object.SetRotation(glm::normalize(glm::slerp(object.Rotation(), wanted, glm::clamp(factor, 0.0f, 1.0f))));
}

}  // namespace ll
