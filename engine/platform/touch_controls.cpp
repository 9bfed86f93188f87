/*
 * Turns finger events into game input and draws the on-screen stick and buttons. A finger gets its
 * role when it goes down (a button, the stick, or pointer and look together) and keeps it by
 * finger id until it lifts, wherever it slides. A stored id of -1 marks a role as free. Layout()
 * sets the positions that both the hit tests and BuildOverlay() use, so what is drawn is what
 * reacts.
 */
#include "engine/platform/touch_controls.h"

#include <SDL.h>

#include <algorithm>

namespace ll {
namespace {

constexpr auto kSrc = InputSource::Touch;
constexpr Color kIdle{1, 1, 1, 0.14f};
constexpr Color kHeld{1, 1, 1, 0.32f};
constexpr Color kEdge{1, 1, 1, 0.35f};

}  // namespace

// The order of this list matters: Layout() places buttons by index, 0 to 4 in the arc and 5 to 7
// along the top.
TouchControls::TouchControls()
    : buttons_{{{Action::MouseLeft, "使用"},
                {Action::MouseRight, "返回"},
                {Action::F, "手电筒"},
                {Action::Crouch, "蹲下"},
                {Action::Shift, "奔跑"},
                {Action::Tab, "物品"},
                {Action::ESC, "暂停"},
                {Action::Change, "切换"}}} {
    Layout(width_, height_);
}

void TouchControls::Layout(int width, int height) {
    // At least 1, so that a window without a size gives no zero scale.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // At 1920x1080 unit is 1.5, so the stick has radius 165 and its centre at (225, 855).
    const float unit = std::min(width_, height_) / 720.0f;  // sizes follow the short side
    stickRadius_ = 110 * unit;
    stickCentre_ = {40 * unit + stickRadius_, height_ - 40 * unit - stickRadius_};
    stickKnob_ = stickCentre_;
    // Use, back, flashlight, crouch, run in an arc at the bottom right; items, pause, change at the top right.
    const float r = 46 * unit;
    const Vec2 corner{width_ - 70 * unit, height_ - 90 * unit};
    // Offsets from the corner button before scaling; negative y is up the screen.
    const Vec2 arc[5] = {{0, 0}, {-130, 0}, {-110, -120}, {0, -150}, {-240, 20}};
    for (int i = 0; i < 5; ++i) {
        buttons_[i].centre = corner + arc[i] * unit;
        buttons_[i].radius = i == 0 ? r * 1.3f : r;
    }
    for (int i = 5; i < 8; ++i) {
        // Runs left to right: indexes 5, 6 and 7 sit 290, 180 and 70 units from the right edge.
        buttons_[i].centre = {width_ - (70 + (7 - i) * 110) * unit, 60 * unit};
        buttons_[i].radius = r * 0.8f;
    }
}

bool TouchControls::HandleEvent(const SDL_Event& event, InputActions& input) {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP) return false;
    // SDL gives finger positions as fractions of the window, from 0 to 1, so the size last passed
    // to Layout() must match the window.
    const Vec2 at{event.tfinger.x * width_, event.tfinger.y * height_};
    const int64_t finger = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN) FingerDown(finger, at, input);
    else if (event.type == SDL_FINGERMOTION) FingerMove(finger, at, input);
    else FingerUp(finger, at, input);
    return true;
}

void TouchControls::FingerDown(int64_t finger, Vec2 at, InputActions& input) {
    // Hidden controls take no touch, so a tap cannot press a button the player does not see.
    const bool wasVisible = Visible(input);
    for (Button& b : buttons_) {
        // A button belongs to one finger at a time; a second finger on it falls through to the
        // tests below.
        if (b.finger < 0 && glm::distance(at, b.centre) <= b.radius && wasVisible) {
            b.finger = finger;
            input.SetHeld(kSrc, b.action, true);
            return;
        }
    }
    // The catch area is 1.4 times the drawn ring, to forgive a thumb that lands just outside;
    // SetStick() still limits the result to full deflection.
    if (wasVisible && stickFinger_ < 0 && glm::distance(at, stickCentre_) <= stickRadius_ * 1.4f) {
        stickFinger_ = finger;
        SetStick(at, input);
        return;
    }
    // Anything else (and the first touch, which shows the controls): a pointer for the UI and,
    // while it drags, the look.
    if (pointerFinger_ < 0) {
        pointerFinger_ = finger;
        input.SetPointer(kSrc, at, true);
    }
    // While another finger holds these roles, a further one gets none and its movements are
    // ignored.
    if (lookFinger_ < 0) {
        lookFinger_ = finger;
        lookLast_ = at;
    }
}

void TouchControls::FingerMove(int64_t finger, Vec2 at, InputActions& input) {
    if (finger == stickFinger_) SetStick(at, input);
    if (finger == lookFinger_) {
        // Look is relative: each event passes on just the step since the last one, so lookLast_
        // must follow every move.
        const Vec2 d = at - lookLast_;
        lookLast_ = at;
        input.AddAxis(kSrc, AxisId::MouseX, d.x * kLookPerPixel);
        input.AddAxis(kSrc, AxisId::MouseY, -d.y * kLookPerPixel);
    }
    if (finger == pointerFinger_) input.SetPointer(kSrc, at, true);
}

void TouchControls::FingerUp(int64_t finger, Vec2 at, InputActions& input) {
    for (Button& b : buttons_) {
        if (b.finger == finger) {
            b.finger = -1;
            input.SetHeld(kSrc, b.action, false);
        }
    }
    if (finger == stickFinger_) {
        stickFinger_ = -1;
        // The centre gives a zero offset, which zeroes both axes, releases W and S and puts the
        // knob back.
        SetStick(stickCentre_, input);
    }
    if (finger == lookFinger_) lookFinger_ = -1;
    if (finger == pointerFinger_) {
        pointerFinger_ = -1;
        input.SetPointer(kSrc, at, false);
    }
}

void TouchControls::ReleaseAll(InputActions& input) {
    // Forgetting the ids means that fingers still on the screen no longer match a role: their
    // later moves and lifts do nothing until they touch again.
    for (Button& b : buttons_) b.finger = -1;
    stickFinger_ = lookFinger_ = pointerFinger_ = -1;
    stickKnob_ = stickCentre_;
    input.ReleaseAll(kSrc);
}

void TouchControls::SetStick(Vec2 at, InputActions& input) {
    Vec2 d = (at - stickCentre_) / stickRadius_;
    const float len = glm::length(d);
    // Limits the offset to the unit circle, and leaves a zero length undivided. With centre (225,
    // 855) and radius 165, a touch at (423, 591) is (1.2, -1.6), length 2, and becomes (0.6,
    // -0.8): Horizontal 0.6, Vertical 0.8, W held.
    if (len > 1) d /= len;
    stickKnob_ = stickCentre_ + d * stickRadius_;
    const float h = d.x, v = -d.y;  // screen y runs down; forward is up
    input.SetAxis(kSrc, AxisId::Horizontal, h);
    input.SetAxis(kSrc, AxisId::Vertical, v);
    // Both keys are set on every call, so a swing from forward to back releases W as it presses S;
    // from -0.5 to 0.5 neither is held.
    input.SetHeld(kSrc, Action::W, v > 0.5f);
    input.SetHeld(kSrc, Action::S, v < -0.5f);
}

void TouchControls::BuildOverlay(OverlayList& overlay, const InputActions& input) const {
    // The same test as in FingerDown(), so the controls react just when they are drawn.
    if (!Visible(input)) return;
    overlay.Ring(stickCentre_, stickRadius_, kEdge, 0.06f);
    overlay.Disc(stickKnob_, stickRadius_ * 0.42f, stickFinger_ >= 0 ? kHeld : kIdle);
    for (const Button& b : buttons_) {
        overlay.Disc(b.centre, b.radius, b.finger >= 0 ? kHeld : kIdle);
        overlay.Ring(b.centre, b.radius, kEdge, 0.08f);
    }
}

}  // namespace ll
