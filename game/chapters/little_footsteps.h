#pragma once
// Footsteps that nobody makes: an animation's events call FootSteps() to play one of the hub's
// footstep clips from this object.
#include "engine/core/component.h"

namespace ll {

class AudioSource;
class Zudevede;

class LittleFootsteps : public Component {
public:
    AudioSource* audioSource = nullptr;
    ll::Zudevede* Zudevede = nullptr;

    void Start() override;
    void FootSteps();
};

}  // namespace ll
