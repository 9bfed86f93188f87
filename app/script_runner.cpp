/*
 * Plays parsed steps into the input layer as the real clock reaches them. PollInput ends the holds
 * that have run out, then hands the due steps to Fire, which taps, starts a hold or calls a hook
 * for the pointer or the player. A step whose target can't be found or clicked is logged and sets
 * the failure flag, and the script carries on.
 */
#include "app/script_runner.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_group.h"

namespace ll {
namespace {
// Slack for rounding in the clock: a step at 1.5 fires when the clock reads 1.4999999 rather than
// a frame later.
constexpr double kEpsilon = 1e-6;

// Depth first, parent before children, so of several objects with the same name the first one met
// in that order wins.
Object* FindNamed(Object& o, const std::string& name) {
    if (o.Name() == name) return &o;
    for (Object* c : o.Children())
        if (Object* f = FindNamed(*c, name)) return f;
    return nullptr;
}

bool IsSelfOrAncestor(const Object* ancestor, const Object* o) {
    for (; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// The control a click on this object reaches: itself or the nearest one above it.
Selectable* ControlOf(Object* o) {
    for (; o; o = o->Parent())
        if (Selectable* s = o->Get<Selectable>()) return s;
    return nullptr;
}
}  // namespace

std::string ScriptRunner::ClickProblem(Object& target, Vec2 centre) const {
    if (!target.ActiveInHierarchy() || UIGroup::EffectiveAlpha(target) <= 0) return "it is hidden";
    // Without a hit test hook the target counts as hit, so covering can't be detected.
    Object* hit = uiHit ? uiHit(centre) : &target;
    Selectable* control = ControlOf(&target);
    // The hit may be the target, something inside it, or another part of the same control. For a
    // label inside a button, a hit on the button's own surface still counts.
    const bool reaches = hit && (IsSelfOrAncestor(&target, hit) || (control && ControlOf(hit) == control));
    if (!reaches)
        return hit ? "it is covered by " + hit->Path() : "nothing there catches the pointer";
    if ((control && !control->IsInteractable()) || !UIGroup::Interactable(target)) return "it is not interactable";
    return {};
}

Object* ScriptRunner::FindByName(const std::string& name) const {
    Scene* scene = Scenes().Active();
    if (!scene) return nullptr;
    for (Object* root : scene->Roots())
        if (Object* f = FindNamed(*root, name)) return f;
    return nullptr;
}

void ScriptRunner::PollInput(InputActions& input) {
    const double now = Time().RealClock();
    // Holds end before new steps fire. If one hold of W runs out at 2 and another starts at 2, the
    // opposite order would release the key just pressed.
    for (size_t i = 0; i < holds_.size();) {
        if (now + kEpsilon >= holds_[i].until) {
            if (holds_[i].isAxis)
                input.SetAxis(InputSource::Script, holds_[i].axis, 0);
            else
                input.SetHeld(InputSource::Script, holds_[i].action, false);
            // The last entry fills the gap and the index stays put, so the moved entry is checked
            // as well.
            holds_[i] = holds_.back();
            holds_.pop_back();
        } else {
            ++i;
        }
    }
    while (next_ < steps_.size() && now + kEpsilon >= steps_[next_].at) Fire(steps_[next_++], input, now);
}

void ScriptRunner::Fire(const ScriptStep& step, InputActions& input, double now) {
    switch (step.kind) {
        case ScriptStep::Kind::Press: input.Tap(InputSource::Script, step.action); break;
        case ScriptStep::Kind::Hold:
            input.SetHeld(InputSource::Script, step.action, true);
            // The end is counted from the moment of firing, not from the scripted time: a 1.2 s
            // hold fired late at 2.01 lasts until 3.21.
            holds_.push_back({now + step.duration, false, step.action, {}});
            break;
        case ScriptStep::Kind::Axis:
            input.SetAxis(InputSource::Script, step.axis, step.value);
            holds_.push_back({now + step.duration, true, {}, step.axis});
            break;
        case ScriptStep::Kind::Key: input.TapRawKey(step.key); break;
        case ScriptStep::Kind::Click: {
            Scene* scene = Scenes().Active();
            Object* target = scene ? scene->Find(step.target) : nullptr;
            // No scene, no such element, no hook and no centre all end in the same error below.
            std::optional<Vec2> centre = target && uiCentre ? uiCentre(*target) : std::nullopt;
            if (!centre) {
                Log::Error("Script line " + std::to_string(step.line) + ": no UI element at " + step.target);
                failed_ = true;
                break;
            }
            if (const std::string problem = ClickProblem(*target, *centre); !problem.empty()) {
                Log::Error("Script line " + std::to_string(step.line) + ": cannot click " + step.target + ": " +
                           problem);
                failed_ = true;
                break;
            }
            input.TapPointer(InputSource::Script, *centre);
            break;
        }
        case ScriptStep::Kind::LookAt:
        case ScriptStep::Kind::WalkTo: {
            Object* target = FindByName(step.target);
            auto& handler = step.kind == ScriptStep::Kind::LookAt ? lookAt : walkTo;
            // A missing object fails the run, while a missing handler only logs a warning.
            if (!target) {
                Log::Error("Script line " + std::to_string(step.line) + ": no object named " + step.target);
                failed_ = true;
            } else if (!handler) {
                Log::Warning("Script line " + std::to_string(step.line) + ": nothing drives the player here");
            } else {
                handler(*target);
            }
            break;
        }
    }
}

}  // namespace ll
