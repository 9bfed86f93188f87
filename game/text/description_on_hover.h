#pragma once
// Put on a menu entry: while the pointer is over it, the help line describes it (the hub's
// UI(TextCode)); leaving it clears the description lines.
#include "engine/core/component.h"

namespace ll {

class Zudevede;

class DescriptionOnHover : public Component {
public:
    int TextCode = -1;

    void Start() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;

private:
    Zudevede* hub_ = nullptr;
};

}  // namespace ll
