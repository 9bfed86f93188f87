#pragma once
// What Image and Text share: a colour and whether the element catches the pointer.
#include "engine/ui/ui_component.h"
#include "engine/core/math.h"

namespace ll {

class Graphic : public UIComponent {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Set by a button or slider for its hover/press/disabled look; multiplies the colour when drawn.
    Color stateTint{1, 1, 1, 1};
};

}  // namespace ll
