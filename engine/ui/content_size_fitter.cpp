/*
 * Copies a measured preferred size into the object's RectTransform at each late update, so the
 * rectangle follows its content.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/object.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ll {

void ContentSizeFitter::Apply() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    RectTransform* rt = Obj().Get<RectTransform>();
    if (!rt) return;
    Vec2 preferred = rt->sizeDelta;
    // Text takes precedence over a layout group; with neither, the size stays as it was. Both axes
    // are measured before either is written.
    if (Text* text = Obj().Get<Text>()) {
        preferred = atlas ? text->PreferredSize(*atlas) : text->PreferredSize();
    } else if (HorizontalLayoutGroup* group = Obj().Get<HorizontalLayoutGroup>()) {
        preferred = {group->PreferredWidth(), group->PreferredHeight()};
    } else {
        return;
    }
    if (horizontalFit == FitMode::PreferredSize) rt->sizeDelta.x = preferred.x;
    if (verticalFit == FitMode::PreferredSize) rt->sizeDelta.y = preferred.y;
}

}  // namespace ll
