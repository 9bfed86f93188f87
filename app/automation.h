#pragma once
// Drives the player for scripts: turning the view toward an object, walking to it in a straight
// line through the scripted input source (so it moves exactly as a player's keys would).
#include "engine/core/engine.h"

namespace ll {

class Object;

class PlayerAutomation : public EngineSystem {
public:
    // Turns the view at once to look at the target's centre.
    void LookAt(Object& target);
    // Walks toward the target until within arrival distance (or the walk takes too long).
    void WalkTo(Object& target);
    void PollInput(InputActions& input) override;
    void OnSceneUnloading(Scene& scene) override { walking_ = nullptr; }

    float arrival = 0.9f;
    double giveUpAfter = 30;  // seconds of real time

private:
    Object* walking_ = nullptr;
    double walkStarted_ = 0;
};

}  // namespace ll
