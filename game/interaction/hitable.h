#pragma once
// A loose thing that clatters when it lands or is knocked: on a physics contact faster than
// 0.1 m/s it plays one of the hub's footstep clips. Static ones (a shelf that never moves) stay
// silent. The contact comes from its rigid body's first-touch report.
#include "engine/core/component.h"

namespace ll {

class AudioSource;
class Collider;
class Rigidbody;
class Zudevede;

// The layer loose things are put on, so rays and masks can single them out.
inline constexpr int kHitableLayer = 9;

class Hitable : public Component {
public:
    ll::Zudevede* Zudevede = nullptr;
    AudioSource* Source = nullptr;
    bool IsHit = false;
    bool Static = false;

    void Hit() { IsHit = true; }

    void Start() override;
    void OnDestroy() override;
    // A physics contact with another solid at this relative speed (m/s).
    void OnCollisionEnter(Collider& other, float relativeSpeed);

private:
    Rigidbody* body_ = nullptr;
};

}  // namespace ll
