#pragma once
// When the suited pursuer of the office comes back while the player cleans: a quiet spell of a
// random 30-40 s, then he is there for 20 s, then quiet again, over and over. A catch or the end of
// the cleaning ends the cycle at its next turn; Stop() ends it at once. It counts game time (the
// chapter feeds it the scaled frame time), so a conversation or the pause menu holds it too.
#include <functional>

namespace ll {

class PursuerReturns {
public:
    static constexpr float kQuietMin = 30;
    static constexpr float kQuietMax = 40;
    static constexpr float kStay = 20;

    enum class Phase { Idle, Quiet, Present, Over };
    enum class Event { None, Arrives, Leaves };

    // Draws the length of each quiet spell, in seconds (the chapter draws from the game's random
    // numbers between kQuietMin and kQuietMax; a test can hand fixed lengths).
    using DrawQuiet = std::function<float()>;

    explicit PursuerReturns(DrawQuiet draw) : draw_(std::move(draw)) {}

    // The first quiet spell begins now.
    void Start();
    // Ends the cycle where it is: no further arrival or departure.
    void Stop() { phase_ = Phase::Over; }
    // Advances by dt seconds. dead: the player has been caught; finished: the cleaning is done.
    // Answers what happened at a turn reached in this step (at most one turn a step).
    Event Advance(float dt, bool dead, bool finished);

    Phase CurrentPhase() const { return phase_; }
    bool Present() const { return phase_ == Phase::Present; }
    float Left() const { return left_; }  // seconds to the next turn

private:
    DrawQuiet draw_;
    Phase phase_ = Phase::Idle;
    float left_ = 0;
};

}  // namespace ll
