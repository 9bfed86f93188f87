/*
 * Plays the opening and closing of a piece and keeps it in step with its partner. Start finds the
 * animators and the partner, and ObjectClicked flips the state. Each piece also holds a copy of
 * the other's state, so a click updates both components.
 */
#include "game/interaction/simple_open_close.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace ll {

namespace {
// The nearest animator wins, starting with the object itself.
Animator* OwnOrAncestorAnimator(Object& o) {
    for (Object* p = &o; p; p = p->Parent())
        if (Animator* a = p->Get<Animator>()) return a;
    return nullptr;
}
}  // namespace

void SimpleOpenClose::Start() {
    animator = OwnOrAncestorAnimator(Obj());
    if (!animator) Log::Warning(Obj().Path() + ": SimpleOpenClose has no animator; clicks do nothing");
    if (objectOpen && animator) animator->Play("Open", 1);
    partner_ = animateAdditional ? animateAdditional->Get<SimpleOpenClose>() : nullptr;
    // A piece linked to itself counts as having no partner and works alone.
    if (partner_ == this) partner_ = nullptr;
    if (partner_) {
        animatorAdditional = OwnOrAncestorAnimator(*animateAdditional);
        hasAdditional = true;
        objectOpenAdditional = partner_->objectOpen;
    } else {
        if (animateAdditional) Log::Warning(Obj().Path() + ": its partner has no SimpleOpenClose; working alone");
        hasAdditional = false;
    }
}

void SimpleOpenClose::ObjectClicked() {
    if (!animator) return;
    myNormalizedTime = animator->NormalizedTime();
    // At 0.4, for example, the click is dropped and no state changes.
    if (myNormalizedTime < 1) return;  // still moving
    if (!hasAdditional || !partner_) {
        animator->Play(objectOpen ? "Close" : "Open", 0);
        objectOpen = !objectOpen;
        return;
    }
    if (objectOpen) {
        animator->Play("Close", 0);
        objectOpen = false;
        partner_->objectOpenAdditional = false;
        // A partner that is already closed stays put; only its copy of this piece's state has
        // changed.
        if (objectOpenAdditional) {
            if (animatorAdditional) animatorAdditional->Play("Close", 0);
            objectOpenAdditional = false;
            partner_->objectOpen = false;
        }
    } else {
        animator->Play("Open", 0);
        objectOpen = true;
        partner_->objectOpenAdditional = true;
        if (!objectOpenAdditional) {
            if (animatorAdditional) animatorAdditional->Play("Open", 0);
            objectOpenAdditional = true;
            partner_->objectOpen = true;
        }
    }
}

}  // namespace ll
