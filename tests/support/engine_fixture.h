#pragma once
// A headless engine with a fixed 1/60 s frame and an empty scene, for tests that build a small
// real scene and step it frame by frame.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace ll::test {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    EngineTest() : engine_(EngineOptions{{}, kStep}) {
        SceneRegistry::Get().RegisterNamed("test-empty", [](Scene&) {});
        engine_.scenes.Load("test-empty");
        engine_.Frame(kStep);  // the scene is live from here on
    }

    Scene& scene() { return *engine_.scenes.Active(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Frame(kStep);
    }
    void StepSeconds(double seconds) { engine_.Advance(seconds, kStep); }

    Engine engine_;
};

}  // namespace ll::test
