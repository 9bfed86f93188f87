/*
 * Chooses a control's tint from its state at each LateUpdate and writes it to the target picture.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_group.h"

namespace ll {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UIGroup::Interactable(Obj());
}

void Selectable::OnDisable() {
    // Cleared so the control does not come back highlighted or pressed.
    hovered_ = pressed_ = false;
    if (targetGraphic && !targetGraphic->IsDestroyed()) targetGraphic->stateTint = colors.normal;
}

void Selectable::LateUpdate() {
    if (!targetGraphic || targetGraphic->IsDestroyed()) return;
    // Disabled wins over everything. A held press with the pointer moved off shows as normal.
    const Color& tint = !IsInteractable() ? colors.disabled
                        : pressed_ && hovered_ ? colors.pressed
                        : hovered_             ? colors.highlighted
                                               : colors.normal;
    targetGraphic->stateTint = tint;
}

}  // namespace ll
