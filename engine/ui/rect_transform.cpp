/*
 * Resolves anchors, pivots, offsets and scales into rectangles. Canvas space has its origin at the
 * bottom left with y up, while screen space has y down, so conversions flip y as well as scale. A
 * rectangle depends on its parent's, so ParentFrame climbs to the root canvas and RectIn is
 * applied on the way back down. Nothing is cached; each query walks the chain again.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace ll {

UIRect RectTransform::RectIn(const UIRect& parent, Vec2 parentScale, Vec2* childScale) const {
    const Vec2 lo = parent.Min() + anchorMin * Vec2(parent.width, parent.height);
    const Vec2 hi = parent.Min() + anchorMax * Vec2(parent.width, parent.height);
    // sizeDelta adds to the span between the anchors: in a parent 200 wide at scale 1, anchors 0
    // and 1 with sizeDelta -20 give 180.
    const Vec2 size = (hi - lo) + sizeDelta * parentScale;
    const Vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition * parentScale;
    const Vec3 local = Obj().LocalScale();
    const Vec2 own(local.x, local.y);
    const Vec2 scaled = size * own;
    if (childScale) *childScale = parentScale * own;
    // Scaling happens about the pivot, so the pivot point stays put and the corner moves.
    const Vec2 minCorner = pivotPoint - scaled * pivot;
    return {minCorner.x, minCorner.y, scaled.x, scaled.y};
}

bool ParentFrame(const Object* parent, UIRect& rect, Vec2& scale) {
    for (const Object* o = parent; o; o = o->Parent()) {
        if (const Canvas* c = o->Get<Canvas>(); c && c->IsRoot()) {
            const Vec2 size = c->Size();
            rect = {0, 0, size.x, size.y};
            scale = {1, 1};
            return true;
        }
        // Objects with neither a root canvas nor a RectTransform are passed over, and their own
        // scale is not counted. The result is filled in even when no canvas is found.
        if (const RectTransform* rt = o->Get<RectTransform>()) {
            UIRect outer;
            Vec2 outerScale;
            const bool found = ParentFrame(o->Parent(), outer, outerScale);
            rect = rt->RectIn(outer, outerScale, &scale);
            return found;
        }
    }
    // Not under a canvas: lay it out against the bare screen.
    rect = {0, 0, static_cast<float>(Screen().width), static_cast<float>(Screen().height)};
    scale = {1, 1};
    return false;
}

UIRect RectTransform::CanvasRect() const {
    if (const Canvas* c = Obj().Get<Canvas>(); c && c->IsRoot()) {
        const Vec2 size = c->Size();
        return {0, 0, size.x, size.y};
    }
    UIRect parent;
    Vec2 scale;
    ParentFrame(Obj().Parent(), parent, scale);
    return RectIn(parent, scale);
}

Vec2 CanvasToScreen(const Canvas& canvas, Vec2 p) {
    const float s = canvas.ScaleFactor();
    return {p.x * s, Screen().height - p.y * s};
}

Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 p) {
    const float s = canvas.ScaleFactor();
    return {p.x / s, (Screen().height - p.y) / s};
}

UIRect RectTransform::ScreenRect() const {
    const UIRect r = CanvasRect();
    const Canvas* canvas = FindCanvas(Obj());
    const float s = canvas ? canvas->ScaleFactor() : 1.0f;
    // The screen rect starts at its top edge, so the top in canvas units, y + height, is what gets
    // flipped.
    return {r.x * s, Screen().height - (r.y + r.height) * s, r.width * s, r.height * s};
}

RectTransform& RectTransform::Centre(Vec2 size, Vec2 offset) {
    anchorMin = anchorMax = pivot = {0.5f, 0.5f};
    sizeDelta = size;
    anchoredPosition = offset;
    return *this;
}

RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With left 10 and right 30 in a parent 200 wide, sizeDelta is -40 and the offset -10: 160
    // wide, centred on 90, from 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return *this;
}

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 offset) {
    // Using the anchor as pivot too makes offset the gap between matching points: anchor (1, 1)
    // with offset (-10, -10) sits 10 units in from the top right corner.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = offset;
    return *this;
}

Vec2 UIScreenCentre(const Object& object) {
    if (const RectTransform* rt = object.Get<RectTransform>()) return rt->ScreenRect().Centre();
    if (const Canvas* c = FindCanvas(object)) {
        const Vec2 size = c->Size();
        return CanvasToScreen(*c, size * 0.5f);
    }
    return {Screen().width * 0.5f, Screen().height * 0.5f};
}

}  // namespace ll
