#pragma once
// Sizes its RectTransform to the preferred size of its Text (or of a HorizontalLayoutGroup on the
// same object), per axis. The size is written to sizeDelta, so the anchors should not stretch
// in a fitted axis.
#include "engine/core/component.h"

namespace ll {

class GlyphAtlas;

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    GlyphAtlas* atlas = nullptr;  // measures text; null: GlyphAtlas::Shared()

    void Apply();
    void LateUpdate() override { Apply(); }
};

}  // namespace ll
