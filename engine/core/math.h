#pragma once
// Vector and rotation types shared by the engine and the game (metres, radians inside, degrees at the edges).
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace ll {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    bool operator==(const Color&) const = default;
};

inline const Quat kIdentity{1, 0, 0, 0};

// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last), as level authors think of it.
inline Quat EulerDeg(float x, float y, float z) {
    return glm::angleAxis(y * kDeg2Rad, Vec3(0, 1, 0)) * glm::angleAxis(x * kDeg2Rad, Vec3(1, 0, 0)) *
           glm::angleAxis(z * kDeg2Rad, Vec3(0, 0, 1));
}

// Rotation that looks along forward (+Z forward, +Y up: glm's left-handed look; its plain quatLookAt
// looks along -Z). No forward gives no turn; looking along up itself takes +Z as the up.
inline Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0)) {
    if (glm::dot(forward, forward) < 1e-12f) return kIdentity;
    forward = glm::normalize(forward);
    const Vec3 side = glm::cross(up, forward);
    const float sideSquared = glm::dot(side, side);
    if (sideSquared < 1e-12f) up = Vec3(0, 0, 1);
    // glm floors the side's squared length at 1e-5 before normalising it; a longer up keeps a look a
    // hair off straight down a true rotation.
    else if (sideSquared < 1e-5f) up *= glm::inversesqrt(sideSquared);
    return glm::quatLookAtLH(forward, up);
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (target - current > maxDelta) return current + maxDelta;
    if (current - target > maxDelta) return current - maxDelta;
    return target;
}

}  // namespace ll

namespace ll {
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};
}  // namespace ll
