#pragma once
// Footsteps that nobody makes: an animation's events call FootSteps() to play one of the hub's
// footstep clips from this object. An animator or animation on the same object with no event
// handler of its own gets one that steps on every event named "FootSteps".
#include "engine/core/component.h"

namespace ll {

class Animation;
class Animator;
class AudioSource;
class Zudevede;

class LittleFootsteps : public Component {
public:
    AudioSource* audioSource = nullptr;
    ll::Zudevede* Zudevede = nullptr;

    void Start() override;
    void OnDestroy() override;
    void FootSteps();

private:
    Animator* hookedAnimator_ = nullptr;
    Animation* hookedAnimation_ = nullptr;
};

}  // namespace ll
