#pragma once
// Keeps a distant light off: on while the camera is nearer than VisibilityDistance, off when
// farther, and (with UseFloorHeight) off whenever the camera is on another floor.
#include "engine/core/component.h"

namespace ll {

class Light;
class Object;

class LightOptimize : public Component {
public:
    Object* DistanceFromObject = nullptr;  // whose distance counts; its own object when empty
    float VisibilityDistance = 10;
    float FloorHeight = 0;
    bool UseFloorHeight = false;
    float Distance = 0;
    Light* light = nullptr;
    Object* cameraObject = nullptr;
    float PlayerFloor = 0;

    void Start() override;
    void Update() override;
};

}  // namespace ll
