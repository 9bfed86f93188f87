// The look rotation: +Z looks along the direction with +Y kept up (the engine's left-handed look,
// not glm's default one down -Z), and the rotations it gave before it was built on glm: straight up
// and down, a hair off them (where glm alone would give a shrunken rotation), no direction at all
// and an up of its own.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"

namespace ll {
namespace {

TEST(LookRotation, TurnsPlusZOntoTheDirectionAsItAlwaysHas) {
    struct Case {
        Vec3 forward, up;
        Quat expected;  // w, x, y, z
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0, 0}},
        {{0, 0, -1}, {0, 1, 0}, {0, 0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0.707106769f, 0, 0.707106769f, 0}},
        {{-1, 0, 0}, {0, 1, 0}, {0.707106769f, 0, -0.707106769f, 0}},
        {{0, 1, 0}, {0, 1, 0}, {0, 0, 0.707106769f, 0.707106769f}},
        {{0, -3, 0}, {0, 1, 0}, {0.707106769f, 0.707106769f, 0, 0}},
        {{1, 2, 3}, {0, 1, 0}, {0.94810617f, -0.274656743f, 0.153856471f, 0.0445706584f}},
        {{-4, -1, 0.5f}, {0, 1, 0}, {0.744144201f, 0.0909218118f, -0.656917274f, 0.080264166f}},
        {{0.001f, -1, 0}, {0, 1, 0}, {0.500249922f, 0.499749959f, 0.500249982f, -0.499749959f}},
        {{0.002f, -1, 0.001f}, {0, 1, 0}, {0.60217309f, 0.600828052f, 0.372163385f, -0.371332109f}},
        {{0.0001f, 1, 0.0001f}, {0, 1, 0}, {0.653327703f, -0.653235316f, 0.270617187f, 0.270578921f}},
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0, 0}},
        {{1e-7f, 0, 0}, {0, 1, 0}, {1, 0, 0, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0.707106769f, 0, 0, -0.707106769f}},
        {{0, 1, 0}, {0, 0, 2}, {0, 0, 0.707106769f, 0.707106769f}},
        {{0.3f, 0.2f, -0.9f}, {0.1f, 1, 0}, {0.154152378f, 0.0311507024f, 0.981411874f, 0.10998857f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z
                                        << " up " << c.up.x << "," << c.up.y << "," << c.up.z);
        const Quat q = LookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        EXPECT_GT(std::fabs(glm::dot(q, c.expected)), 1 - 1e-6f);
        if (glm::length(c.forward) > 1e-5f) {
            const Vec3 along = q * Vec3(0, 0, 1), wanted = glm::normalize(c.forward);
            EXPECT_NEAR(glm::distance(along, wanted), 0.0f, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace ll
