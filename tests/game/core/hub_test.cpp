/*
 * Runs the hub in a loaded plain room and checks its stamina, play time, music and crosshair over
 * stepped game frames. The tests write the hub's fields or preferences directly, step, then read
 * back what the hub did with them. Play time is followed from the hub's running total through its
 * formatted text to the stored save. The time formatter is tested on its own, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/fps/first_person_controller.h"
#include "engine/ui/image.h"
#include "game/core/save_data.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

TEST(FormatTime, HoursMinutesSecondsWithTwoDigitsAtLeast) {
    // The fraction is dropped, not rounded: 3725.9 is 1 h, 2 min and 5.9 s, so it gives 01:02:05.
    // Negative time shows as zero, and hours may grow past two digits.
    const std::pair<float, const char*> cases[] = {
        {0, "00:00:00"},        {59.99f, "00:00:59"}, {3600, "01:00:00"}, {3725.9f, "01:02:05"},
        {360000, "100:00:00"},  {-5, "00:00:00"},     {61, "00:01:01"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(Zudevede::FormatTime(seconds), text) << seconds;
}

class HubTest : public test::GameTest {
protected:
    // The player's controller is looked up after the load because it belongs to that scene.
    void SetUp() override {
        Prefs().SetInt("Initial", 1);
        LoadPlainRoom();
        StepSeconds(2.5);
        fps = scene().FindWithTag("Player")->Get<FirstPersonController>();
    }
    // Both keys stay held across frames until Sprint(false) releases them.
    void Sprint(bool on) {
        engine_.input.SetHeld(InputSource::Script, Action::Shift, on);
        engine_.input.SetHeld(InputSource::Script, Action::W, on);
    }
    FirstPersonController* fps = nullptr;
};

TEST_F(HubTest, StaminaAtFifteenIsExhaustedAndAtZeroSpendsNothing) {
    Zudevede& h = hub();
    const Color blue = Color::FromBytes(131, 165, 255, 120);
    const Color red = Color::FromBytes(255, 0, 0, 20);
    h.Stamina = 15.01f;
    h.StaminaCD = 0;
    Step();
    EXPECT_FLOAT_EQ(fps->sprintSpeed, 2.2f);
    EXPECT_EQ(h.BGStamina->color, blue);
    h.Stamina = 15;
    h.StaminaCD = 0;
    Step();
    EXPECT_FLOAT_EQ(fps->sprintSpeed, 1);
    EXPECT_EQ(h.BGStamina->color, red);

    // Sprinting at exactly 0 spends nothing, and recovery waits 0.7 s without spending.
    Sprint(true);
    h.Stamina = 0;
    Step(10);
    EXPECT_FLOAT_EQ(h.Stamina, 0);
    // Any amount above zero still pays for a whole frame, so the result may dip below zero.
    h.Stamina = 0.01f;
    Step();
    EXPECT_LT(h.Stamina, 0.01f);  // spent once more, a little below zero
    Sprint(false);
    // 0.6 s falls inside the 0.7 s wait; the next 0.3 s reaches 0.9 s, past it.
    StepSeconds(0.6);
    EXPECT_LE(h.Stamina, 0.0f);
    StepSeconds(0.3);
    EXPECT_GT(h.Stamina, 0.0f);
}

TEST_F(HubTest, PausedStaminaAndPlayTimeStandStill) {
    Zudevede& h = hub();
    h.Stamina = 50;
    Press(Action::ESC);
    ASSERT_TRUE(pause().IsPaused);
    // Both values are read after the pause takes hold, so frames spent pressing the key don't
    // count.
    const double time = h.Save.TimeSpent;
    const float stamina = h.Stamina;
    Sprint(true);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(h.Stamina, stamina);
    EXPECT_DOUBLE_EQ(h.Save.TimeSpent, time);
}

TEST_F(HubTest, PlayTimeKeepsTheSecondsLateInALongGame) {
    // Ten hours in, small frame times no longer add up in single precision.
    Zudevede& h = hub();
    // Near 36000 a float moves in steps of about 0.0039, so adding 1/60 s would store 0.0156 and
    // lose some 37 s over these ten minutes.
    h.Save.TimeSpent = 36000;
    StepSeconds(600);
    EXPECT_NEAR(h.Save.TimeSpent, 36600, 0.01);
    EXPECT_EQ(Zudevede::FormatTime(h.Save.TimeSpent), "10:10:00");
    // The save keeps its single-precision field.
    pause().SaveGame(1);
    auto save = ReadSave(engine_.settings);
    ASSERT_TRUE(save);
    EXPECT_NEAR(save->TimeSpent, 36600, 0.01);
}

TEST_F(HubTest, MusicChangesOnlyForANewTrackAndFadesInGameTime) {
    Zudevede& h = hub();
    h.ChangeBGM(1, 0.5f);
    EXPECT_EQ(h.CurrentBGM, 1);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(h.BGM[1]->volume, 0.5f);
    h.ChangeBGM(1, 0.9f);  // the playing track: nothing changes
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(h.BGM[1]->volume, 0.5f);
    h.ChangeBGM(7, 1);  // not a track
    EXPECT_EQ(h.CurrentBGM, 1);
    h.ChangeBGM(-1, 0);
    EXPECT_EQ(h.CurrentBGM, -1);
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(h.BGM[1]->volume, 0.5f);  // given back its volume once stopped
}

}  // namespace
}  // namespace ll

namespace ll {
namespace {

class CrosshairTest : public test::GameTest {};

TEST_F(CrosshairTest, ASwitchedOffCrosshairStaysHiddenWhenSomethingIsInFocus) {
    Prefs().SetInt("Initial", 1);
    for (int shown : {1, 0}) {
        // Set before the load, so each pass starts its scene under that setting.
        Prefs().SetInt("TCrosshair", shown);
        LoadPlainRoom();
        StepSeconds(2.5);
        Animator* cross = pause().Crosshair;
        ASSERT_NE(cross, nullptr);
        EXPECT_EQ(cross->CurrentStateName(), shown ? "CrossOn" : "CrossOff");
        cross->SetTrigger("CrossCircle");
        Step(2);
        EXPECT_EQ(cross->CurrentStateName(), shown ? "CrossCircle" : "CrossOff");
        cross->SetTrigger("CrossDot");
        Step(2);
        EXPECT_EQ(cross->CurrentStateName(), shown ? "CrossDot" : "CrossOff");
    }
}

}  // namespace
}  // namespace ll
