/*
 * Answers what the groups around an object add up to by climbing from it to the root, treating
 * disabled groups as absent.
 */
#include "engine/ui/ui_group.h"

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ll {

float UIGroup::EffectiveAlpha(const Object& object) {
    float a = 1.0f;
    // The object's own group counts too: 0.5 here and 0.4 on the parent give 0.2.
    for (const Object* o = &object; o; o = o->Parent())
        if (const UIGroup* g = o->Get<UIGroup>(); g && g->Enabled()) a *= glm::clamp(g->alpha, 0.0f, 1.0f);
    return a;
}

bool UIGroup::Interactable(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent())
        if (const UIGroup* g = o->Get<UIGroup>(); g && g->Enabled() && !g->interactable) return false;
    return true;
}

bool UIGroup::BlocksRaycasts(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent())
        if (const UIGroup* g = o->Get<UIGroup>(); g && g->Enabled() && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace ll
