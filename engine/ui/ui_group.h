#pragma once
// A UI group (canvas group): opacity, interactable and ray-catching for a whole subtree. Opacity
// multiplies down the tree; a group that is not interactable or does not catch pointer rays
// switches that off for everything below it. A disabled group component has no effect.
#include "engine/ui/ui_component.h"

namespace ll {

class Object;

class UIGroup : public UIComponent {
public:
    UIKind Kind() const override { return UIKind::Group; }
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;

    // Opacity of the object and everything below it (this and every group above, multiplied).
    static float EffectiveAlpha(const Object& object);
    static bool Interactable(const Object& object);
    static bool BlocksRaycasts(const Object& object);
};

}  // namespace ll
