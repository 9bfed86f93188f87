#pragma once
// Always turns to face the player (the main camera), about the vertical axis.
#include "engine/core/component.h"

namespace ll {

class Object;

class RotateToPlayer : public Component {
public:
    void Start() override;
    void Update() override;

private:
    Object* camera_ = nullptr;
};

}  // namespace ll
