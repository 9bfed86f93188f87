#pragma once
// A button: calls its onClick handlers when clicked while interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ll {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    // What a pointer click does; ignored unless interactable.
    void Click();
    void OnPointerClick() override { Click(); }
};

}  // namespace ll
