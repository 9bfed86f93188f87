/*
 * Drives a first-person player through a small physics scene with scripted input and checks focus,
 * walls, crouching, speed, looking and footsteps. The fixture builds the floor, the player with
 * capsule and camera child, and the controller, anew for each test. A test then sets keys, axes or
 * public switches, advances the engine with Step or StepSeconds, and reads positions, angles or
 * the records in log and steps. Held keys and axes stay in force across steps, so the order of
 * input calls and steps decides the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

// Writes "<name> over" / "<name> exit" into a shared log.
struct Usable : Component, iInteract {
    std::vector<std::string>* log = nullptr;
    void OnMouseOver1() override { log->push_back(Obj().Name() + " over"); }
    void OnMouseExit1() override { log->push_back(Obj().Name() + " exit"); }
};

class FpsTest : public test::EngineTest {
protected:
    FpsTest() {
        engine_.AddSystem(&world_);
        Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        Object& player = scene().Create("Player");
        player.SetTag("Player");
        player.SetLayer(kIgnoreRaycastLayer);
        player.AddComponent<CharacterController>(0.3f, 1.8f);
        Object& cam = scene().Create("Camera", &player);
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        fps = &player.AddComponent<FirstPersonController>();
        fps->onFootstep = [this](float v) { steps.push_back(v); };
        Step(2);
    }
    // world_ is destroyed before the base class that holds engine_, so it has to be taken out here
    // or the engine would keep a pointer to a dead system.
    ~FpsTest() override {
        engine_.input.ReleaseAll(InputSource::Script);
        engine_.RemoveSystem(&world_);
    }
    Object& Box(const char* name, Vec3 pos, Vec3 size) {
        Object& o = scene().Create(name);
        o.SetPosition(pos);
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    Usable& UsableBox(const char* name, Vec3 pos) {
        // Half size is 0.2: a cube centred 1.5 m away shows its near face at 1.3 m, and one at 2.5
        // m shows it at 2.3 m, past the 2 m reach.
        Object& o = Box(name, pos, {0.4f, 0.4f, 0.4f});
        Usable& u = o.AddComponent<Usable>();
        u.log = &log;
        return u;
    }
    void Hold(Action a, bool held = true) { engine_.input.SetHeld(InputSource::Script, a, held); }
    Vec3 PlayerPos() const { return fps->Obj().Position(); }
    float EyeHeight() const { return fps->PlayerCamera()->Obj().LocalPosition().y; }

    PhysicsWorld world_;
    FirstPersonController* fps = nullptr;
    std::vector<std::string> log;
    std::vector<float> steps;
};

TEST_F(FpsTest, FocusMovesFromAToBWithOverBeforeExit) {
    const float eye = 1.62f;
    // Everything is centred at eye height, so a level look at yaw 0, 90, 180 or -90 meets exactly
    // one box.
    UsableBox("A", {0, eye, 1.5f});
    UsableBox("B", {1.5f, eye, 0});
    UsableBox("Far", {-2.5f, eye, 0});  // beyond 2.0
    Box("Plain", {0, eye, -1.5f}, {0.4f, 0.4f, 0.4f});
    Step(30);  // the eye settles at its height
    log.clear();

    fps->SetLook(0, 0);
    Step(2);
    // The focused thing is called on each step, not just when focus arrives: two steps give two
    // entries.
    EXPECT_EQ(log, (std::vector<std::string>{"A over", "A over"}));
    EXPECT_EQ(fps->curInteract(), scene().Find("A")->Get<Usable>());

    log.clear();
    fps->SetLook(90, 0);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"B over", "A exit"}));

    struct Case {
        const char* what;
        float yaw;
    } nothing[] = {{"too far away", -90}, {"hits a thing with nothing to use", 180}, {"empty space", 45}};
    for (const Case& c : nothing) {
        SCOPED_TRACE(c.what);
        // Focus returns to B first, so each case starts from the same state. Two steps after the
        // turn still log one exit, as it is sent only when focus is lost.
        fps->SetLook(90, 0);
        Step();
        log.clear();
        fps->SetLook(c.yaw, 0);
        Step(2);
        EXPECT_EQ(log, (std::vector<std::string>{"B exit"}));
        EXPECT_EQ(fps->curInteract(), nullptr);
    }

    // The focus ray runs while the player may neither move nor look.
    fps->playerCanMove = fps->cameraCanMove = false;
    fps->SetLook(0, 0);
    log.clear();
    // The last case ended with nothing focused, so A's call comes without an exit beside it.
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A over"}));

    // A focused thing destroyed is dropped without a call.
    scene().Destroy(*scene().Find("A"));
    Step();
    log.clear();
    Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(fps->curInteract(), nullptr);
}

TEST_F(FpsTest, WalkingIntoAWallStopsAndSlides) {
    Box("Wall", {0, 1.5f, 2}, {20, 3, 0.2f});  // face at z = 1.9
    fps->SetLook(30, 0);                       // at the wall, a little to the right
    Hold(Action::W);
    StepSeconds(5);
    // The capsule radius keeps the centre at 1.9 - 0.3 = 1.6, with 0.01 of slack. The lower bound
    // of 1.4 proves the player did reach the wall.
    EXPECT_LT(PlayerPos().z, 1.9f - 0.3f + 0.01f);
    EXPECT_GT(PlayerPos().z, 1.4f);
    EXPECT_GT(PlayerPos().x, 1.0f) << "slides along the wall";
    EXPECT_NEAR(PlayerPos().y, 0, 0.05f);
    EXPECT_TRUE(fps->IsGrounded());
}

TEST_F(FpsTest, CrouchingLowersTheEyeAndFitsUnderALowBeam) {
    Box("Beam", {0, 1.6f, 2}, {6, 0.4f, 1});  // underside at 1.4, from z = 1.5 to 2.5
    Step(30);
    const float standingEye = EyeHeight();
    fps->SetLook(0, 0);
    Hold(Action::W);
    StepSeconds(3);
    EXPECT_LT(PlayerPos().z, 1.5f - 0.3f + 0.01f) << "standing, the beam stops the player";

    // W is still held, so the player walks on under the beam once the lowered capsule fits.
    Hold(Action::Crouch);
    StepSeconds(0.5);
    EXPECT_TRUE(fps->IsCrouching());
    EXPECT_LT(EyeHeight(), standingEye - 0.6f);
    StepSeconds(1.0);
    EXPECT_GT(PlayerPos().z, 1.7f) << "crouched, the player goes under";

    // Let go under the beam: still crouching until there is room.
    Hold(Action::W, false);
    Hold(Action::Crouch, false);
    StepSeconds(0.5);
    // The next check means something only while the beam is still overhead, so the test ends here
    // otherwise.
    ASSERT_LT(PlayerPos().z, 2.5f);
    EXPECT_TRUE(fps->IsCrouching());
    Hold(Action::W);
    StepSeconds(3);
    // This is past the far edge by the capsule radius, 2.5 + 0.3. The player has stood up with no
    // further key press.
    EXPECT_GT(PlayerPos().z, 2.8f);
    EXPECT_FALSE(fps->IsCrouching());
    EXPECT_NEAR(EyeHeight(), standingEye, 0.05f);
}

TEST_F(FpsTest, SwitchesAndGaits) {
    // The rows share one player that is not put back between them. All walk along +z, about 2 +
    // 4.4 + 2 + 4.4 + 2 = 15 m of the 20 m of floor ahead, so more rows may need a longer floor.
    // IsSprinting reports the gait, not the pace: it stays true when sprintSpeed is only 1.
    struct Case {
        const char* what;
        bool canMove, canLook, walkByDefault, shift;
        float sprintSpeed;
        float expectSpeed;
        bool expectSprint;
    } cases[] = {
        {"walk", true, true, true, false, 2.2f, 1.0f, false},
        {"run with Shift", true, true, true, true, 2.2f, 2.2f, true},
        {"out of breath", true, true, true, true, 1.0f, 1.0f, true},
        {"run by default", true, true, false, false, 2.2f, 2.2f, true},
        {"Shift walks when running is the default", true, true, false, true, 2.2f, 1.0f, false},
        {"movement off", false, true, true, true, 2.2f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fps->SetLook(0, 0);
        fps->playerCanMove = c.canMove;
        fps->cameraCanMove = c.canLook;
        fps->walkByDefault = c.walkByDefault;
        fps->sprintSpeed = c.sprintSpeed;
        Hold(Action::Shift, c.shift);
        Hold(Action::W);
        StepSeconds(1);  // up to speed
        const Vec3 a = PlayerPos();
        StepSeconds(1);
        EXPECT_NEAR(glm::length(PlayerPos() - a), c.expectSpeed, 0.05f);
        EXPECT_EQ(fps->IsSprinting(), c.expectSprint);
        Hold(Action::W, false);
        StepSeconds(0.5);
    }

    // Look: off ignores the mouse, on turns by sensitivity.
    fps->SetLook(0, 0);
    fps->mouseSensitivity = 2;
    fps->cameraCanMove = false;
    // The axis keeps its value: the step with looking off must ignore it, and the next one turns
    // by 5 * 2 = 10 degrees.
    engine_.input.SetAxis(InputSource::Script, AxisId::MouseX, 5);
    Step();
    EXPECT_NEAR(fps->Yaw(), 0, 1e-4f);
    fps->cameraCanMove = true;
    Step();
    EXPECT_NEAR(fps->Yaw(), 10, 1e-3f);
    // Asks for 100 * 2 = 200 degrees in one step. Looking up is negative pitch, hence the minus
    // sign on the limit.
    engine_.input.SetAxis(InputSource::Script, AxisId::MouseY, 100);
    Step();
    EXPECT_NEAR(fps->Pitch(), -fps->maxLookAngle, 1e-3f) << "looking up stops at the limit";
}

TEST_F(FpsTest, ToggleCrouchAndFootsteps) {
    fps->toggleCrouch = true;
    engine_.input.Tap(InputSource::Script, Action::Crouch);
    Step(2);
    EXPECT_TRUE(fps->IsCrouching());
    engine_.input.Tap(InputSource::Script, Action::Crouch);
    Step(2);
    EXPECT_FALSE(fps->IsCrouching());
    fps->enableCrouch = false;
    engine_.input.Tap(InputSource::Script, Action::Crouch);
    Step(2);
    EXPECT_FALSE(fps->IsCrouching()) << "crouching switched off";

    // The callback receives a tenth of this value, so 9 arrives as 0.9.
    fps->soundVolume = 9;
    steps.clear();
    Hold(Action::W);
    StepSeconds(3.5);  // about 3 m at walking pace, a step each 0.75 m
    EXPECT_GE(steps.size(), 3u);
    EXPECT_LE(steps.size(), 5u);
    for (float v : steps) EXPECT_FLOAT_EQ(v, 0.9f);
}

TEST_F(FpsTest, WithLookOffTheGameOwnsTheCameraAndLookResumesFromIt) {
    Object& cam = fps->PlayerCamera()->Obj();
    fps->SetLook(0, 0);
    Step(30);
    fps->cameraCanMove = false;
    fps->playerCanMove = false;
    // An inspect view moves the camera and turns it to an object on the right, below eye level.
    cam.SetPosition({0.5f, 1.2f, 0.5f});
    // The direction is (2.5, -1, 0): yaw 90, about 22 degrees down, with a forward x of 2.5 / 2.69
    // = 0.93. The bounds below rest on these numbers.
    cam.LookAt({3.0f, 0.2f, 0.5f});
    engine_.input.SetAxis(InputSource::Script, AxisId::MouseX, 5);
    Step(10);
    EXPECT_NEAR(cam.Position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(cam.Position().y, 1.2f, 1e-4f);
    const Vec3 looked = cam.Forward();
    EXPECT_GT(looked.x, 0.9f);

    // Zeroed before looking resumes, or the first step would add a mouse turn and spoil the
    // comparison with the old direction.
    engine_.input.SetAxis(InputSource::Script, AxisId::MouseX, 0);
    cam.SetLocalPosition({0, 1.62f, 0});  // the close routine puts it back
    fps->cameraCanMove = true;
    Step();
    EXPECT_GT(glm::dot(cam.Forward(), looked), 0.9999f) << "no jump when looking resumes";
    EXPECT_NEAR(fps->Yaw(), 90, 0.1f);
    EXPECT_GT(fps->Pitch(), 15);
}

}  // namespace
}  // namespace ll
