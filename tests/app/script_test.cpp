/*
 * Follows a script from text to input: ParseScript turns the lines into steps sorted by time, or
 * into one error, and a ScriptRunner plays the steps while the engine's frames go by. The parser
 * tests need no engine. The runner tests register a runner that lives on the stack, so they take
 * it out of the engine again before the test returns.
 */
#include <gtest/gtest.h>

#include "app/script.h"
#include "app/script_runner.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

TEST(Script, ParsesEveryStepKind) {
    auto r = ParseScript(
        "# a comment\n"
        "\n"
        "at 1.5 press MouseLeft\n"
        "at 2 hold W 1.2\n"
        "at 3 axis \"Mouse X\" 0.5 0.2\n"
        "at 4 look-at Trash (3)\n"
        "at 5 walk-to \"Front Door\"\n"
        "at 6 click System/Pause/Background/_Pause/NewGame\n"
        "at 0.5 key Escape\n");
    ASSERT_TRUE(r.ok()) << r.error;
    // Nine lines give seven steps, as the comment and the blank line yield none. The Escape line
    // comes last in the text but is due first, so each other step sits one index later than its
    // place among the step lines.
    ASSERT_EQ(r.steps.size(), 7u);
    EXPECT_EQ(r.steps[0].kind, ScriptStep::Kind::Key);  // sorted by time
    EXPECT_EQ(r.steps[1].action, Action::MouseLeft);
    EXPECT_EQ(r.steps[2].duration, 1.2);
    EXPECT_EQ(r.steps[3].axis, AxisId::MouseX);
    EXPECT_FLOAT_EQ(r.steps[3].value, 0.5f);
    // An unquoted name runs to the end of the line, spaces and brackets included; a quoted one
    // loses its quotes.
    EXPECT_EQ(r.steps[4].target, "Trash (3)");
    EXPECT_EQ(r.steps[5].target, "Front Door");
    EXPECT_EQ(r.steps[6].target, "System/Pause/Background/_Pause/NewGame");
}

TEST(Script, AByteOrderMarkAtTheStartIsSkipped) {
    // The literal is split after the mark because a hex escape swallows every hex digit that
    // follows, and the "a" of "at" is one.
    const ScriptParseResult r = ParseScript("\xEF\xBB\xBF" "at 0.5 press W\nat 1 hold S 0.5\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.steps.size(), 2u);
    EXPECT_EQ(r.steps[0].action, Action::W);
}

TEST(Script, BadLinesAreRejectedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Blank lines count towards the number reported. The last two cases look like numbers but are
    // not usable values: nan is no time, and 1e39 is beyond a float's largest value, about 3.4e38.
    const Case cases[] = {
        {"at 1 press Jumpp", "line 1: unknown action 'Jumpp'"},
        {"at 1 press W\nat -1 press W", "line 2: bad time '-1'"},
        {"at 1 press W\n\nat x hold W 1", "line 3: bad time 'x'"},
        {"at 1 hold W", "line 1: expected: hold ACTION SECONDS"},
        {"at 1 hold W 0", "line 1: bad duration '0'"},
        {"at 1 axis Mouse X 0.5 0.2", "line 1: expected: axis \"NAME\" VALUE SECONDS"},
        {"at 1 axis \"Mouse Z\" 0.5 0.2", "line 1: unknown axis 'Mouse Z'"},
        {"at 1 axis \"Mouse X 0.5 0.2", "line 1: unclosed quote"},
        {"at 1 dance", "line 1: unknown step 'dance'"},
        {"press W", "line 1: expected: at SECONDS STEP ..."},
        {"at 1 click", "line 1: missing object name or path"},
        {"at nan press W", "line 1: bad time 'nan'"},
        {"at 1 axis Vertical 1e39 0.2", "line 1: bad axis value '1e39'"},
    };
    for (const Case& c : cases) {
        auto r = ParseScript(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        // One bad line drops the good ones before it too, so a script never runs in part.
        EXPECT_TRUE(r.steps.empty());
    }
}

class ScriptRunnerTest : public test::EngineTest {};

TEST_F(ScriptRunnerTest, PressesLastOneFrameAndHoldsTheirDuration) {
    auto parsed = ParseScript("at 0.1 press F\nat 0.2 hold Shift 0.5\nat 0.2 axis Vertical 1 0.25\n");
    ASSERT_TRUE(parsed.ok());
    ScriptRunner runner(parsed.steps);
    engine_.AddSystem(&runner);
    int pressedFrames = 0, heldFrames = 0, axisFrames = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        pressedFrames += Input().Pressed(Action::F);
        heldFrames += Input().Held(Action::Shift);
        axisFrames += Input().Axis(AxisId::Vertical) == 1.0f;
    }
    engine_.RemoveSystem(&runner);
    // At 60 frames a second, 0.5 s of hold is 30 frames and 0.25 s of axis is 15, while a press
    // lasts one frame whatever the rate.
    EXPECT_EQ(pressedFrames, 1);
    EXPECT_EQ(heldFrames, 30);
    EXPECT_EQ(axisFrames, 15);
    EXPECT_TRUE(runner.Finished());
    EXPECT_FALSE(runner.Failed());
}

TEST_F(ScriptRunnerTest, AClickOnAMissingElementFailsTheRun) {
    auto parsed = ParseScript("at 0 click Nowhere/Button\n");
    ScriptRunner runner(parsed.steps);
    // Whatever object is asked about gets a place on screen, so the failure can only come from the
    // element not being found.
    runner.uiCentre = [](Object&) { return std::optional<Vec2>(Vec2(1, 1)); };
    engine_.AddSystem(&runner);
    Step(2);
    engine_.RemoveSystem(&runner);
    EXPECT_TRUE(runner.Failed());
}

}  // namespace
}  // namespace ll
