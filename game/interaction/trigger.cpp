/*
 * Keeps IsIn in step with colliders tagged as the player; others are ignored.
 */
#include "game/interaction/trigger.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "game/core/tags.h"

namespace ll {

void Trigger::OnTriggerEnter(Collider& other) {
    if (!other.Obj().CompareTag(tags::kPlayer)) return;
    if (!Permanent)
        if (Collider* own = Obj().Get<Collider>()) own->SetEnabled(false);  // fires once
    IsIn = true;
}

void Trigger::OnTriggerExit(Collider& other) {
    if (!other.Obj().CompareTag(tags::kPlayer)) return;
    // A one-shot volume ignores exits, so its IsIn stays set.
    if (Permanent) IsIn = false;
}

}  // namespace ll
