/*
 * Merges what several devices report into one state per action, axis and pointer. Between frames
 * the setters write to per-source records and latches; BeginFrame then folds them together,
 * compares the result with the previous frame to find edges, and clears the latches. The game's
 * queries read only that folded result, so a report stays invisible until the next BeginFrame.
 * Calling it twice in a frame would lose the edges.
 */
#include "engine/core/input_actions.h"

#include <cmath>

namespace ll {
namespace {

// Indexed by the enum value, so the order must match Action exactly: index 14 is Key1 and reads
// "1". Lookup by name is case-sensitive.
constexpr std::array<std::string_view, static_cast<size_t>(Action::Count)> kActionNames = {
    "MouseLeft", "MouseRight", "MouseMid", "Shift", "W", "S", "Q", "E", "F", "Y", "N", "Tab", "ESC",
    "Change", "1", "2", "3", "Crouch", "Jump"};
constexpr std::array<std::string_view, static_cast<size_t>(AxisId::Count)> kAxisNames = {
    "Mouse X", "Mouse Y", "Horizontal", "Vertical"};

}  // namespace

std::string_view ActionName(Action a) { return kActionNames[static_cast<size_t>(a)]; }

std::optional<Action> ActionFromName(std::string_view name) {
    for (size_t i = 0; i < kActionNames.size(); ++i)
        if (kActionNames[i] == name) return static_cast<Action>(i);
    return std::nullopt;
}

std::string_view AxisName(AxisId a) { return kAxisNames[static_cast<size_t>(a)]; }

std::optional<AxisId> AxisFromName(std::string_view name) {
    for (size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<AxisId>(i);
    return std::nullopt;
}

bool InputActions::Pressed(std::string_view name) const {
    auto a = ActionFromName(name);
    // An unknown name gives an empty optional, which ends the test before it is dereferenced.
    return a && Pressed(*a);
}
bool InputActions::Held(std::string_view name) const {
    auto a = ActionFromName(name);
    return a && Held(*a);
}
bool InputActions::Released(std::string_view name) const {
    auto a = ActionFromName(name);
    return a && Released(*a);
}
float InputActions::Axis(std::string_view name) const {
    auto a = AxisFromName(name);
    return a ? Axis(*a) : 0.0f;
}

void InputActions::SetHeld(InputSource src, Action a, bool held) {
    auto& s = sources_[static_cast<size_t>(src)];
    // Only the change from up to down latches a tap, so a device may report a held key repeatedly.
    // A release does not change lastSource_.
    if (held && !s.held[Index(a)]) {
        s.tapped[Index(a)] = true;  // a press and release between two frames still counts
        lastSource_ = src;
    }
    s.held[Index(a)] = held;
}

void InputActions::Tap(InputSource src, Action a) {
    sources_[static_cast<size_t>(src)].tapped[Index(a)] = true;
    lastSource_ = src;
}

void InputActions::SetAxis(InputSource src, AxisId a, float value) {
    sources_[static_cast<size_t>(src)].axes[static_cast<size_t>(a)] = value;
    // A resting stick that keeps reporting 0 does not take over as the last source.
    if (value != 0) lastSource_ = src;
}

void InputActions::AddAxis(InputSource src, AxisId a, float delta) {
    // Motion is summed: two reports of 3 and 4 before a frame give 7, whereas SetAxis keeps just
    // the latest value.
    sources_[static_cast<size_t>(src)].relative[static_cast<size_t>(a)] += delta;
    if (delta != 0) lastSource_ = src;
}

void InputActions::SetPointer(InputSource src, Vec2 position, bool held) {
    pointer_.position = position;
    // The pointer is one state shared by all sources. A press is latched so that it survives a
    // release before the next frame.
    if (held && !pointerHeldSrc_) pointerTapped_ = true;
    pointerHeldSrc_ = held;
    lastSource_ = src;
}

void InputActions::TapPointer(InputSource src, Vec2 position) {
    pointer_.position = position;
    pointerTapped_ = true;
    lastSource_ = src;
}

void InputActions::ReleaseAll(InputSource src) {
    auto& s = sources_[static_cast<size_t>(src)];
    // Latched taps stay, so a press made just before this call still shows for one frame. The
    // pointer is not touched either.
    s.held.fill(false);
    s.axes.fill(0);
    s.relative.fill(0);
}

void InputActions::BeginFrame() {
    // Starts from keys without an action; the loops below add actions and raw keys, but pointer
    // presses do not count.
    anyPressed_ = otherLatched_;
    otherLatched_ = false;
    for (size_t i = 0; i < kActions; ++i) {
        bool now = false, tapped = false;
        for (auto& s : sources_) {
            now = now || s.held[i];
            tapped = tapped || s.tapped[i];
            s.tapped[i] = false;
        }
        const bool was = held_[i];
        // A tap shows as pressed this frame and released the next, even if nothing holds it.
        pressed_[i] = (now && !was) || (tapped && !was);
        // For a tap with nothing held, the first frame has was false, giving pressed and held; the
        // next has was true and now false, giving released. If another source still holds the
        // action, it simply stays held.
        const bool heldNow = now || (tapped && !was);
        released_[i] = was && !heldNow;
        held_[i] = heldNow;
        anyPressed_ = anyPressed_ || pressed_[i];
    }
    for (size_t a = 0; a < kAxes; ++a) {
        float v = 0;
        for (auto& s : sources_) {
            // Sources add up without a clamp: 1 from the keyboard and 1 from a gamepad read as 2.
            // Absolute values persist until changed, while relative ones are used once.
            v += s.axes[a] + s.relative[a];
            s.relative[a] = 0;
        }
        axes_[a] = v;
    }
    for (size_t k = 0; k < rawPressed_.size(); ++k) {
        rawPressed_[k] = rawLatched_[k];
        rawLatched_[k] = false;
        anyPressed_ = anyPressed_ || rawPressed_[k];
    }
    // Same rule as for actions: a tap counts as held for one frame if the pointer was up, and the
    // release follows in the next.
    const bool pointerNow = pointerHeldSrc_ || (pointerTapped_ && !pointerWasHeld_);
    pointer_.pressed = pointerNow && !pointerWasHeld_;
    pointer_.released = pointerWasHeld_ && !pointerNow;
    pointer_.held = pointerNow;
    pointerWasHeld_ = pointerNow;
    pointerTapped_ = false;
}

}  // namespace ll
