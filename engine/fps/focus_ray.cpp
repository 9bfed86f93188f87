/*
 * Casts a ray through the middle of the camera's view and keeps the usable component it lands on
 * as the current focus. The focus is held as two pointers to one component, the interface for the
 * calls and the Component for the destroyed check, so both are set and reset together.
 */
#include "engine/fps/focus_ray.h"

#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace ll {

iInteract* FocusRay::FindOn(const Object& o, Component** asComponent) {
    for (auto& c : o.Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* i = dynamic_cast<iInteract*>(c.get())) {
            if (asComponent) *asComponent = c.get();
            return i;
        }
    }
    return nullptr;
}

void FocusRay::Clear() {
    iInteract* old = cur_;
    Component* oldComponent = curComponent_;
    // The members are emptied before the exit call, so a handler that asks for the focus or clears
    // it again finds none.
    cur_ = nullptr;
    curComponent_ = nullptr;
    if (old && oldComponent && !oldComponent->IsDestroyed()) old->OnMouseExit1();
}

void FocusRay::Cast(const Camera* camera) {
    // A focused thing that was destroyed is forgotten without a call.
    if (curComponent_ && curComponent_->IsDestroyed()) {
        cur_ = nullptr;
        curComponent_ = nullptr;
    }
    iInteract* hitInteract = nullptr;
    Component* hitComponent = nullptr;
    if (camera && camera->IsActiveAndEnabled()) {
        RaycastHit hit;
        if (Physics::Raycast(camera->ViewportPointToRay(Vec3(0.5f, 0.5f, 0)), distance, mask, hit))
            hitInteract = FindOn(*hit.object, &hitComponent);
    }
    if (!hitInteract) {
        Clear();
        return;
    }
    // During this call Current() still gives the previous focus.
    hitInteract->OnMouseOver1();
    if (hitInteract != cur_) {
        iInteract* old = cur_;
        Component* oldComponent = curComponent_;
        cur_ = hitInteract;
        curComponent_ = hitComponent;
        if (old && oldComponent && !oldComponent->IsDestroyed()) old->OnMouseExit1();
    }
}

}  // namespace ll
