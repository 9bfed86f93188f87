#pragma once
// A backing plate that fits its label: every frame the plate's rect (this object's) becomes the
// label's preferred size plus padding, and the label's rect the text's own size, so the plate
// is as large as what it says and no larger. An empty label shrinks the plate to nothing.
// The plate's pivot should sit where it is anchored (a corner), so it grows away from it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class Text;

class TextPlate : public Component {
public:
    Text* label = nullptr;
    Vec2 padding{20, 14};  // canvas units on each side
    float maxWidth = 900;  // the label wraps beyond this

    void LateUpdate() override;
};

}  // namespace ll
