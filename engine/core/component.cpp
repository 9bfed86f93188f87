/*
 * Lets a component switch itself on or off and own routines by passing the work to the scene of
 * its object; object_ is still null while a subclass constructor runs, so these calls are valid
 * only later.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace ll {

Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or under an inactive object only the flag is stored and the scene is not told.
    if (destroyed_ || !awoken_ || !object_->ActiveInHierarchy()) return;
    if (enabled)
        object_->GetScene().EnableComponent(*this);
    else
        object_->GetScene().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still start a
    // routine.
    if (destroyed_ || !object_->ActiveInHierarchy()) {
        Log::Warning("A routine could not start because " + object_->Path() + " is inactive");
        return {};
    }
    return object_->GetScene().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    object_->GetScene().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { object_->GetScene().Routines().StopOwnedBy(this); }

bool Component::IsRunning(RoutineHandle handle) const { return object_->GetScene().Routines().IsRunning(handle); }

}  // namespace ll
