#pragma once
// The turn shared by the figures that face the player: about the vertical axis only, eased by a
// factor of the frame time.
#include "engine/core/math.h"

namespace ll {

class Object;

// Eases the object's rotation towards looking along (target - object) flattened to the ground;
// factor is clamped to 0..1. Does nothing when the two stand at the same spot.
void TurnTowardsFlat(Object& object, Vec3 target, float factor);

}  // namespace ll
