#include "game/chapters/pursuer_returns.h"

#include <algorithm>

namespace ll {

void PursuerReturns::Start() {
    phase_ = Phase::Quiet;
    left_ = std::clamp(draw_ ? draw_() : kQuietMin, kQuietMin, kQuietMax);
}

PursuerReturns::Event PursuerReturns::Advance(float dt, bool dead, bool finished) {
    if (phase_ != Phase::Quiet && phase_ != Phase::Present) return Event::None;
    left_ -= std::max(0.0f, dt);
    if (left_ > 0) return Event::None;
    // At each turn: caught or done, and nothing more comes; the one who is there stays for the
    // chapter to deal with.
    if (dead || finished) {
        phase_ = Phase::Over;
        return Event::None;
    }
    // The part of the frame past the turn counts toward the next spell, so the cycle keeps time.
    const float over = left_;
    if (phase_ == Phase::Quiet) {
        phase_ = Phase::Present;
        left_ = kStay + over;
        return Event::Arrives;
    }
    Start();
    left_ += over;
    return Event::Leaves;
}

}  // namespace ll
