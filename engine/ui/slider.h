#pragma once
// A slider from min to max, left to right. Pressing or dragging on it sets the value under the
// pointer; the fill and handle rects (optional) follow the value.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ll {

class RectTransform;

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;
    RectTransform* fillRect = nullptr;    // its right edge (anchorMax.x) follows the value
    RectTransform* handleRect = nullptr;  // its anchors follow the value
    RectTransform* dragArea = nullptr;    // where the pointer maps to min..max; null: the slider's own rect

    float Value() const { return value_; }
    // Clamped to min..max (and rounded with wholeNumbers); calls onValueChanged if it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

    void PointerDown(Vec2 screenPoint) override;
    void PointerDrag(Vec2 screenPoint) override;
    void LateUpdate() override;

private:
    float Sanitise(float v) const;
    void SetFromPointer(Vec2 screenPoint);
    float value_ = 0;
};

}  // namespace ll
