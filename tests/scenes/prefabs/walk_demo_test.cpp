/*
 * Drives a scripted player through the demo scene in simulated time and checks what the scene did
 * in response. The fixture owns the engine and the two systems it steps, loads the scene, runs one
 * frame and then caches the player and its controller. From there the tests set a look direction,
 * hold actions through the script input source, step fixed frames and read back positions,
 * rotations and the demo components' counters. Nothing advances between those calls, so each check
 * sees the state left by the last frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "scenes/prefabs/player_rig.h"
#include "scenes/prefabs/walk_demo.h"

namespace ll {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// The demo loaded the way the game loads a scene, with physics and navigation on the engine.
class WalkDemoTest : public ::testing::Test {
protected:
    // Both systems are added before the load, so they are already on the engine for the scene's
    // first frame. The player is looked up after that frame, and fps stays null if no object
    // carries the tag.
    WalkDemoTest() : engine_(EngineOptions{{}, kStep}) {
        engine_.AddSystem(&physics_);
        engine_.AddSystem(&nav_);
        SceneRegistry::Get().RegisterNamed("walk-demo", [](Scene& s) { BuildWalkDemo(s); });
        engine_.scenes.Load("walk-demo");
        engine_.Frame(kStep);
        player = engine_.scenes.Active()->FindWithTag("Player");
        fps = player ? player->Get<FirstPersonController>() : nullptr;
    }
    // Members are destroyed in reverse order, so physics_ and nav_ go before engine_. Removing
    // them here keeps the engine from holding pointers to dead systems.
    ~WalkDemoTest() override {
        engine_.input.ReleaseAll(InputSource::Script);
        engine_.RemoveSystem(&nav_);
        engine_.RemoveSystem(&physics_);
    }
    Scene& scene() { return *engine_.scenes.Active(); }
    void Seconds(double s) { engine_.Advance(s, kStep); }
    void Hold(Action a, bool held = true) { engine_.input.SetHeld(InputSource::Script, a, held); }
    // Walks with W held until z passes the mark or the time runs out.
    void WalkUntilZ(float z, double maxSeconds) {
        Hold(Action::W);
        // The mark is tested before each frame, so a player already past it does not move.
        // Reaching the mark and running out of time look the same to the caller, which has to
        // check the position itself.
        for (double t = 0; t < maxSeconds && player->Position().z < z; t += kStep) engine_.Frame(kStep);
        Hold(Action::W, false);
    }

    Engine engine_;
    PhysicsWorld physics_;
    NavSystem nav_;
    Object* player = nullptr;
    FirstPersonController* fps = nullptr;
};

TEST_F(WalkDemoTest, RigHasTheTagsAndPartsTheGameLooksFor) {
    ASSERT_NE(fps, nullptr);
    Object* cam = scene().FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->IsChildOf(*player));
    EXPECT_EQ(fps->PlayerCamera(), cam->Get<Camera>());
    ASSERT_NE(fps->Capsule(), nullptr);
    EXPECT_EQ(player->Get<CapsuleCollider>(), fps->Capsule()) << "the game looks the player's capsule up by kind";
    EXPECT_NE(player->Find("Main Camera/Flashlight"), nullptr);
    // Only the fixture's single frame has run, so the mesh must be ready by then.
    EXPECT_TRUE(nav_.Mesh().Valid());
}

TEST_F(WalkDemoTest, WalkThroughTheDoorUnderTheBeamIntoTheBackRoom) {
    fps->SetLook(0, 0);
    auto* hinge = scene().Find("Door/Hinge");
    auto* sensor = scene().Find("Door Sensor")->Get<DemoDoorSensor>();
    WalkUntilZ(4.0f, 15);
    EXPECT_EQ(sensor->opens, 1);
    EXPECT_GT(player->Position().z, 4.0f) << "in the doorway";
    // The hinge's local x axis points along world x when the door is shut. A z part above 0.9
    // means it has turned at least about 64 degrees.
    const Vec3 panelDir = hinge->Rotation() * Vec3(1, 0, 0);
    EXPECT_GT(panelDir.z, 0.9f) << "the door swung into the back room";
    WalkUntilZ(5.5f, 5);
    Seconds(1.5);
    EXPECT_NEAR((hinge->Rotation() * Vec3(1, 0, 0)).x, 1, 1e-3f) << "and closed behind the player";

    // Standing, the pipe run stops the player; crouched, it does not.
    WalkUntilZ(9.0f, 6);
    // This walk is meant to use up its six seconds: z has to stay below 7.55, well short of the
    // 9.0 mark.
    EXPECT_LT(player->Position().z, 7.8f - 0.25f);
    Hold(Action::Crouch);
    WalkUntilZ(10.0f, 8);
    Hold(Action::Crouch, false);
    EXPECT_GT(player->Position().z, 9.9f);
    EXPECT_EQ(scene().Find("T0")->Get<DemoVolume>()->visits, 1);

    // Walls hold whatever the player tries.
    fps->SetLook(20, 0);
    Hold(Action::Shift);
    Seconds(6);
    EXPECT_LT(player->Position().z, 12.0f - 0.3f + 0.01f);
    EXPECT_LT(player->Position().x, 4.0f - 0.3f + 0.01f);
}

TEST_F(WalkDemoTest, VisitorWalksRoundTheTableAndCratesSettle) {
    Object* visitor = scene().Find("Visitor");
    ASSERT_NE(visitor, nullptr);
    auto* patrol = visitor->Get<DemoPatrol>();
    auto* anim = visitor->Get<Animator>();
    ASSERT_NE(anim, nullptr);
    bool hitTable = false, sawWalk = false;
    for (int i = 0; i < 60 * 25; ++i) {
        engine_.Frame(kStep);
        sawWalk |= anim->IsInState("Walk");
        const Vec3 p = visitor->Position();
        // The table's floor plan (x 0.25..1.75, z -1.4..-0.6).
        if (p.x > 0.25f && p.x < 1.75f && p.z > -1.4f && p.z < -0.6f) hitTable = true;
    }
    EXPECT_FALSE(hitTable);
    EXPECT_GE(patrol->legs, 2);
    EXPECT_TRUE(sawWalk);
    // Some 20 s of walking at two steps per 0.9 s.
    EXPECT_GT(patrol->footsteps, 20);
    for (Object* o : scene().Roots())
        if (o->Name() == "Crate") {
            EXPECT_NEAR(o->Position().y, 0.75f + 0.15f, 0.05f) << "crates rest on the table top";
        }
}

TEST_F(WalkDemoTest, RadioLightsUpInFocus) {
    auto* radio = scene().Find("Radio")->Get<DemoUsable>();
    player->SetPosition({1.4f, 0, -2.6f});
    // A drop of 0.77 over 1.5 ahead gives a pitch of about 27.2 degrees; positive pitch looks
    // down.
    const float pitch = std::atan2(1.62f - 0.85f, 1.5f) * kRad2Deg;
    fps->SetLook(0, pitch);
    Seconds(0.2);
    EXPECT_TRUE(radio->focused);
    EXPECT_EQ(fps->curInteract(), radio);
    fps->SetLook(180, 0);
    Seconds(0.1);
    EXPECT_FALSE(radio->focused);
}

}  // namespace
}  // namespace ll
