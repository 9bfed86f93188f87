/*
 * Builds small rooms out of boxes, lets a SoakMonkey drive a player in them, then checks its stuck
 * count and the report it writes. The physics world joins the engine in the fixture's constructor;
 * a test then places its boxes, calls PlayerAndMonkey and steps time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/soak_monkey.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {
namespace fs = std::filesystem;

// The monkey reports a player that is pushed about and gets nowhere, and only that.
class SoakMonkeyTest : public test::EngineTest {
protected:
    SoakMonkeyTest() {
        // Process id and test name keep tests running side by side out of each other's report.
        report = fs::temp_directory_path() / ("ll-soak-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove(report);
        engine_.AddSystem(&world_);
    }
    // The members die before the base class's engine, so both systems must leave it here. The
    // monkey is null if a test never made one, and script input it still holds is let go.
    ~SoakMonkeyTest() override {
        if (monkey_) engine_.RemoveSystem(monkey_.get());
        engine_.input.ReleaseAll(InputSource::Script);
        engine_.RemoveSystem(&world_);
        fs::remove(report);
    }
    void Box(Vec3 pos, Vec3 size) {
        Object& o = scene().Create("Box");
        o.SetPosition(pos);
        o.AddComponent<BoxCollider>(size);
    }
    void PlayerAndMonkey() {
        Object& player = scene().Create("Player");
        player.SetTag("Player");
        player.AddComponent<CharacterController>(0.3f, 1.8f);
        scene().Create("Camera", &player).AddComponent<Camera>();
        player.AddComponent<FirstPersonController>();
        // The player's components get two frames to start before the monkey joins. The scene is
        // built by hand, so the monkey is told of it by hand as well.
        Step(2);
        monkey_ = std::make_unique<SoakMonkey>(report.string(), 7);
        engine_.AddSystem(monkey_.get());
        monkey_->OnSceneLoaded(scene());
    }
    // A report that was never written reads as an empty string.
    std::string Report() const {
        std::ifstream in(report);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    PhysicsWorld world_;
    std::unique_ptr<SoakMonkey> monkey_;
    fs::path report;
};

TEST_F(SoakMonkeyTest, APlayerWalledInIsReportedAsStuck) {
    Box({0, -0.5f, 0}, {10, 1, 10});
    // A shaft just wider than the capsule, and a lid: nowhere to go.
    Box({0.42f, 1.5f, 0}, {0.2f, 3, 1});
    // The inner faces lie at 0.42 - 0.1 = 0.32 from the middle, which leaves a capsule of radius
    // 0.3 only 2 cm of play on each side.
    Box({-0.42f, 1.5f, 0}, {0.2f, 3, 1});
    Box({0, 1.5f, 0.42f}, {1, 3, 0.2f});
    Box({0, 1.5f, -0.42f}, {1, 3, 0.2f});
    // The lid's underside is at 1.95 - 0.05 = 1.9, just above the 1.8 tall capsule.
    Box({0, 1.95f, 0}, {1, 0.1f, 1});
    PlayerAndMonkey();
    StepSeconds(40);
    EXPECT_GE(monkey_->Stuck(), 1);
    EXPECT_NE(Report().find("\"stuck\""), std::string::npos);
}

TEST_F(SoakMonkeyTest, APlayerWalkingAboutARoomIsNot) {
    Box({0, -0.5f, 0}, {12, 1, 12});
    for (Vec3 wall : {Vec3(6, 1.5f, 0), Vec3(-6, 1.5f, 0)}) Box(wall, {0.2f, 3, 12});
    for (Vec3 wall : {Vec3(0, 1.5f, 6), Vec3(0, 1.5f, -6)}) Box(wall, {12, 3, 0.2f});
    Box({2, 0.38f, 1}, {1.4f, 0.76f, 0.8f});  // a table
    PlayerAndMonkey();
    const Vec3 start = scene().FindWithTag("Player")->Position();
    StepSeconds(60);
    EXPECT_EQ(monkey_->Stuck(), 0) << Report();
    // Guards the check above: a monkey that did nothing could also leave the count at zero.
    EXPECT_GT(glm::length(scene().FindWithTag("Player")->Position() - start), 0.01f) << "the monkey walks";
}

}  // namespace
}  // namespace ll
