/*
 * Runs the click handlers only while the button is interactable.
 */
#include "engine/ui/button.h"

namespace ll {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace ll
