/*
 * Translates SDL keyboard and mouse events into held actions, axes and a pointer, all under the
 * keyboard-and-mouse source. Direction keys and modifiers first land in member flags, and the
 * actions they share are worked out again from those flags after each key event; the other mapped
 * keys go through a table. ReleaseAll clears the flags and the source's actions together, so the
 * two cannot disagree after focus is lost.
 */
#include "engine/platform/device_input.h"

#include <SDL.h>

namespace ll {
namespace {

constexpr auto kSrc = InputSource::KeyboardMouse;

// Keys that map straight to one action (direction keys and modifiers are combined separately).
struct KeyAction {
    SDL_Keycode key;
    Action action;
};
// Matched by SDL key code, which follows the keyboard layout rather than the key's physical place.
constexpr KeyAction kKeyActions[] = {
    {SDLK_SPACE, Action::Jump}, {SDLK_f, Action::F},       {SDLK_TAB, Action::Tab},
    {SDLK_ESCAPE, Action::ESC}, {SDLK_q, Action::Q},       {SDLK_e, Action::E},
    {SDLK_y, Action::Y},        {SDLK_n, Action::N},       {SDLK_1, Action::Key1},
    {SDLK_2, Action::Key2},     {SDLK_3, Action::Key3},    {SDLK_KP_1, Action::Key1},
    {SDLK_KP_2, Action::Key2},  {SDLK_KP_3, Action::Key3}, {SDLK_r, Action::Change},
};

}  // namespace

bool DeviceInput::HandleEvent(const SDL_Event& event, InputActions& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            if (down && event.key.repeat) return true;  // auto-repeat is not a new press
            const SDL_Keycode key = event.key.keysym.sym;
            if (down) input.TapOtherKey();  // "press any key" hears every key, mapped or not
            switch (key) {
                case SDLK_w: up_ = down; break;
                case SDLK_s: down_ = down; break;
                case SDLK_a: left_ = down; break;
                case SDLK_d: right_ = down; break;
                case SDLK_UP: upArrow_ = down; break;
                case SDLK_DOWN: downArrow_ = down; break;
                case SDLK_LEFT: leftArrow_ = down; break;
                case SDLK_RIGHT: rightArrow_ = down; break;
                case SDLK_LSHIFT: leftShift_ = down; break;
                case SDLK_RSHIFT: rightShift_ = down; break;
                case SDLK_LCTRL: leftCtrl_ = down; break;
                case SDLK_RCTRL: rightCtrl_ = down; break;
                case SDLK_c: cKey_ = down; break;
                default:
                    for (const KeyAction& k : kKeyActions)
                        if (k.key == key) input.SetHeld(kSrc, k.action, down);
                    break;
            }
            // Escape is also in the table, which holds its action until release; the raw tap is
            // sent on the press only.
            if (key == SDLK_ESCAPE && down) input.TapRawKey(RawKey::Escape);
            // SDL numbers the digit keys consecutively, so SDLK_3 gives Digit1 + 2. RawKey has to
            // keep its five digits consecutive too. Keypad digits have other key codes and do not
            // pass this test.
            if (key >= SDLK_1 && key <= SDLK_5 && down)
                input.TapRawKey(static_cast<RawKey>(static_cast<int>(RawKey::Digit1) + (key - SDLK_1)));
            // Taken from the flags and not from this event, so letting go of one Shift while the
            // other is down keeps the action held.
            input.SetHeld(kSrc, Action::Shift, leftShift_ || rightShift_);
            input.SetHeld(kSrc, Action::Crouch, leftCtrl_ || rightCtrl_ || cKey_);
            UpdateAxes(input);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;  // the touch controls handle fingers
            // Added rather than set, because several motion events can arrive within one frame.
            input.AddAxis(kSrc, AxisId::MouseX, event.motion.xrel * kMouseAxisPerPixel);
            // SDL's y grows downwards, hence the minus: 20 pixels up is yrel -20 and adds +2.
            input.AddAxis(kSrc, AxisId::MouseY, -event.motion.yrel * kMouseAxisPerPixel);
            input.SetPointer(kSrc, {event.motion.x * pointerScaleX_, event.motion.y * pointerScaleY_}, mouseLeft_);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down) input.TapOtherKey();
            // With a pointer scale of 2, a click at 300, 200 in the window is reported at 600,
            // 400.
            const Vec2 at{event.button.x * pointerScaleX_, event.button.y * pointerScaleY_};
            switch (event.button.button) {
                case SDL_BUTTON_LEFT:
                    // Remembered for motion events, which pass the button state along with every
                    // new position.
                    mouseLeft_ = down;
                    input.SetHeld(kSrc, Action::MouseLeft, down);
                    input.SetPointer(kSrc, at, down);
                    break;
                case SDL_BUTTON_RIGHT: input.SetHeld(kSrc, Action::MouseRight, down); break;
                case SDL_BUTTON_MIDDLE: input.SetHeld(kSrc, Action::MouseMid, down); break;
                default: break;
            }
            return true;
        }
        default: return false;
    }
}

// Each direction is a single bool, so W and Up together still give 1, not 2. With W and S both
// down the axis is 1 - 1 = 0, while both actions stay held.
void DeviceInput::UpdateAxes(InputActions& input) {
    const bool fwd = up_ || upArrow_, back = down_ || downArrow_;
    const bool lft = left_ || leftArrow_, rgt = right_ || rightArrow_;
    input.SetHeld(kSrc, Action::W, fwd);
    input.SetHeld(kSrc, Action::S, back);
    input.SetAxis(kSrc, AxisId::Vertical, static_cast<float>(fwd) - static_cast<float>(back));
    input.SetAxis(kSrc, AxisId::Horizontal, static_cast<float>(rgt) - static_cast<float>(lft));
}

void DeviceInput::ReleaseAll(InputActions& input) {
    // The scale describes the window, not what is pressed, so it is carried over the reset, which
    // would put it back to 1.
    const float sx = pointerScaleX_, sy = pointerScaleY_;
    *this = DeviceInput{};
    SetPointerScale(sx, sy);
    input.ReleaseAll(kSrc);
}

}  // namespace ll
