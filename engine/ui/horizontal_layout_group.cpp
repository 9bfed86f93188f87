/*
 * Places a row of children by measuring them all first and then writing their anchors, sizes and
 * positions. Both passes and the preferred sizes use the same measuring helper, so inactive
 * children and those without a RectTransform are skipped alike. Work is done in the group's own
 * units, y up, before its scale.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"

namespace ll {
namespace {

// A child's size in the group's own units (its local scale included), after fitting it.
bool ChildSize(Object& child, Vec2 inner, Vec2& size) {
    if (!child.ActiveSelf()) return false;
    RectTransform* rt = child.Get<RectTransform>();
    if (!rt) return false;
    // The fitter goes first, so that the rectangle read below already has the fitted size.
    if (ContentSizeFitter* fitter = child.Get<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->Apply();
    const UIRect r = rt->RectIn({0, 0, inner.x, inner.y}, {1, 1});
    size = {r.width, r.height};
    return true;
}

}  // namespace

// Measured against an empty rect, so a stretched child counts only its sizeDelta, times its scale.
float HorizontalLayoutGroup::PreferredWidth() const {
    float width = padding.left + padding.right;
    int count = 0;
    Vec2 size;
    for (Object* child : Obj().Children())
        if (ChildSize(*child, {0, 0}, size)) {
            width += size.x;
            ++count;
        }
    return width + spacing * static_cast<float>(std::max(0, count - 1));
}

float HorizontalLayoutGroup::PreferredHeight() const {
    float height = 0;
    Vec2 size;
    for (Object* child : Obj().Children())
        if (ChildSize(*child, {0, 0}, size)) height = std::max(height, size.y);
    return height + padding.top + padding.bottom;
}

void HorizontalLayoutGroup::Arrange() {
    const RectTransform* own = Obj().Get<RectTransform>();
    if (!own) return;
    UIRect parent;
    Vec2 parentScale;
    ParentFrame(Obj().Parent(), parent, parentScale);
    Vec2 scale;
    const UIRect r = own->RectIn(parent, parentScale, &scale);
    // RectIn returns a size with the scale multiplied in; dividing gives the units the children
    // are placed in.
    const Vec2 inner(scale.x != 0 ? r.width / scale.x : 0, scale.y != 0 ? r.height / scale.y : 0);

    float total = 0;
    int count = 0;
    Vec2 size;
    for (Object* child : Obj().Children())
        if (ChildSize(*child, inner, size)) {
            total += size.x;
            ++count;
        }
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);

    const int a = static_cast<int>(childAlignment);
    // The value splits into column and row: 5 gives column 2 and row 1, so hx = 1 (right) and vy =
    // 0.5 (middle).
    const float hx = a % 3 * 0.5f, vy = a / 3 * 0.5f;
    const float availW = inner.x - padding.left - padding.right;
    const float availH = inner.y - padding.top - padding.bottom;
    float x = padding.left + (availW - total) * hx;
    for (Object* child : Obj().Children()) {
        if (!ChildSize(*child, inner, size)) continue;
        RectTransform* rt = child->Get<RectTransform>();
        const Vec3 s = child->LocalScale();
        const float y = padding.bottom + (availH - size.y) * (1 - vy);
        rt->anchorMin = rt->anchorMax = {0, 0};
        // With both anchors on one point, sizeDelta is the whole size before scaling: a child
        // measured 100 wide at scale 2 gets 50. The next pass measures 100 again, so repeated runs
        // don't drift.
        rt->sizeDelta = {s.x != 0 ? size.x / s.x : size.x, s.y != 0 ? size.y / s.y : size.y};
        rt->anchoredPosition = {x + rt->pivot.x * size.x, y + rt->pivot.y * size.y};
        x += size.x + spacing;
    }
}

}  // namespace ll
