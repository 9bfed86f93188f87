/*
 * Keeps a value within a range and maps it both ways: pointer x to value on press and drag, and
 * value to fill and handle anchors in LateUpdate.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace ll {

float Slider::Sanitise(float v) const {
    // NaN and infinities become minValue. The bounds are sorted next, so minValue may exceed
    // maxValue.
    if (!std::isfinite(v)) v = minValue;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) { value_ = Sanitise(v); }

void Slider::SetValue(float v) {
    const float next = Sanitise(v);
    // Compared after clamping and rounding, so a drag within one whole-number step raises no
    // event.
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue == minValue) return 0;
    return glm::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    if (!IsInteractable()) return;
    const RectTransform* area = dragArea ? dragArea : Obj().Get<RectTransform>();
    if (!area) return;
    const UIRect r = area->ScreenRect();
    if (r.width <= 0) return;
    // With the area at x 100, 200 wide, and a range of 0..10, a pointer at 150 gives 0.25 and so
    // 2.5.
    SetValue(glm::mix(minValue, maxValue, glm::clamp((screenPoint.x - r.x) / r.width, 0.0f, 1.0f)));
}

void Slider::PointerDown(Vec2 screenPoint) {
    Selectable::PointerDown(screenPoint);
    SetFromPointer(screenPoint);
}

void Slider::PointerDrag(Vec2 screenPoint) { SetFromPointer(screenPoint); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    const float t = NormalizedValue();
    if (fillRect && !fillRect->IsDestroyed()) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = t;
    }
    if (handleRect && !handleRect->IsDestroyed()) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

}  // namespace ll
