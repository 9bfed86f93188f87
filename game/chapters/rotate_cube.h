#pragma once
// A constant spinner: speed degrees a frame about its own x, y and z axes, whatever the frame time.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class rotateCube : public Component {
public:
    Vec3 speed{0, 0, 0};

    void Update() override;
};

}  // namespace ll
