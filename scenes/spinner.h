#pragma once
// Turns its object about the vertical axis.
#include "engine/core/component.h"

namespace ll {

class Spinner : public Component {
public:
    float degreesPerSecond = 45.0f;
    void Update() override;
};

}  // namespace ll
