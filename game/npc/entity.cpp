/*
 * Each frame picks one of standing, walking or catching, from Idle and the distance to the player,
 * and a catch hands over to DeadSequence.
 */
#include "game/npc/entity.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "game/core/pause.h"
#include "game/npc/walk_parts.h"

namespace ll {

float Entity::CatchDistance() const { return (Agent ? Agent->stoppingDistance : 0.0f) + kCatchMargin; }

void Entity::Start() {
    FindParts();
    Target = player;
    // A person's face is where a caught player looks, when the scene names nothing else.
    if (!LookAt) LookAt = Obj().Find("Body/Head/Cam Target");
    Stand();
}

void Entity::Update() {
    if (Idle) {
        Stand();
        SetAnimAction(kActionStand);
        return;
    }
    if (!Target) return;
    if (DistanceToPlayer() <= CatchDistance()) {
        Stand();
        if (Hit) return;
        if (DevMode) {
            SetAnimAction(kActionStand);
            return;
        }
        // Set before the routine starts, so the next frame in reach returns above and the death
        // sequence is not started twice.
        Hit = true;
        SetAnimAction(kActionAttack);
        StartRoutine(DeadSequence());
        return;
    }
    SetAnimAction(Chase() ? kActionWalk : kActionStand);
}

Routine Entity::DeadSequence() {
    // Off for the whole wait below; NPCDialogue reads it too and offers no talk meanwhile.
    if (Pause) Pause->Pauseable = false;
    if (Crosshair) Crosshair->SetTrigger("CrossOff");
    if (Pause) Pause->Player.SetMovement(false);
    LookCameraAt(LookAt);
    co_await WaitReal(1.3);
    if (Pause) Pause->YouDead();
}

}  // namespace ll
