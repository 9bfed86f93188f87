// The on-screen controls: they appear with the first touch, then the stick moves, buttons hold
// their actions, and dragging elsewhere looks around.
#include <gtest/gtest.h>

#include "engine/platform/touch_controls.h"

namespace ll {
namespace {

class TouchControlsTest : public ::testing::Test {
protected:
    // Layout comes first because it gives the controls their places. The touch that shows them is
    // lifted again and a frame begun, so each test starts with visible controls and no finger
    // down.
    TouchControlsTest() {
        touch.Layout(1280, 720);
        touch.FingerDown(9, {640, 360}, input);  // the first touch shows the controls
        touch.FingerUp(9, {640, 360}, input);
        input.BeginFrame();
    }
    const TouchControls::Button& ButtonFor(Action a) {
        for (const auto& b : touch.Buttons())
            if (b.action == a) return b;
        throw std::runtime_error("no button");
    }
    TouchControls touch;
    InputActions input;
};

TEST_F(TouchControlsTest, ShowOnTouchAndHideWhenAnotherDeviceIsUsed) {
    OverlayList overlay;
    EXPECT_TRUE(touch.Visible(input));
    touch.BuildOverlay(overlay, input);
    EXPECT_GT(overlay.Size(), 8u);
    // Input from another source is what hides the controls, and the change is looked for only
    // after BeginFrame.
    input.SetHeld(InputSource::KeyboardMouse, Action::W, true);
    input.BeginFrame();
    EXPECT_FALSE(touch.Visible(input));
    overlay.Clear();
    touch.BuildOverlay(overlay, input);
    EXPECT_EQ(overlay.Size(), 0u);
}

TEST_F(TouchControlsTest, EveryButtonHoldsItsActionWhileTouched) {
    for (const auto& b : touch.Buttons()) {
        SCOPED_TRACE(ActionName(b.action));
        const Action action = b.action;
        const Vec2 at = b.centre;
        touch.FingerDown(1, at, input);
        // Down and up are put in separate frames, since Pressed and Released each report a change
        // in the current frame.
        input.BeginFrame();
        EXPECT_TRUE(input.Pressed(action));
        touch.FingerUp(1, at, input);
        input.BeginFrame();
        EXPECT_TRUE(input.Released(action));
    }
}

TEST_F(TouchControlsTest, ButtonsDoNotOverlapEachOtherOrTheStick) {
    const auto& buttons = touch.Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Two circles are apart when their centres are further from each other than the sum of
        // their radii.
        EXPECT_GT(glm::distance(buttons[i].centre, touch.StickCentre()), buttons[i].radius + touch.StickRadius());
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_GT(glm::distance(buttons[i].centre, buttons[j].centre), buttons[i].radius + buttons[j].radius)
                << ActionName(buttons[i].action) << " / " << ActionName(buttons[j].action);
        // Screen y grows downwards, so these two checks keep the button inside the left and bottom
        // edges of the 1280x720 layout.
        EXPECT_GE(buttons[i].centre.x - buttons[i].radius, 0);
        EXPECT_LE(buttons[i].centre.y + buttons[i].radius, 720);
    }
}

TEST_F(TouchControlsTest, StickGivesAxesAndRecentresOnRelease) {
    const Vec2 c = touch.StickCentre();
    const float r = touch.StickRadius();
    touch.FingerDown(2, c, input);
    // The offset is about 3.04 radii long, so scaling it back to the rim gives h = 0.5 / 3.04 =
    // 0.16 and v = 3 / 3.04 = 0.99. The direction is kept: clamping each axis by itself would give
    // h = 0.5 and fail the unit length check.
    touch.FingerMove(2, c + Vec2(r * 0.5f, -r * 3), input);  // beyond the rim: clamped to full tilt
    input.BeginFrame();
    const float h = input.Axis("Horizontal"), v = input.Axis("Vertical");
    EXPECT_GT(v, 0.9f);
    EXPECT_GT(h, 0.1f);
    EXPECT_NEAR(h * h + v * v, 1.0f, 1e-3f);
    // The stick also holds the direction's action, so code that asks for W instead of the axis
    // sees it too.
    EXPECT_TRUE(input.Held("W"));
    touch.FingerUp(2, c, input);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Vertical"), 0);
    EXPECT_FALSE(input.Held("W"));
}

TEST_F(TouchControlsTest, DraggingOffTheControlsLooksAndMovesThePointer) {
    touch.FingerDown(3, {640, 300}, input);
    touch.FingerMove(3, {660, 290}, input);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 20 * TouchControls::kLookPerPixel);
    // The finger went from y 300 to 290; moving up the screen counts as positive look.
    EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), 10 * TouchControls::kLookPerPixel);
    EXPECT_EQ(input.Pointer().position, Vec2(660, 290));
    EXPECT_TRUE(input.Pointer().held);
    // A second finger on the stick moves while the first still looks.
    touch.FingerDown(4, touch.StickCentre() + Vec2(touch.StickRadius(), 0), input);
    // Only this frame's 10 pixels count, from 660 to 670; the 20 of the frame before are not added
    // again. Finger 4 landed on the stick's rim, so it gives full tilt without moving.
    touch.FingerMove(3, {670, 290}, input);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 10 * TouchControls::kLookPerPixel);
}

// Built without the fixture, whose constructor would already have shown the controls.
TEST(TouchControlsHiddenTest, TheFirstTouchOnAHiddenButtonOnlyShowsTheControls) {
    TouchControls touch;
    InputActions input;
    touch.Layout(1280, 720);
    const Vec2 at = touch.Buttons()[0].centre;
    touch.FingerDown(1, at, input);
    input.BeginFrame();
    // The finger is on the button's centre, yet this touch is spent on showing the controls.
    EXPECT_FALSE(input.Held(touch.Buttons()[0].action));
    EXPECT_TRUE(touch.Visible(input));
}

}  // namespace
}  // namespace ll
