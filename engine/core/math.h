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

// Rotation that looks along forward (+Z forward, +Y up).
inline Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0)) {
    if (glm::dot(forward, forward) < 1e-12f) return kIdentity;
    forward = glm::normalize(forward);
    Vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(Vec3(0, 0, 1), forward);  // looking straight up/down
    right = glm::normalize(right);
    Vec3 realUp = glm::cross(forward, right);
    glm::mat3 m(right, realUp, forward);
    return glm::quat_cast(m);
}

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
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
