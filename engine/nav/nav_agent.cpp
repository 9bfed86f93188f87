/*
 * Hands an agent's requests to the current NavSystem and settles what it can alone when there is
 * none. Enabling adds the agent to that system and disabling removes it.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/nav/nav_system.h"

namespace ll {

bool NavAgent::SetDestination(Vec3 target) {
    NavSystem* n = NavSystem::Current();
    if (!n || crowdIndex_ < 0) {
        // Not on the mesh (no mesh yet, or placed off it): try once to get on where we stand.
        if (!n || !IsActiveAndEnabled() || !n->Warp(*this, Obj().Position())) {
            Log::Warning("NavAgent " + Obj().Path() + ": not on a navigation mesh, destination ignored");
            return false;
        }
    }
    return n->Request(*this, target);
}

bool NavAgent::Warp(Vec3 position) {
    NavSystem* n = NavSystem::Current();
    if (!n || !IsActiveAndEnabled()) {
        // Here the object goes to the raw position, unsnapped, and false is returned although it
        // has moved.
        Obj().SetPosition(position);
        return false;
    }
    return n->Warp(*this, position);
}

void NavAgent::ResetPath() {
    if (NavSystem* n = NavSystem::Current()) n->Stop(*this);
    hasPath_ = false;
    remaining_ = 0;
}

void NavAgent::OnEnable() {
    if (NavSystem* n = NavSystem::Current()) n->Add(*this);
}

void NavAgent::OnDisable() {
    if (NavSystem* n = NavSystem::Current()) n->Remove(*this);
    // Velocity() would otherwise go on reporting the last walking speed while disabled.
    velocity_ = Vec3(0);
}

}  // namespace ll
