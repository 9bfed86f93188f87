#pragma once
// Point and spot lights. A spot light shines along its object's forward (+Z).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

enum class LightKind { Point, Spot };

class Light : public Component {
public:
    Light() = default;
    Light(LightKind k, Color c, float i, float r) : kind(k), color(c), intensity(i), range(r) {}

    LightKind kind = LightKind::Point;
    Color color{1, 0.9f, 0.75f, 1};
    float intensity = 1.0f;
    float range = 6.0f;
    float spotAngle = 50.0f;       // full cone angle, degrees
    float innerSpotAngle = 35.0f;  // full angle of the hard centre, degrees
    bool shadows = false;          // spot lights only
};

}  // namespace ll
