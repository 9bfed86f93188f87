#pragma once
// Where a UI element sits: anchors (0..1 of the parent rect), a pivot, an anchored position and a
// size delta, all in canvas units (y up, see canvas.h). The parent rect is the nearest ancestor
// with a RectTransform, or the whole canvas. The object's local scale (x, y) scales the element
// and its children about its pivot, which is how the crosshair and the fade pulse.
#include "engine/ui/ui_component.h"
#include "engine/core/math.h"

namespace ll {

class Canvas;
class Object;

// An axis-aligned rectangle: in canvas units (origin bottom left, y up) or, for ScreenRect,
// pixels (origin top left, y down). x, y is the minimum corner in its own convention.
struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const UIRect&) const = default;
};

class RectTransform : public UIComponent {
public:
    UIKind Kind() const override { return UIKind::RectTransform; }
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot's offset from the anchor reference point
    Vec2 sizeDelta{100, 100};     // size beyond what the anchors span

    // The element's rect inside a parent rect whose content is scaled by parentScale; also gives
    // the scale its own children inherit.
    UIRect RectIn(const UIRect& parent, Vec2 parentScale, Vec2* childScale = nullptr) const;
    // In canvas units, from the parents up to the canvas.
    UIRect CanvasRect() const;
    // In screen pixels, origin top left.
    UIRect ScreenRect() const;
    // Width and height in canvas units (scale included).
    Vec2 Size() const {
        const UIRect r = CanvasRect();
        return {r.width, r.height};
    }

    // Prefab helpers.
    // Fixed size, centred on the parent's centre plus offset.
    RectTransform& Centre(Vec2 size, Vec2 offset = {0, 0});
    // Fills the parent, inset on every side (left, bottom, right, top).
    RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchored at a point of the parent (0..1), with the pivot there too: Place({1,1}, size, {-20,-20})
    // puts the element 20 units in from the top-right corner.
    RectTransform& Place(Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});
};

// The parent rect and the scale its content gets, for an object placed under `parent`
// (walks up to the nearest RectTransform or canvas). False if there is no canvas above.
bool ParentFrame(const Object* parent, UIRect& rect, Vec2& scale);

// The element's centre in screen pixels (origin top left); the script's "click PATH" puts the
// pointer here. An object with no RectTransform gives the centre of its canvas.
Vec2 UIScreenCentre(const Object& object);

// Canvas units of the object's canvas -> screen pixels (origin top left), and back.
Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint);
Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screenPoint);

}  // namespace ll
