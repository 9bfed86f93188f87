#include "engine/core/clock.h"

namespace ll {

void Clock::BeginFrame(float measuredRealDelta) {
    float real = fixedDelta_ > 0 ? fixedDelta_ : measuredRealDelta;
    if (real < 0) real = 0;
    if (real > 0.25f) real = 0.25f;  // a stall (debugger, loading) must not become one giant step
    realDeltaTime_ = real;
    deltaTime_ = real * timeScale_;
    realClock_ += real;
    gameClock_ += deltaTime_;
    ++frame_;
}

}  // namespace ll
