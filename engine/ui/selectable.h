#pragma once
// What buttons, sliders and dropdowns share: interactable, a target picture tinted by state
// (normal / highlighted / pressed / disabled), and the pointer calls the UI event system makes.
// A control reacts only while it is interactable, enabled, active, and every UI group above it
// is interactable.
#include "engine/ui/ui_component.h"
#include "engine/core/math.h"

namespace ll {

class Graphic;

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public UIComponent {
public:
    UIKind Kind() const override { return UIKind::Control; }
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // usually the control's background Image
    ColorBlock colors;

    bool IsInteractable() const;
    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }

    // From the UI event system (screen pixels, origin top left).
    virtual void PointerDown(Vec2 screenPoint) { pressed_ = true; }
    virtual void PointerDrag(Vec2 screenPoint) {}
    virtual void PointerUp() { pressed_ = false; }

    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }
    void OnDisable() override;
    void LateUpdate() override;  // applies the tint

protected:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace ll
