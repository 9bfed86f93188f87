#pragma once
// Named input actions. Devices (keyboard and mouse, gamepad, on-screen touch controls) and the
// scripted source each report what they hold; the actions combine them once per frame, so the
// game asks "pressed this frame", "held", "released" and axis values without knowing the device.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace ll {

enum class Action : uint8_t {
    MouseLeft, MouseRight, MouseMid, Shift, W, S, Q, E, F, Y, N, Tab, ESC, Change, Key1, Key2, Key3,
    Crouch, Jump,
    Count
};

enum class AxisId : uint8_t { MouseX, MouseY, Horizontal, Vertical, Count };

enum class InputSource : uint8_t { KeyboardMouse, Gamepad, Touch, Script, Count };

// Keys the game reads directly rather than through an action.
// The top-row digits are read as keys (not the tool actions, which a gamepad also gives).
enum class RawKey : uint8_t { Escape, Digit1, Digit2, Digit3, Digit4, Digit5, Count };

// The name the game uses for an action ("MouseLeft", "1", "ESC", ...) and back.
std::string_view ActionName(Action a);
std::optional<Action> ActionFromName(std::string_view name);
std::string_view AxisName(AxisId a);
std::optional<AxisId> AxisFromName(std::string_view name);

struct PointerState {
    Vec2 position{0, 0};  // screen pixels, origin top left
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

class InputActions {
public:
    // What the game reads.
    bool Pressed(Action a) const { return pressed_[Index(a)]; }
    bool Held(Action a) const { return held_[Index(a)]; }
    bool Released(Action a) const { return released_[Index(a)]; }
    float Axis(AxisId a) const { return axes_[static_cast<size_t>(a)]; }
    // By name; an unknown name reads as not held / 0.
    bool Pressed(std::string_view name) const;
    bool Held(std::string_view name) const;
    bool Released(std::string_view name) const;
    float Axis(std::string_view name) const;
    // Any action, raw key, or key or button without an action of its own went down this frame.
    bool AnyPressed() const { return anyPressed_; }
    bool RawKeyPressed(RawKey k) const { return rawPressed_[static_cast<size_t>(k)]; }
    const PointerState& Pointer() const { return pointer_; }
    // The device that gave the last input: the touch controls show only while it is Touch.
    InputSource LastSource() const { return lastSource_; }

    // What sources report (between frames).
    void SetHeld(InputSource src, Action a, bool held);
    // A press that lasts exactly one frame, even if the source lets go before the frame begins.
    void Tap(InputSource src, Action a);
    void SetAxis(InputSource src, AxisId a, float value);
    // Relative axes (mouse motion) add up until the next frame.
    void AddAxis(InputSource src, AxisId a, float delta);
    void TapRawKey(RawKey k) { rawLatched_[static_cast<size_t>(k)] = true; }
    // A key or button the game has no action for went down (counts only toward AnyPressed).
    void TapOtherKey() { otherLatched_ = true; }
    void SetPointer(InputSource src, Vec2 position, bool held);
    void TapPointer(InputSource src, Vec2 position);  // down and up within one frame
    void ReleaseAll(InputSource src);

    // Cursor wishes of the game; the window applies them.
    bool cursorVisible = true;
    bool cursorLocked = false;

    // Called by the engine at the start of each frame: computes edges and axis values.
    void BeginFrame();

private:
    static constexpr size_t kActions = static_cast<size_t>(Action::Count);
    static constexpr size_t kAxes = static_cast<size_t>(AxisId::Count);
    static constexpr size_t kSources = static_cast<size_t>(InputSource::Count);
    static size_t Index(Action a) { return static_cast<size_t>(a); }

    struct SourceState {
        std::array<bool, kActions> held{};
        std::array<bool, kActions> tapped{};
        std::array<float, kAxes> axes{};
        std::array<float, kAxes> relative{};
    };
    std::array<SourceState, kSources> sources_{};

    std::array<bool, kActions> held_{};
    std::array<bool, kActions> pressed_{};
    std::array<bool, kActions> released_{};
    std::array<float, kAxes> axes_{};
    std::array<bool, static_cast<size_t>(RawKey::Count)> rawPressed_{};
    std::array<bool, static_cast<size_t>(RawKey::Count)> rawLatched_{};
    bool anyPressed_ = false;
    bool otherLatched_ = false;

    PointerState pointer_;
    bool pointerHeldSrc_ = false;
    bool pointerTapped_ = false;
    bool pointerWasHeld_ = false;
    InputSource lastSource_ = InputSource::KeyboardMouse;
};

}  // namespace ll
