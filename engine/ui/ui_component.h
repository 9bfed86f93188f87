#pragma once
// Base of the UI components, so the per-frame walks (drawing, pointer rays) tell them apart with
// one cast and a switch instead of a cast per type.
#include <cstdint>

#include "engine/core/component.h"

namespace ll {

enum class UIKind : uint8_t { RectTransform, Canvas, Group, Image, Text, Control, Other };

class UIComponent : public Component {
public:
    virtual UIKind Kind() const { return UIKind::Other; }
};

}  // namespace ll
