/*
 * Lays out the active rows once a frame, in child order, by carrying a running y that starts at 0
 * and falls by each row's height plus the spacing, so a first row 56 high puts the second at -64.
 */
#include "scenes/prefabs/row_stack.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ll {

void RowStack::LateUpdate() {
    float y = 0;
    for (Object* row : Obj().Children()) {
        if (row->IsDestroyed() || !row->ActiveSelf()) continue;
        auto* rect = row->Get<RectTransform>();
        if (!rect) continue;
        float height = minRowHeight;
        Object* labelObject = row->Find("Text");
        Text* label = labelObject ? labelObject->Get<Text>() : nullptr;
        auto* labelRect = labelObject ? labelObject->Get<RectTransform>() : nullptr;
        if (label && labelRect) {
            // Text 70 high gives 70 + 2 * 6 = 82; an empty label keeps minRowHeight.
            if (!label->text.empty()) height = std::max(minRowHeight, label->PreferredSize().y + 2 * padding);
            if (labelRect->sizeDelta.y != height) labelRect->sizeDelta.y = height;
        }
        if (rect->sizeDelta.y != height) rect->sizeDelta.y = height;
        if (rect->anchoredPosition.y != y) rect->anchoredPosition.y = y;
        y -= height + spacing;
    }
}

}  // namespace ll
