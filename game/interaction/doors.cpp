/*
 * Plays the door's opening state when the player enters its trigger, then disables itself.
 */
#include "game/interaction/doors.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/core/tags.h"

namespace ll {

void Doors::OnTriggerEnter(Collider& other) {
    if (!other.Obj().CompareTag(tags::kPlayer)) return;
    // A missing animator is only logged; the component still disables itself.
    if (Animator* animator = Obj().Get<Animator>())
        animator->Play("Door_open");
    else
        Log::Warning(Obj().Path() + ": Doors has no animator to swing");
    SetEnabled(false);  // the door opens once
}

}  // namespace ll
