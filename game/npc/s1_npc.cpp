#include "game/npc/s1_npc.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "game/npc/walk_parts.h"

namespace ll {

void S1NPC::Start() { FindParts(); }

void S1NPC::ToTarget() {
    _ToTarget = true;
    WalkToTarget();
}

void S1NPC::Update() {
    if (!_ToTarget) return;
    // Without an agent there is no walk: he has arrived where he stands.
    if (Agent && (Agent->PathPending() || !Arrived(Agent->RemainingDistance(), Agent->stoppingDistance))) return;
    if (Agent) Agent->isStopped = true;
    SetAction(Anim, kActionStand);
    if (Target2) {
        // Faces the point about the vertical axis; he does not lean towards it.
        Vec3 to = Target2->Position() - Obj().Position();
        to.y = 0;
        if (glm::dot(to, to) > 1e-8f) Obj().SetRotation(LookRotation(to));
    }
    _ReachTarget = true;
}

}  // namespace ll
