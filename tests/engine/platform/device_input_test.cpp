// Keyboard, mouse and pad events, built by hand as SDL would deliver them, into the named actions.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/device_input.h"
#include "engine/platform/gamepad.h"

namespace ll {
namespace {

// The event starts zeroed, so fields not set here, such as the modifiers, read as none.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class DeviceInputTest : public ::testing::Test {
protected:
    void Send(const SDL_Event& e) { devices.HandleEvent(e, input); }
    // Turns the events sent so far into the state of a new frame. Tests send first, call this,
    // then query; calling it again with no events shows what lasts only one frame.
    void Frame() { input.BeginFrame(); }
    DeviceInput devices;
    InputActions input;
};

struct KeyCase {
    SDL_Keycode key;
    const char* action;
};

TEST_F(DeviceInputTest, EveryKeyInTheDefaultMapHoldsItsAction) {
    const KeyCase cases[] = {
        {SDLK_w, "W"},      {SDLK_UP, "W"},        {SDLK_s, "S"},       {SDLK_DOWN, "S"},    {SDLK_LSHIFT, "Shift"},
        {SDLK_RSHIFT, "Shift"}, {SDLK_c, "Crouch"}, {SDLK_LCTRL, "Crouch"}, {SDLK_RCTRL, "Crouch"},
        {SDLK_SPACE, "Jump"}, {SDLK_f, "F"},        {SDLK_TAB, "Tab"},   {SDLK_ESCAPE, "ESC"}, {SDLK_q, "Q"},
        {SDLK_e, "E"},      {SDLK_y, "Y"},         {SDLK_n, "N"},       {SDLK_1, "1"},       {SDLK_2, "2"},
        {SDLK_3, "3"},      {SDLK_KP_2, "2"},      {SDLK_r, "Change"},
    };
    // Several keys share an action, so each is let go before the next goes down. Otherwise the
    // action would already be held and the second key would give no new press.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.action);
        Send(Key(c.key, true));
        Frame();
        EXPECT_TRUE(input.Pressed(c.action));
        EXPECT_TRUE(input.Held(c.action));
        Send(Key(c.key, false));
        Frame();
        EXPECT_TRUE(input.Released(c.action));
        EXPECT_FALSE(input.Held(c.action));
    }
}

TEST_F(DeviceInputTest, DirectionKeysMakeAxesThatCancelAndRecover) {
    Send(Key(SDLK_w, true));
    Send(Key(SDLK_d, true));
    Frame();
    EXPECT_FLOAT_EQ(input.Axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(input.Axis("Horizontal"), 1);
    Send(Key(SDLK_DOWN, true));  // forward and back together: standing still
    Send(Key(SDLK_LEFT, true));
    Frame();
    EXPECT_FLOAT_EQ(input.Axis("Vertical"), 0);
    EXPECT_FLOAT_EQ(input.Axis("Horizontal"), 0);
    // The opposite keys are still down, so each axis must swing from 0 to -1 rather than stay
    // cancelled.
    Send(Key(SDLK_w, false));  // letting go of one leaves the other
    Send(Key(SDLK_d, false));
    Frame();
    EXPECT_FLOAT_EQ(input.Axis("Vertical"), -1);
    EXPECT_FLOAT_EQ(input.Axis("Horizontal"), -1);
    EXPECT_TRUE(input.Held("S"));
    EXPECT_FALSE(input.Held("W"));
}

TEST_F(DeviceInputTest, CrouchStaysHeldWhileAnyOfItsKeysIs) {
    Send(Key(SDLK_c, true));
    Send(Key(SDLK_LCTRL, true));
    // One crouch key goes up while the other is still down, so a release can't simply clear the
    // action.
    Send(Key(SDLK_c, false));
    Frame();
    EXPECT_TRUE(input.Held("Crouch"));
    Send(Key(SDLK_LCTRL, false));
    Frame();
    EXPECT_FALSE(input.Held("Crouch"));
}

TEST_F(DeviceInputTest, AutoRepeatIsNotAnotherPress) {
    Send(Key(SDLK_f, true));
    Frame();
    // The same key-down again, now flagged as a repeat, with no key-up in between: the hold goes
    // on but no new press begins.
    Send(Key(SDLK_f, true, true));
    Frame();
    EXPECT_TRUE(input.Held("F"));
    EXPECT_FALSE(input.Pressed("F"));
}

TEST_F(DeviceInputTest, EscapeAlsoReachesTheRawKey) {
    Send(Key(SDLK_ESCAPE, true));
    Frame();
    EXPECT_TRUE(input.RawKeyPressed(RawKey::Escape));
    // No key-up was sent, so the raw key reports the moment of pressing and not a hold.
    Frame();
    EXPECT_FALSE(input.RawKeyPressed(RawKey::Escape));
}

TEST_F(DeviceInputTest, MouseMotionIsRelativeLookWithUpPositiveAndMovesThePointer) {
    devices.SetPointerScale(2, 2);  // a high-DPI window: drawable pixels are twice the window's
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 50;
    m.motion.xrel = 10;
    // SDL counts y downwards, so -20 is a move up and has to come out as +20 on the look axis.
    m.motion.yrel = -20;
    Send(m);
    m.motion.xrel = 5;
    m.motion.yrel = 0;
    Send(m);
    Frame();
    // Both events fall into one frame and add up: 10 + 5 = 15. The pointer scale applies to the
    // position, 100 * 2 and 50 * 2, but not to this relative motion.
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 15 * DeviceInput::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), 20 * DeviceInput::kMouseAxisPerPixel);
    EXPECT_EQ(input.Pointer().position, Vec2(200, 100));
    Frame();
    EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 0);  // motion counts once
}

TEST_F(DeviceInputTest, MouseButtonsAndThePointerPress) {
    struct ButtonCase {
        Uint8 button;
        const char* action;
    };
    for (ButtonCase c : {ButtonCase{SDL_BUTTON_LEFT, "MouseLeft"}, ButtonCase{SDL_BUTTON_RIGHT, "MouseRight"},
                         ButtonCase{SDL_BUTTON_MIDDLE, "MouseMid"}}) {
        SCOPED_TRACE(c.action);
        SDL_Event b{};
        b.type = SDL_MOUSEBUTTONDOWN;
        b.button.button = c.button;
        b.button.x = 30;
        b.button.y = 40;
        Send(b);
        Frame();
        EXPECT_TRUE(input.Pressed(c.action));
        // Only the left button presses the pointer; the others reach just their named actions.
        EXPECT_EQ(input.Pointer().pressed, c.button == SDL_BUTTON_LEFT);
        b.type = SDL_MOUSEBUTTONUP;
        Send(b);
        Frame();
        EXPECT_TRUE(input.Released(c.action));
    }
}

TEST_F(DeviceInputTest, TouchGeneratedMouseEventsAreLeftToTheTouchControls) {
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    // SDL puts this id on mouse events it makes up from touches. The false result below tells the
    // caller that the event was not taken.
    b.button.which = SDL_TOUCH_MOUSEID;
    b.button.button = SDL_BUTTON_LEFT;
    EXPECT_FALSE(devices.HandleEvent(b, input));
    Frame();
    EXPECT_FALSE(input.Held("MouseLeft"));
}

TEST_F(DeviceInputTest, LosingFocusLetsGoOfEverything) {
    Send(Key(SDLK_w, true));
    Send(Key(SDLK_LSHIFT, true));
    Frame();
    // No key-up events are sent for the two held keys, so this call alone has to clear both the
    // actions and the axis.
    devices.ReleaseAll(input);
    Frame();
    EXPECT_FALSE(input.Held("W"));
    EXPECT_FALSE(input.Held("Shift"));
    EXPECT_FLOAT_EQ(input.Axis("Vertical"), 0);
    // Keys released while away do not come back as held when pressed again.
    Send(Key(SDLK_s, true));
    Frame();
    // If W were still counted as down, it would cancel S and the axis would read 0.
    EXPECT_FLOAT_EQ(input.Axis("Vertical"), -1);
}

TEST(GamepadTest, DeadZoneRemovesDriftAndRescalesTheRest) {
    // The cases fit a dead zone of 0.2 with the rest stretched to full range: (0.6 - 0.2) / (1 -
    // 0.2) = 0.5. The edge itself gives 0, the sign is kept, and 1.5 is cut to 1.
    const struct {
        float in, out;
    } cases[] = {{0, 0}, {0.1f, 0}, {-0.2f, 0}, {0.6f, 0.5f}, {-0.6f, -0.5f}, {1, 1}, {-1, -1}, {1.5f, 1}};
    for (auto c : cases) EXPECT_NEAR(Gamepads::ApplyDeadZone(c.in), c.out, 1e-5f) << c.in;
}

TEST(GamepadTest, LeftStickMovesAndRightStickLooksAtARate) {
    Gamepads pads;
    InputActions input;
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The negative end of the range is one larger than the positive one, and it must still give
    // exactly 1.
    a.caxis.value = -32768;  // pushed away from the player
    pads.HandleEvent(a, input);
    a.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    a.caxis.value = 32767;
    pads.HandleEvent(a, input);
    // The look axis is a speed multiplied by the frame's time, here half a second. This runs after
    // the stick events and before BeginFrame, so that the frame sees the result.
    pads.Update(input, 0.5f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.Axis("Vertical"), 1);
    EXPECT_TRUE(input.Held("W"));
    EXPECT_NEAR(input.Axis("Mouse X"), Gamepads::kLookSpeed * 0.5f, 1e-4f);
    EXPECT_EQ(input.LastSource(), InputSource::Gamepad);

    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    pads.HandleEvent(b, input);
    // The pad's X button shares the action of the F key, so game code needs no separate check for
    // pads.
    input.BeginFrame();
    EXPECT_TRUE(input.Pressed("F"));
}

}  // namespace
}  // namespace ll
