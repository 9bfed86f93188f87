/*
 * Checks the coroutine scheduler that components use to wait for frames, game time, real time,
 * conditions or other routines. StartRoutine runs a body up to its first wait, and Step then
 * resumes whichever waits have ended. The tests watch progress through the events list and use
 * Routines().Count() to see that finished, stopped, failed or ownerless routines leave nothing
 * behind.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

// Records when its routines pass their waits.
struct Recorder : Component {
    std::vector<std::string> events;
    uint64_t Frame() const { return Time().FrameCount(); }

    Routine GameWait(double s) {
        co_await WaitGame(s);
        events.push_back("game");
    }
    Routine RealWait(double s) {
        co_await WaitReal(s);
        events.push_back("real");
    }
    // Awaited by Parent, so its two events show where control passes between the two bodies.
    Routine Child() {
        events.push_back("child-start");
        co_await NextFrame();
        events.push_back("child-end");
    }
    Routine Parent() {
        events.push_back("parent-start");
        co_await Child();
        events.push_back("parent-end");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            events.push_back("tick");
        }
    }
};

class RoutineTest : public test::EngineTest {
protected:
    Recorder& MakeRecorder() {
        Object& o = scene().Create("recorder");
        Recorder& r = o.AddComponent<Recorder>();
        // One frame lets the component wake and start before a test begins routines on it. It also
        // uses up a frame, so counting starts afterwards.
        Step();
        return r;
    }
    // Frames until the recorder has at least n events (or the limit).
    int FramesUntil(Recorder& r, size_t n, int limit = 2000) {
        // Counts from 1, so the result is the number of steps taken, not an index. Events already
        // present count towards n.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (r.events.size() >= n) return i;
        }
        return -1;
    }
};

struct ScaleCase {
    float scale;
    // The frame lasts 1/60 s, so at scale 0.2 a game second takes 60 / 0.2 = 300 frames; at scale
    // 0 game time stands still and the wait does not end.
    int gameFrames;  // frames for WaitGame(1) to end; -1: not within the limit
    int realFrames;  // frames for WaitReal(1)
};

class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, GameWaitsFollowTheScaleRealWaitsDoNot) {
    const ScaleCase c = GetParam();
    Recorder& r = MakeRecorder();
    Time().SetTimeScale(c.scale);
    r.StartRoutine(r.GameWait(1.0));
    // The limit of 400 lies above the slowest finishing case, 300 frames, so -1 means stuck and
    // not merely slow.
    EXPECT_EQ(FramesUntil(r, 1, 400), c.gameFrames);

    // A second recorder starts with an empty list, so the count cannot be met by the first one's
    // event.
    Recorder& r2 = MakeRecorder();
    r2.StartRoutine(r2.RealWait(1.0));
    EXPECT_EQ(FramesUntil(r2, 1, 400), c.realFrames);
    Time().SetTimeScale(1);
}

// Test names may not hold a decimal point, so the scale is multiplied by ten: 0.2 becomes
// "scale2".
INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 60, 60}, ScaleCase{0.2f, 300, 60}, ScaleCase{0.0f, -1, 60}),
                         [](const auto& info) { return "scale" + std::to_string(int(info.param.scale * 10)); });

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndAwaitedChildContinuesParentSameFrame) {
    Recorder& r = MakeRecorder();
    r.StartRoutine(r.Parent());
    // Both starts are logged before any Step, because awaiting a child runs it at once up to its
    // own wait.
    EXPECT_EQ(r.events, (std::vector<std::string>{"parent-start", "child-start"}));
    Step();
    // The parent goes on in the frame its child ends; a frame lost per nesting level would show
    // here as a missing "parent-end".
    EXPECT_EQ(r.events, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingByHandleEndsTheWholeChain) {
    Recorder& r = MakeRecorder();
    RoutineHandle h = r.StartRoutine(r.Parent());
    EXPECT_TRUE(r.IsRunning(h));
    r.StopRoutine(h);
    // StopRoutine also clears the handle passed to it, so it now tests false.
    EXPECT_FALSE(h);
    Step(3);
    // The handle names the parent, yet the child it was waiting on is stopped too: "child-end"
    // does not appear.
    EXPECT_EQ(r.events, (std::vector<std::string>{"parent-start", "child-start"}));
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

struct DeathCase {
    const char* name;
    bool destroy;  // else deactivate
};

class RoutineDeathTest : public RoutineTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(RoutineDeathTest, EndsWithItsOwner) {
    Recorder& r = MakeRecorder();
    r.StartRoutine(r.Forever());
    Step(2);
    // Starting runs only to the first wait, so two steps give two ticks.
    ASSERT_EQ(r.events.size(), 2u);
    if (GetParam().destroy)
        scene().Destroy(r.Obj());
    else
        r.Obj().SetActive(false);
    Step(3);
    EXPECT_LE(r.events.size(), 3u);  // the frame of a deferred destroy may still tick once
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Owners, RoutineDeathTest,
                         ::testing::Values(DeathCase{"destroyed", true}, DeathCase{"deactivated", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, TenThousandWaitsOfOneSixtiethEndTogether) {
    Recorder& r = MakeRecorder();
    // 1/60 * 30 is half a second. Adding up thirty frame times can round to just under that, so
    // the test demands frame 30 exactly, neither 29 nor 31, for the whole crowd.
    for (int i = 0; i < 10000; ++i) r.StartRoutine(r.GameWait(1.0 / 60.0 * 30));
    Step(29);
    EXPECT_EQ(r.events.size(), 0u);
    Step();
    EXPECT_EQ(r.events.size(), 10000u);
}

TEST_F(RoutineTest, WaitUntilAndWaitForHandle) {
    struct Waiter : Component {
        bool flag = false;
        bool passed = false;
        bool sawOtherEnd = false;
        Routine Watch() {
            co_await WaitUntil([this] { return flag; });
            passed = true;
        }
        Routine Short() { co_await WaitGame(0.1); }
        // The handle is taken by value, so the coroutine keeps its own copy while suspended.
        Routine AwaitOther(RoutineHandle h) {
            co_await WaitFor(h);
            sawOtherEnd = true;
        }
    };
    Waiter& w = scene().Create("w").AddComponent<Waiter>();
    Step();
    w.StartRoutine(w.Watch());
    RoutineHandle shortOne = w.StartRoutine(w.Short());
    w.StartRoutine(w.AwaitOther(shortOne));
    // Short waits 0.1 s, which is 6 frames. After 3 + 1 frames it is still running; the 6 further
    // ones bring the total to 10, well past its end.
    Step(3);
    EXPECT_FALSE(w.passed);
    w.flag = true;
    Step();
    EXPECT_TRUE(w.passed);
    EXPECT_FALSE(w.sawOtherEnd);
    Step(6);
    EXPECT_TRUE(w.sawOtherEnd);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    struct Thrower : Component {
        Routine Boom() {
            // Waiting first makes the exception come out during a later Step, not inside
            // StartRoutine, so it is the scheduler that has to catch it.
            co_await NextFrame();
            throw std::runtime_error("boom");
        }
    };
    LogCapture log;
    Thrower& t = scene().Create("t").AddComponent<Thrower>();
    Step();
    t.StartRoutine(t.Boom());
    Step(2);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    Recorder& r = MakeRecorder();
    r.Obj().SetActive(false);
    // The refusal shows as an empty handle plus one warning.
    EXPECT_FALSE(r.StartRoutine(r.Forever()));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace ll
