/*
 * Measures the label at its widest allowed width each frame, then sizes the label's rect and the
 * plate's rect from that one result.
 */
#include "scenes/prefabs/text_plate.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ll {

void TextPlate::LateUpdate() {
    auto* plate = Obj().Get<RectTransform>();
    auto* text = label ? label->Obj().Get<RectTransform>() : nullptr;
    if (!plate || !text) return;
    Vec2 size{0, 0};
    if (!label->text.empty()) {
        // Wrapped at the widest the plate may be, then as wide as the longest line.
        if (text->sizeDelta.x != maxWidth) text->sizeDelta.x = maxWidth;
        size = label->PreferredSize();
        size.x = std::min(size.x, maxWidth);
    }
    // The text rect keeps at least one unit each way, even when the plate shrinks to zero.
    const Vec2 textSize{std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
    if (text->sizeDelta != textSize) text->sizeDelta = textSize;
    // With the default padding, text measuring 300 by 40 gives a plate of 340 by 68.
    const Vec2 plateSize = label->text.empty() ? Vec2(0, 0) : size + 2.0f * padding;
    if (plate->sizeDelta != plateSize) plate->sizeDelta = plateSize;
}

}  // namespace ll
