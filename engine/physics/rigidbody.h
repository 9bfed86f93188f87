#pragma once
// Makes the colliders of its object move: kinematic bodies (doors, drawers) follow the object's
// transform and push dynamic ones; dynamic bodies fall, tumble and write their pose back.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class Collider;

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    explicit Rigidbody(bool kinematic, float m = 1.0f) : isKinematic(kinematic), mass(m) {}

    bool isKinematic = false;
    float mass = 1.0f;
    bool useGravity = true;
    float drag = 0.05f;
    float angularDrag = 0.05f;
    // Called once when the body's collider starts touching another solid one, with the speed at
    // which they met (a crate knocked over clatters; one resting on a shelf does not).
    std::function<void(Collider& other, float relativeSpeed)> onCollisionEnter;

    Vec3 Velocity() const;
    void SetVelocity(Vec3 v);
    void AddImpulse(Vec3 impulse);
    // Sleeping dynamic bodies cost nothing until something touches them.
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ll
