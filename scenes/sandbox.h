#pragma once
// The sandbox: the walkable demo rooms with a flickering lamp and a turning crate, for tests and demos.
#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace ll {

void BuildSandbox(Scene& scene);

// Turns its object about the vertical axis.
class Spinner : public Component {
public:
    float degreesPerSecond = 45.0f;
    void Update() override;
};

// Makes the light on its object stutter like a failing tube.
class LampFlicker : public Component {
public:
    float baseIntensity = 1.5f;
    int flickers = 0;  // how many times it has stuttered (tests read it)
    void Start() override;

private:
    Routine Flicker();
};

}  // namespace ll
