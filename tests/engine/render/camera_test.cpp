/*
 * Checks a camera's conversions between world, viewport, screen and clip space against places
 * worked out by hand. The fixture puts one camera at (1, 1.6, -2) looking along +X, and the tests
 * share that pose, the 60 degree field of view and the 1600x900 screen, so changing one of these
 * changes the expected numbers.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

class CameraTest : public test::EngineTest {
protected:
    CameraTest() {
        Screen().width = 1600;
        Screen().height = 900;
        Object& o = scene().Create("Camera");
        o.SetLocalPosition({1, 1.6f, -2});
        o.SetLocalRotation(EulerDeg(0, 90, 0));  // looking along +X
        cam = &o.AddComponent<Camera>();
        cam->fieldOfView = 60;
    }
    Camera* cam;
};

TEST_F(CameraTest, ViewportPointsOfKnownPlaces) {
    struct Case {
        const char* name;
        Vec3 world;
        Vec3 viewport;  // x, y, z (distance ahead; negative behind)
    };
    // Half the vertical field of view: 3 m ahead, the view reaches 3 * 0.577 = 1.73 m up, and 16/9
    // of that, 3.08 m, to the side.
    const float tan30 = std::tan(30 * kDeg2Rad);
    // Behind the camera z is negative but up stays up: 1 m higher at 3 m behind gives y = 0.5 +
    // 0.5 / 1.73 = 0.79, not its mirror image.
    const Case cases[] = {
        {"straight ahead", {4, 1.6f, -2}, {0.5f, 0.5f, 3}},
        {"top edge", {4, 1.6f + 3 * tan30, -2}, {0.5f, 1.0f, 3}},
        {"right edge", {4, 1.6f, -2 - 3 * tan30 * 16.0f / 9.0f}, {1.0f, 0.5f, 3}},
        {"behind", {-2, 1.6f, -2}, {0.5f, 0.5f, -3}},
        {"behind and up", {-2, 1.6f + 1, -2}, {0.5f, 0.5f + 0.5f / (3 * tan30), -3}},
    };
    for (const Case& c : cases) {
        const Vec3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4) << c.name;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4) << c.name;
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4) << c.name;
    }
    const Vec3 s = cam->WorldToScreenPoint({4, 1.6f, -2});
    EXPECT_NEAR(s.x, 800, 1e-2);
    EXPECT_NEAR(s.y, 450, 1e-2);
}

TEST_F(CameraTest, ViewportRaysRoundTrip) {
    const Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_NEAR(glm::length(centre.direction - Vec3(1, 0, 0)), 0, 1e-5);
    for (Vec2 p : {Vec2(0.1f, 0.2f), Vec2(0.9f, 0.7f), Vec2(0.5f, 0.99f)}) {
        const Ray r = cam->ViewportPointToRay({p.x, p.y, 0});
        // Any distance along the ray must land on the same viewport point; 5 is just one.
        const Vec3 v = cam->WorldToViewportPoint(r.At(5));
        EXPECT_NEAR(v.x, p.x, 1e-4);
        EXPECT_NEAR(v.y, p.y, 1e-4);
    }
}

TEST_F(CameraTest, ProjectionKeepsPointsAheadInsideClipSpace) {
    // The view matrix is on the right, so it acts on the point first.
    const Mat4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
    const Vec4 ahead = vp * Vec4(4, 1.6f, -2, 1);
    EXPECT_GT(ahead.w, 0);
    EXPECT_NEAR(ahead.x / ahead.w, 0, 1e-4);
    EXPECT_NEAR(ahead.y / ahead.w, 0, 1e-4);
    const Vec4 right = vp * Vec4(4, 1.6f, -3, 1);  // -Z is the camera's right when it looks along +X
    EXPECT_GT(right.x / right.w, 0);
    // Dividing by a negative w would mirror the point, so the sign itself is checked.
    const Vec4 behind = vp * Vec4(-2, 1.6f, -2, 1);
    EXPECT_LT(behind.w, 0);
}

}  // namespace
}  // namespace ll
