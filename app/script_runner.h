#pragma once
// Plays a parsed input script through the scripted input source, frame by frame, on the real clock.
// look-at and walk-to are handed to whoever drives the player (the first-person controller's
// automation); click finds the UI element and taps the pointer at its centre, so it goes through the
// same path as a mouse. A click that could not reach its element (hidden, covered, or not
// interactable) is not tapped at all: it fails the run with its line number instead of clicking
// whatever lies under it.
#include <functional>
#include <optional>
#include <vector>

#include "app/script.h"
#include "engine/core/engine.h"

namespace ll {

class ScriptRunner : public EngineSystem {
public:
    explicit ScriptRunner(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

    // Where a UI element's centre is on screen (pixels, top-left origin); nullopt if it has no rect.
    std::function<std::optional<Vec2>(Object&)> uiCentre;
    // The topmost pointer target at a screen point, or nullptr; unset: the element itself.
    std::function<Object*(Vec2)> uiHit;
    std::function<void(Object& target)> lookAt;
    std::function<void(Object& target)> walkTo;

    void PollInput(InputActions& input) override;
    bool Failed() const { return failed_; }
    bool Finished() const { return next_ >= steps_.size() && holds_.empty(); }

private:
    struct Timed {
        double until;
        bool isAxis;
        Action action;
        AxisId axis;
    };
    void Fire(const ScriptStep& step, InputActions& input, double now);
    Object* FindByName(const std::string& name) const;
    // Why a click at the element's centre would not reach it, or empty if it would.
    std::string ClickProblem(Object& target, Vec2 centre) const;

    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    std::vector<Timed> holds_;
    bool failed_ = false;
};

}  // namespace ll
