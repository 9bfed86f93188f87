#pragma once
// A click-to-open piece of furniture (a cabinet door, a wardrobe wing) driven by the "Open" and
// "Close" states of its animator. A partner (the other wing) follows: opening one opens a closed
// partner, closing one closes an open partner. A click while a movement runs is ignored.
#include "engine/core/component.h"

namespace ll {

class Animator;
class Object;

class SimpleOpenClose : public Component {
public:
    Animator* animator = nullptr;            // its own animation (or the nearest ancestor's)
    Animator* animatorAdditional = nullptr;  // the partner's animation
    bool objectOpen = false;
    bool objectOpenAdditional = false;
    Object* animateAdditional = nullptr;     // the partner
    bool hasAdditional = false;
    float myNormalizedTime = 0;

    void Start() override;
    // Open or close; a scene binds it to whatever should work the piece.
    void ObjectClicked();

private:
    SimpleOpenClose* partner_ = nullptr;
};

}  // namespace ll
