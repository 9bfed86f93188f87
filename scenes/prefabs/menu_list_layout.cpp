/*
 * Stacks an object's active children downwards, so hiding one closes its gap.
 */
#include "scenes/prefabs/menu_list_layout.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace ll {

void MenuListLayout::LateUpdate() {
    float y = 0;
    for (Object* child : Obj().Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rt = child->Get<RectTransform>();
        if (!rt) continue;
        if (rt->anchoredPosition.y != y) rt->anchoredPosition.y = y;
        // Down is negative: 72 and 14 give 0, -86, -172.
        y -= entryHeight + spacing;
    }
}

}  // namespace ll
