#pragma once
// On-screen controls for touch screens: a movement stick at the bottom left, drag-to-look on
// the rest of the screen, and buttons at the right for use, back, flashlight, crouch, run, items,
// pause and tool change. They show while touch was the last input (InputActions::LastSource())
// and hide as soon as a keyboard, mouse or pad is used.
//
//   TouchControls touch;
//   touch.Layout(Screen().width, Screen().height);     // when the screen size changes
//   touch.HandleEvent(event, Input());                 // SDL finger events
//   touch.BuildOverlay(overlay, Input());              // each frame, drawn over the HUD
//
// A finger that lands on no control also moves the UI pointer (taps on menus).
#include <array>
#include <cstdint>

#include "engine/core/input_actions.h"
#include "engine/render/gl/overlay.h"

union SDL_Event;

namespace ll {

class TouchControls {
public:
    static constexpr float kLookPerPixel = 0.15f;  // "Mouse X"/"Mouse Y" per dragged pixel

    struct Button {
        Action action;
        const char* label;  // for a caption drawn by the HUD
        Vec2 centre{0, 0};
        float radius = 0;
        int64_t finger = -1;  // the finger holding it, -1 when up
    };

    TouchControls();
    void Layout(int width, int height);
    // SDL finger events (coordinates 0..1 of the window); true when handled.
    bool HandleEvent(const SDL_Event& event, InputActions& input);

    // Fingers in screen pixels (tests and the event handler call these).
    void FingerDown(int64_t finger, Vec2 at, InputActions& input);
    void FingerMove(int64_t finger, Vec2 at, InputActions& input);
    void FingerUp(int64_t finger, Vec2 at, InputActions& input);
    void ReleaseAll(InputActions& input);

    bool Visible(const InputActions& input) const { return input.LastSource() == InputSource::Touch; }
    void BuildOverlay(OverlayList& overlay, const InputActions& input) const;

    const std::array<Button, 8>& Buttons() const { return buttons_; }
    Vec2 StickCentre() const { return stickCentre_; }
    float StickRadius() const { return stickRadius_; }

private:
    void SetStick(Vec2 at, InputActions& input);

    std::array<Button, 8> buttons_;
    int width_ = 1280, height_ = 720;
    Vec2 stickCentre_{0, 0};
    float stickRadius_ = 100;
    int64_t stickFinger_ = -1;
    Vec2 stickKnob_{0, 0};
    int64_t lookFinger_ = -1;
    Vec2 lookLast_{0, 0};
    int64_t pointerFinger_ = -1;
};

}  // namespace ll
