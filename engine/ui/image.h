#pragma once
// A picture on the UI: a tinted rectangle, or a named picture (a texture the renderer knows by
// name, or a procedural picture). Fill amount cuts the picture for bars.
#include <string>

#include "engine/ui/graphic.h"

namespace ll {

enum class FillMethod { Horizontal, Vertical };  // grows from the left / from the bottom

class Image : public Graphic {
public:
    UIKind Kind() const override { return UIKind::Image; }
    std::string sprite;  // empty: a plain rectangle in the colour
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1
};

}  // namespace ll
