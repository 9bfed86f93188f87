// The flashlight, the held items' sway, the zoom and the focus measurement, as the menu drives
// them every frame.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/fps/first_person_controller.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game/settings/settings_keys.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

// Steps a plain room and compares the Pause object's flashlight, held items, camera zoom and focus
// distance with the player's camera after each input. SetUp waits 2.5 seconds, caches the light
// and camera of the loaded scene, and allows switching by hand because no chapter does it here.
// Input goes in through the Script source and takes effect on the next step, so order matters: set
// the input, step, then read. Several tests repeat their check while paused, where some of this
// motion must stop.
class FlashlightTest : public test::GameTest {
protected:
    void SetUp() override {
        Prefs().SetInt("Initial", 1);
        LoadPlainRoom();
        StepSeconds(2.5);
        light = pause().Flashlight->Get<Light>();
        camera = scene().FindWithTag("MainCamera")->Get<Camera>();
        pause().FlashSwitchable = true;
    }
    Light* light = nullptr;
    Camera* camera = nullptr;
};

TEST_F(FlashlightTest, FSwitchesTheLightOnlyWhenItMay) {
    Pause& p = pause();
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->spotAngle, 50);
    Press(Action::F);
    ASSERT_TRUE(p.FlashIsOn);
    EXPECT_TRUE(light->Enabled());
    // Waits past the 0.25 s gap between switches, so the first refusal below comes from its own
    // case and not from the gap.
    StepSeconds(0.3);

    // One condition that blocks the key, with the action that ends it again. The light is on
    // throughout, so a press that slipped through would show as off.
    struct Case {
        const char* why;
        std::function<void()> set, undo;
    };
    const Case refused[] = {
        {"paused", [&] { p.Paused(); }, [&] { p.Resume(); }},
        {"main menu", [&] { p.IsMainMenu = true; }, [&] { p.IsMainMenu = false; }},
        {"slow motion", [&] { Time().SetTimeScale(0.2f); }, [&] { Time().SetTimeScale(1); }},
        {"not switchable", [&] { p.FlashSwitchable = false; }, [&] { p.FlashSwitchable = true; }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.why);
        c.set();
        Press(Action::F);
        EXPECT_TRUE(p.FlashIsOn);
        EXPECT_TRUE(light->Enabled());
        c.undo();
        // Again longer than the gap, counted after the condition is lifted, so the next case
        // starts clean.
        StepSeconds(0.3);
    }

    // A second switch within 0.25 s of the first is refused; after it, it goes through.
    Press(Action::F);
    EXPECT_FALSE(p.FlashIsOn);
    EXPECT_FALSE(light->Enabled());
    StepSeconds(0.1);
    Press(Action::F);
    EXPECT_FALSE(p.FlashIsOn);
    // The refused press does not restart the gap: this is only about 0.2 s after it, but about 0.3
    // s after the switch that worked.
    StepSeconds(0.2);
    Press(Action::F);
    EXPECT_TRUE(p.FlashIsOn);

    // A chapter's forced toggle obeys the time scale as well.
    StepSeconds(0.3);
    Time().SetTimeScale(0);
    // The routine skips the key handling but still does nothing at time scale 0, so the light
    // stays on until the second call.
    p.StartRoutine(p.ToggleFlashlight());
    EXPECT_TRUE(p.FlashIsOn);
    Time().SetTimeScale(1);
    p.StartRoutine(p.ToggleFlashlight());
    EXPECT_FALSE(p.FlashIsOn);
}

TEST_F(FlashlightTest, TheLightKeepsItsPlaceAndTurnsAfterTheCamera) {
    Pause& p = pause();
    Object& cam = camera->Obj();
    const Vec3 offset = p.FlashVectOffset;
    Object& player = *scene().FindWithTag("Player");
    player.SetPosition(player.Position() + Vec3(2, 0, 1));
    player.SetRotation(player.Rotation() * glm::angleAxis(1.5f, Vec3(0, 1, 0)));
    Step();
    // Place at once, in world axes; rotation only part of the way.
    EXPECT_LT(glm::length(p.Flashlight->Position() - (cam.Position() + offset)), 1e-4f);
    // For unit quaternions the absolute dot product is 1 when the rotations match; abs is needed
    // because q and -q are the same rotation.
    const float afterOne = std::abs(glm::dot(p.Flashlight->Rotation(), cam.Rotation()));
    EXPECT_LT(afterOne, 0.9999f);
    StepSeconds(1);
    EXPECT_GT(std::abs(glm::dot(p.Flashlight->Rotation(), cam.Rotation())), 0.9999f);

    // Paused, it stays in place but stops turning.
    p.Paused();
    const Quat held = p.Flashlight->Rotation();
    // Turns the camera itself, since the light must keep its old rotation while the position check
    // below still holds.
    cam.SetLocalRotation(cam.LocalRotation() * glm::angleAxis(0.5f, Vec3(1, 0, 0)));
    StepSeconds(0.5);
    EXPECT_GT(std::abs(glm::dot(p.Flashlight->Rotation(), held)), 0.99999f);
    EXPECT_LT(glm::length(p.Flashlight->Position() - (cam.Position() + offset)), 1e-4f);
}

TEST_F(FlashlightTest, TheIntensityFlickersWithinItsBounds) {
    Pause& p = pause();
    // A fixed seed makes the random flicker repeat from run to run.
    Rng().Seed(7);
    // Steps 600 frames, keeps the lowest and highest intensity, and returns the number of frames
    // on which it changed. The upper bound is 1.7 in both modes; only the lower one is passed in.
    auto sample = [&](float low) {
        float minSeen = 10, maxSeen = 0;
        int changes = 0;
        float last = light->intensity;
        for (int i = 0; i < 600; ++i) {
            Step();
            minSeen = std::min(minSeen, light->intensity);
            maxSeen = std::max(maxSeen, light->intensity);
            changes += light->intensity != last ? 1 : 0;
            last = light->intensity;
        }
        EXPECT_GE(minSeen, low);
        EXPECT_LE(maxSeen, 1.7f);
        return changes;
    };
    const int calm = sample(1.2f);
    EXPECT_GE(calm, 5);  // about one change every 0.5 s over 10 s
    p.StartFlickering();
    EXPECT_FLOAT_EQ(light->range, 6.5f);
    const int strong = sample(0.4f);
    EXPECT_GT(strong, calm * 2);
    // Stopping must restore both the beam's range and the lower bound, or the calm flicker would
    // stay as deep as the strong one.
    p.StopFlickering();
    EXPECT_FLOAT_EQ(light->range, 7);
    EXPECT_FLOAT_EQ(p.MinFlash, 1.2f);
}

TEST_F(FlashlightTest, TheSwayNeverExceedsATenthOfAUnit) {
    Pause& p = pause();
    ASSERT_NE(p.Items, nullptr);
    // A slight turn, a fast one and an extreme one the other way. The limit is on the length of
    // the offset, so both axes are driven together, and 1e-5 allows for rounding.
    for (float turn : {0.5f, 40.0f, -5000.0f}) {
        SCOPED_TRACE(turn);
        for (int i = 0; i < 120; ++i) {
            engine_.input.SetAxis(InputSource::Script, AxisId::MouseX, turn);
            engine_.input.SetAxis(InputSource::Script, AxisId::MouseY, turn);
            Step();
            EXPECT_LE(glm::length(p.Items->LocalPosition() - p.ItemsPos), 0.1f + 1e-5f);
        }
    }
    // Paused, the items hold still.
    p.Paused();
    const Vec3 held = p.Items->LocalPosition();
    engine_.input.SetAxis(InputSource::Script, AxisId::MouseX, -1);
    StepSeconds(0.5);
    // Exact equality is intended: paused items must not move at all.
    EXPECT_EQ(p.Items->LocalPosition(), held);
}

TEST_F(FlashlightTest, TheViewEasesToTheZoomAndTheLaptopsField) {
    Pause& p = pause();
    ASSERT_EQ(p.FOV, 60);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.01f);
    // The zoom target holds for the frame of the press only.
    engine_.input.Tap(InputSource::Script, Action::MouseMid);
    Step();
    EXPECT_FLOAT_EQ(p.CameraZoom, 30);
    // One frame moves the view only part of the way, so the test asks for less than 60 and not for
    // 30.
    EXPECT_LT(camera->fieldOfView, 60);
    Step();
    EXPECT_FLOAT_EQ(p.CameraZoom, 60);
    p.OnLaptop = true;
    StepSeconds(3);
    EXPECT_NEAR(camera->fieldOfView, 75, 0.1f);
    p.OnLaptop = false;
    // A press while focusing an item leaves the target alone.
    p.FocusingItem = true;
    engine_.input.Tap(InputSource::Script, Action::MouseMid);
    Step();
    EXPECT_NE(p.CameraZoom, 30);
}

TEST_F(FlashlightTest, FocusMeasuresInFrontAndReadsATenthWhilePaused) {
    Pause& p = pause();
    Step();
    EXPECT_GT(p.FocusDistance, 0);
    EXPECT_LE(p.FocusDistance, 6);
    p.Paused();
    Step();
    EXPECT_FLOAT_EQ(p.FocusDistance, 0.1f);
}

TEST_F(FlashlightTest, TheBeamDipsWhileRunningForwardOrBack) {
    Pause& p = pause();
    auto* fps = scene().FindWithTag("Player")->Get<FirstPersonController>();
    // 13 degrees about the x axis. In cam * dip it applies in the camera's own axes, so the beam
    // tilts relative to the view whichever way the player faces.
    const Quat dip = glm::angleAxis(13 * kDeg2Rad, Vec3(1, 0, 0));
    for (Action key : {Action::W, Action::S}) {
        SCOPED_TRACE(key == Action::W ? "W" : "S");
        engine_.input.SetHeld(InputSource::Script, key, true);
        // Shift is held only when walking is the default; otherwise the player already runs
        // without it.
        engine_.input.SetHeld(InputSource::Script, Action::Shift, fps->walkByDefault);
        StepSeconds(1.5);
        ASSERT_TRUE(fps->IsSprinting());
        const Quat cam = camera->Obj().Rotation();
        EXPECT_GT(std::abs(glm::dot(p.Flashlight->Rotation(), cam * dip)), 0.9995f);
        // The dot product is the cosine of half the angle: a 13 degree dip gives cos 6.5 = 0.9936,
        // well under 0.999, so an undipped beam fails here.
        EXPECT_LT(std::abs(glm::dot(p.Flashlight->Rotation(), cam)), 0.999f);
        engine_.input.SetHeld(InputSource::Script, key, false);
        engine_.input.SetHeld(InputSource::Script, Action::Shift, false);
        StepSeconds(1.5);
        EXPECT_GT(std::abs(glm::dot(p.Flashlight->Rotation(), camera->Obj().Rotation())), 0.9999f);
    }
}


// Has no SetUp of its own, because the 2.5 second wait in FlashlightTest would step past the first
// frames this test watches.
class SceneStartZoom : public test::GameTest {};

TEST_F(SceneStartZoom, TheViewDoesNotShrinkBeforeTheStoredFieldOfViewIsRead) {
    Prefs().SetInt("Initial", 1);
    Prefs().SetInt("FOV", 70);
    LoadPlainRoom();
    Camera* camera = scene().FindWithTag("MainCamera")->Get<Camera>();
    const float start = camera->fieldOfView;
    // Guards the baseline: if the view had already collapsed, the comparisons below would pass
    // with a useless value.
    ASSERT_GT(start, 1);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(pause().FOV, FindSettingKey("FOV")->defaultValue);  // not yet read: the key's default
        EXPECT_FLOAT_EQ(camera->fieldOfView, start);
        Step();
    }
    // By now the stored 70 has replaced the default, and the view has to have reached it as well.
    StepSeconds(0.3);
    EXPECT_EQ(pause().FOV, 70);
    EXPECT_NEAR(camera->fieldOfView, 70, 0.01f);
}

}  // namespace
}  // namespace ll
