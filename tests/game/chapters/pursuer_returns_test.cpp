// The office pursuer's returns: quiet spells of 30-40 s, stays of 20 s, and nothing more once
// the player is caught or the cleaning is done.
#include "game/chapters/pursuer_returns.h"

#include <gtest/gtest.h>

#include <vector>

namespace ll {
namespace {

using Event = PursuerReturns::Event;

// Steps the cycle on a 1/60 s frame and writes down when each arrival and departure came.
struct Turns {
    std::vector<double> arrivals, departures;
};
Turns Play(PursuerReturns& returns, double seconds, double finishAt = 1e9, double caughtAt = 1e9) {
    Turns run;
    constexpr float kStep = 1.0f / 60.0f;
    double t = 0;
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
        t += kStep;
        const Event e = returns.Advance(kStep, t >= caughtAt, t >= finishAt);
        if (e == Event::Arrives) run.arrivals.push_back(t);
        if (e == Event::Leaves) run.departures.push_back(t);
    }
    return run;
}

TEST(PursuerReturns, QuietSpellsAndStaysAlternateWithTheDrawnLengths) {
    std::vector<float> draws{30, 40, 35.5f};
    size_t next = 0;
    PursuerReturns returns([&] { return draws[next++ % draws.size()]; });
    returns.Start();
    const Turns run = Play(returns, 30 + 20 + 40 + 20 + 35.5 + 5);
    // Arrive after each quiet spell, leave 20 s later.
    ASSERT_EQ(run.arrivals.size(), 3u);
    ASSERT_EQ(run.departures.size(), 2u);
    const double expectArrive[] = {30, 90, 145.5}, expectLeave[] = {50, 110};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(run.arrivals[i], expectArrive[i], 0.05) << i;
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(run.departures[i], expectLeave[i], 0.05) << i;
    EXPECT_TRUE(returns.Present());
}

TEST(PursuerReturns, DrawsOutsideThirtyToFortyAreHeldToThem) {
    for (float draw : {0.0f, -5.0f, 100.0f}) {
        PursuerReturns returns([&] { return draw; });
        returns.Start();
        EXPECT_GE(returns.Left(), PursuerReturns::kQuietMin);
        EXPECT_LE(returns.Left(), PursuerReturns::kQuietMax);
    }
}

struct EndCase {
    const char* name;
    double finishAt, caughtAt;
    size_t arrivals, departures;
};

class PursuerReturnsEnd : public ::testing::TestWithParam<EndCase> {};

// Done or caught, the cycle ends at its next turn and never comes back, in either phase.
TEST_P(PursuerReturnsEnd, NoReturnAfterTheEnd) {
    const EndCase c = GetParam();
    PursuerReturns returns([] { return 30.0f; });
    returns.Start();
    const Turns run = Play(returns, 400, c.finishAt, c.caughtAt);
    EXPECT_EQ(run.arrivals.size(), c.arrivals);
    EXPECT_EQ(run.departures.size(), c.departures);
    EXPECT_EQ(returns.CurrentPhase(), PursuerReturns::Phase::Over);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PursuerReturnsEnd,
    ::testing::Values(EndCase{"FinishedInTheFirstQuiet", 10, 1e9, 0, 0},
                      EndCase{"FinishedDuringAStay", 40, 1e9, 1, 0},
                      EndCase{"FinishedInTheSecondQuiet", 60, 1e9, 1, 1},
                      EndCase{"CaughtDuringAStay", 1e9, 45, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PursuerReturns, StopEndsItAtOnceAndANotStartedCycleDoesNothing) {
    PursuerReturns idle([] { return 30.0f; });
    EXPECT_TRUE(Play(idle, 200).arrivals.empty());

    PursuerReturns returns([] { return 30.0f; });
    returns.Start();
    Play(returns, 35);
    ASSERT_TRUE(returns.Present());
    returns.Stop();
    const Turns after = Play(returns, 200);
    EXPECT_TRUE(after.arrivals.empty());
    EXPECT_TRUE(after.departures.empty());
}

}  // namespace
}  // namespace ll
