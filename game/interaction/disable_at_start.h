#pragma once
// Hides its own object when the scene starts (things a chapter script shows later).
#include "engine/core/component.h"

namespace ll {

class DisableAtStart : public Component {
public:
    void Start() override;
};

}  // namespace ll
