#pragma once
// Keyboard and mouse into the named input actions. The window hands every SDL event to
// DeviceInput::HandleEvent; the actions then read "held", "pressed" and axes as usual.
//
//   DeviceInput devices;
//   devices.HandleEvent(event, Input());   // from the window's event pump
//
// Default map (keyboard and mouse):
//   W / Up arrow        "W" and "Vertical" +1        S / Down arrow    "S" and "Vertical" -1
//   A / Left arrow      "Horizontal" -1              D / Right arrow   "Horizontal" +1
//   mouse motion        "Mouse X" / "Mouse Y" (relative, 0.1 per pixel, up is positive)
//   left / right / middle mouse button               "MouseLeft" / "MouseRight" / "MouseMid"
//   Left or right Shift "Shift" (run)                C, Left or right Ctrl  "Crouch"
//   Space               "Jump"                       F                 "F" (flashlight)
//   Tab                 "Tab" (items and notes)      Esc               "ESC" and the raw Escape key
//   Q, E, Y, N          "Q", "E", "Y", "N"           1, 2, 3 (and keypad) "1", "2", "3"
//   R                   "Change" (tool change)
// The pointer (screen pixels, top-left origin) follows the mouse; the left button holds it.
#include <cstdint>

#include "engine/core/input_actions.h"

union SDL_Event;

namespace ll {

class DeviceInput {
public:
    static constexpr float kMouseAxisPerPixel = 0.1f;

    // Returns true when the event was keyboard or mouse input.
    bool HandleEvent(const SDL_Event& event, InputActions& input);
    // Focus lost: nothing stays held.
    void ReleaseAll(InputActions& input);

    // The scale from window coordinates to drawable pixels (high-DPI windows).
    void SetPointerScale(float sx, float sy) { pointerScaleX_ = sx, pointerScaleY_ = sy; }

private:
    void UpdateAxes(InputActions& input);

    // Held directions, so that opposite keys cancel and releasing one leaves the other.
    bool up_ = false, down_ = false, left_ = false, right_ = false;
    bool upArrow_ = false, downArrow_ = false, leftArrow_ = false, rightArrow_ = false;
    bool leftCtrl_ = false, rightCtrl_ = false, cKey_ = false;
    bool leftShift_ = false, rightShift_ = false;
    bool mouseLeft_ = false;
    float pointerScaleX_ = 1, pointerScaleY_ = 1;
};

}  // namespace ll
