#pragma once
// Arranges the active children (those with a RectTransform) left to right with spacing and
// padding, aligned inside the rect by childAlignment. Children keep their own sizes; their
// anchors are set to the rect's bottom-left corner. While enabled it re-arranges every
// LateUpdate (cheap, no allocation); disabling it freezes the children where they are, and
// enabling it again re-arranges at once.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text_layout.h"

namespace ll {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public Component {
public:
    float spacing = 0;
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Arrange();
    // Width the children need: padding, their widths and the spacing between them.
    float PreferredWidth() const;
    float PreferredHeight() const;

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

}  // namespace ll
