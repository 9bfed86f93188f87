// The CPU depth image of walls and cupboards: what is wholly behind them is hidden, what shows
// through a doorway, past an edge or in front is not, and faces the rasteriser would not draw
// (from inside a box, closer than the near plane) hide nothing.
#include <gtest/gtest.h>

#include "engine/render/gl/occlusion_buffer.h"

namespace ll::gl {
namespace {

// The renderer's camera at eye height looking along +Z (the engine's forward), GL clip space.
Mat4 ViewProj(Vec3 eye) {
    const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(glm::translate(Mat4(1.0f), eye));
    return glm::perspective(60.0f * kDeg2Rad, 16.0f / 9.0f, 0.05f, 100.0f) * view;
}

Mat4 Box(Vec3 centre, Vec3 size) { return glm::scale(glm::translate(Mat4(1.0f), centre), size); }

class OcclusionBufferTest : public ::testing::Test {
protected:
    // A wall 5 m ahead, 10 m wide and 3 m high, with a doorway 1 m wide and 2.2 m high in its middle.
    void WallWithDoorway() {
        buffer_.AddBox(Box({-2.75f, 1.5f, 5}, {4.5f, 3, 0.2f}));
        buffer_.AddBox(Box({2.75f, 1.5f, 5}, {4.5f, 3, 0.2f}));
        buffer_.AddBox(Box({0, 2.6f, 5}, {1, 0.8f, 0.2f}));
    }
    Vec3 eye_{0, 1.5f, 0};
    OcclusionBuffer buffer_;
};

TEST_F(OcclusionBufferTest, WhatIsWhollyBehindTheWallIsHiddenAndTheDoorwayShowsThrough) {
    buffer_.Begin(ViewProj(eye_), eye_, 16.0f / 9.0f);
    WallWithDoorway();
    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        bool hidden;
    } cases[] = {
        {"a chair in the room behind the left wall", {-3, 0.5f, 8}, 0.5f, true},
        {"a lamp behind the lintel", {0, 3.2f, 9}, 0.1f, true},
        {"a chair seen through the doorway", {0, 1.0f, 8}, 0.3f, false},
        {"a cup just past the doorway's edge", {0.6f, 1.0f, 8}, 0.15f, false},
        {"a table in front of the wall", {-3, 0.5f, 3}, 0.5f, false},
        {"a picture hanging on the wall's near face", {-3, 1.5f, 4.88f}, 0.05f, false},
        {"a cupboard as tall as the wall behind it", {-3, 1.5f, 7}, 2.5f, false},
        {"something off to the side of the wall", {-30, 1.5f, 8}, 0.5f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(buffer_.Hidden(c.centre, c.radius), c.hidden) << c.what;
}

TEST_F(OcclusionBufferTest, FacesTheRasteriserWouldNotDrawHideNothing) {
    // From inside a box its faces are culled: the room outside shows.
    buffer_.Begin(ViewProj(eye_), eye_, 16.0f / 9.0f);
    buffer_.AddBox(Box(eye_, {1, 1, 1}));
    EXPECT_EQ(buffer_.CoveredCells(), 0);
    EXPECT_FALSE(buffer_.Hidden({0, 1.5f, 8}, 0.3f));
    // A wall closer than the near plane is clipped away.
    buffer_.Begin(ViewProj(eye_), eye_, 16.0f / 9.0f);
    buffer_.AddBox(Box({0, 1.5f, 0.03f}, {10, 3, 0.02f}));
    EXPECT_FALSE(buffer_.Hidden({0, 1.5f, 8}, 0.3f));
    // Something that reaches behind the camera is never hidden.
    buffer_.Begin(ViewProj(eye_), eye_, 16.0f / 9.0f);
    WallWithDoorway();
    EXPECT_FALSE(buffer_.Hidden({-3, 1.5f, 0}, 1.0f));
}

TEST_F(OcclusionBufferTest, AWallReachingPastTheCameraStillHidesWhatIsBehindIt) {
    // A corridor's left wall runs from behind the player far ahead: its part in view still hides
    // the room beyond it, and the corridor ahead stays seen.
    buffer_.Begin(ViewProj(eye_), eye_, 16.0f / 9.0f);
    buffer_.AddBox(Box({-1.1f, 1.5f, 10}, {0.2f, 3, 30}));
    EXPECT_GT(buffer_.CoveredCells(), 0);
    EXPECT_TRUE(buffer_.Hidden({-4, 1.5f, 6}, 0.5f));
    EXPECT_FALSE(buffer_.Hidden({0, 1.5f, 6}, 0.5f));
}

TEST(OccluderTest, OnlyBigOpaqueUnmirroredBoxesHide) {
    const MeshRenderer wall(MeshKind::Box, {1, 1, 1, 1});
    const MeshRenderer glass(MeshKind::Box, {1, 1, 1, 0.4f});
    const MeshRenderer blood(MeshKind::Box, {1, 1, 1, 1}, Surface::BloodPool);
    const MeshRenderer ball(MeshKind::Sphere, {1, 1, 1, 1});
    const Mat4 big = Box({0, 0, 0}, {3, 2.5f, 0.1f});
    struct Case {
        const char* what;
        const MeshRenderer& renderer;
        Mat4 model;
        bool occluder;
    } cases[] = {
        {"a wall", wall, big, true},
        {"a thin shelf a metre long", wall, Box({0, 0, 0}, {1, 0.02f, 0.6f}), true},
        {"a book", wall, Box({0, 0, 0}, {0.2f, 0.03f, 0.3f}), false},
        {"a pane of glass", glass, big, false},
        {"a decal", blood, big, false},
        {"a sphere", ball, big, false},
        {"a mirrored wall", wall, glm::scale(big, Vec3(-1, 1, 1)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOccluder(c.renderer, c.model), c.occluder) << c.what;
}

}  // namespace
}  // namespace ll::gl
