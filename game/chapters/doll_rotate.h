#pragma once
// A doll that turns to face the player only while nobody looks at it, so it is never seen moving.
#include "engine/core/component.h"

namespace ll {

class IsVisible;
class Object;

class DollRotate : public Component {
public:
    ll::IsVisible* IsVisible = nullptr;
    Object* cameraObject = nullptr;

    void Start() override;
    // After every Update, so the camera has settled for this frame before the doll decides.
    void LateUpdate() override;
};

}  // namespace ll
