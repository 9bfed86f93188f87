/*
 * Checks how input from several sources is folded into one state per frame. Sources report through
 * Tap, SetHeld, AddAxis and SetAxis; BeginFrame then latches the result, and the queries answer
 * from it until the next BeginFrame. Queries made before that call would not yet see the new
 * input.
 */
#include <gtest/gtest.h>

#include "engine/core/input_actions.h"

namespace ll {
namespace {

TEST(InputActions, AScriptedPressLastsExactlyOneFrame) {
    InputActions in;
    in.Tap(InputSource::Script, Action::MouseLeft);
    in.BeginFrame();
    EXPECT_TRUE(in.Pressed("MouseLeft"));
    EXPECT_TRUE(in.Held(Action::MouseLeft));
    EXPECT_TRUE(in.AnyPressed());
    in.BeginFrame();
    EXPECT_FALSE(in.Pressed(Action::MouseLeft));
    EXPECT_FALSE(in.Held(Action::MouseLeft));
    // A tap needs no matching release call: the second BeginFrame drops it and reports the release
    // edge.
    EXPECT_TRUE(in.Released(Action::MouseLeft));
    in.BeginFrame();
    EXPECT_FALSE(in.Released(Action::MouseLeft));
}

TEST(InputActions, HeldAcrossSourcesAndEdges) {
    InputActions in;
    in.SetHeld(InputSource::KeyboardMouse, Action::W, true);
    in.BeginFrame();
    EXPECT_TRUE(in.Pressed(Action::W));
    in.SetHeld(InputSource::Gamepad, Action::W, true);
    // The pad takes hold before the key lets go, both between two frames, so the combined state
    // has no gap.
    in.SetHeld(InputSource::KeyboardMouse, Action::W, false);
    in.BeginFrame();
    EXPECT_FALSE(in.Pressed(Action::W));  // still held through the pad: no new press
    EXPECT_TRUE(in.Held(Action::W));
    in.SetHeld(InputSource::Gamepad, Action::W, false);
    in.BeginFrame();
    EXPECT_TRUE(in.Released(Action::W));
}

TEST(InputActions, AQuickKeyBetweenFramesStillPresses) {
    InputActions in;
    in.SetHeld(InputSource::KeyboardMouse, Action::F, true);
    in.SetHeld(InputSource::KeyboardMouse, Action::F, false);
    // The key is already up here, so the press has to be remembered apart from the held level; its
    // release follows one frame later.
    in.BeginFrame();
    EXPECT_TRUE(in.Pressed(Action::F));
    in.BeginFrame();
    EXPECT_TRUE(in.Released(Action::F));
}

TEST(InputActions, AxesSumSourcesAndRelativeMotionResets) {
    InputActions in;
    in.AddAxis(InputSource::KeyboardMouse, AxisId::MouseX, 0.25f);
    in.AddAxis(InputSource::KeyboardMouse, AxisId::MouseX, 0.25f);
    in.SetAxis(InputSource::Gamepad, AxisId::Horizontal, -1);
    // The mouse deltas add up to 0.25 + 0.25 = 0.5 and last one frame, while a value given to
    // SetAxis is a position and stays at -1.
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.Axis("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(in.Axis("Horizontal"), -1);
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.Axis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(in.Axis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(in.Axis("Nope"), 0);
    EXPECT_FALSE(in.Pressed("Nope"));
}

TEST(InputActions, NamesRoundTrip) {
    for (int i = 0; i < static_cast<int>(Action::Count); ++i) {
        auto a = static_cast<Action>(i);
        EXPECT_EQ(ActionFromName(ActionName(a)), a);
    }
    // An enumerator cannot begin with a digit, so the name and the identifier differ here.
    EXPECT_EQ(ActionFromName("1"), Action::Key1);
    EXPECT_EQ(ActionFromName("ESC"), Action::ESC);
}

}  // namespace
}  // namespace ll
