#pragma once
// Frame time: the scaled game clock (stops while the time scale is 0) and the real clock.
#include <cstdint>

namespace ll {

class Clock {
public:
    static constexpr float kFixedStep = 0.02f;  // physics step

    // Scaled frame time: 0 while the time scale is 0.
    float DeltaTime() const { return deltaTime_; }
    // Unscaled frame time.
    float UnscaledDeltaTime() const { return realDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Seconds of game time and of real time since the engine started (double: no drift over hours).
    double GameClock() const { return gameClock_; }
    double RealClock() const { return realClock_; }
    uint64_t FrameCount() const { return frame_; }

    // A fixed frame length makes runs repeatable; 0 uses the measured frame time.
    void SetFixedDelta(float seconds) { fixedDelta_ = seconds; }
    float FixedDelta() const { return fixedDelta_; }

    // Called by the engine once per frame, before anything else runs.
    void BeginFrame(float measuredRealDelta);

private:
    float deltaTime_ = 0;
    float realDeltaTime_ = 0;
    float timeScale_ = 1;
    float fixedDelta_ = 0;
    double gameClock_ = 0;
    double realClock_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace ll
