#pragma once
// A sign in the world the player can read: a door's name plate, a label on a box. It sits on the
// object at the sign's place and moves its text (on a screen canvas) over that point while the
// player is near and can see it, larger when closer, fading out toward the edge of its range.
#include "engine/core/component.h"

namespace ll {

class Camera;
class Canvas;
class RectTransform;
class Text;

class WorldLabel : public Component {
public:
    Text* label = nullptr;     // on a screen canvas, anchored at its bottom left
    float range = 5.0f;        // metres from the camera it can be read at
    float fontSize = 30;       // canvas units, at 2 m
    uint32_t occlusionMask = ~0u;

    void Start() override;
    void LateUpdate() override;

    bool Readable() const { return readable_; }

private:
    Camera* camera_ = nullptr;
    Canvas* canvas_ = nullptr;
    RectTransform* rect_ = nullptr;
    bool readable_ = false;
};

}  // namespace ll
