#pragma once
// The player's capsule: an upright capsule moved by sweep-and-slide, so it stops at walls and
// slides along them, rests on floors and can shrink to crouch. It is a collider in its own right
// (trigger volumes see it) and is never pushed by the simulation. It is the player's capsule
// collider: Get<CapsuleCollider>() on the player finds it.
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"

namespace ll {

struct CollisionFlags {
    bool below = false;  // stood on something during the move
    bool sides = false;
    bool above = false;
};

class CharacterController : public CapsuleCollider {
public:
    // Feet at the object's origin; center is the capsule's middle, local to the object.
    CharacterController(float r = 0.3f, float h = 1.8f) : CapsuleCollider(r, h) { center = Vec3(0, h * 0.5f, 0); }

    float skinWidth = 0.02f;     // kept between the capsule and what it touches
    float slopeLimit = 50.0f;    // degrees; steeper surfaces count as walls
    float stepOffset = 0.3f;     // ledges up to this high are stepped onto while walking
    LayerMask collisionMask = kAllLayers;

    ColliderShape Shape() const override { return ColliderShape::Character; }
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override {}

    // Moves by motion (world units), sliding along what it meets. Works before the physics world
    // exists too (then nothing blocks it).
    CollisionFlags Move(Vec3 motion);
    bool IsGrounded() const { return grounded_; }
    // True if a capsule of this height (same radius, feet where they are now) would touch nothing solid.
    bool CanResizeTo(float newHeight) const;
    // Changes height keeping the feet in place (the center follows).
    void SetHeight(float newHeight);
    Vec3 FeetPosition() const;

private:
    bool grounded_ = false;
};

}  // namespace ll
