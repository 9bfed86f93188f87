#pragma once
// Makes the light on its object stutter like a failing tube.
#include "engine/core/component.h"

namespace ll {

class LampFlicker : public Component {
public:
    float baseIntensity = 1.5f;
    int flickers = 0;  // how many times it has stuttered (tests read it)
    void Start() override;

private:
    Routine Flicker();
};

}  // namespace ll
