// Chapters 10 and 11 played by the autoplayer, headless on a fixed step: the whole job at the house
// of men to the capture, and the escape through the hunt to the earnings.
#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "engine/core/random.h"
#include "engine/nav/nav_agent.h"
#include "engine/ui/ui_group.h"
#include "game/chapters/s10.h"
#include "game/chapters/s11.h"
#include "game/cleaning/end_screen.h"
#include "game/core/save_data.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

class HouseAutoplayTest : public GameTest {
protected:
    void SetUp() override {
        Prefs().SetInt("Initial", 1);
        Rng().Seed(11);
    }
    void TearDown() override { engine_.RemoveSystem(&autoplay_); }
    AutoPlayer autoplay_;
};

TEST_F(HouseAutoplayTest, ChapterTenIsPlayedFromTheHireToTheCaptureAndWakesInChapterEleven) {
    Load(10);
    engine_.AddSystem(&autoplay_);
    _S10& c = *scene().FindComponent<_S10>();
    bool captured = false;
    for (int i = 0; i < 400 * 60 && !captured; ++i) {
        Step();
        captured = c.E7;
    }
    ASSERT_TRUE(captured) << "the guard never came";
    for (bool fired : {c.E0, c.E1, c.E3, c.E4, c.E5, c.E6}) EXPECT_TRUE(fired);
    EXPECT_TRUE(StepUntilScene(11, 10));
    auto save = ReadSave(engine_.settings);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->Progress, 11);
}

TEST_F(HouseAutoplayTest, ChapterElevenIsEscapedThroughTheHuntToTheEarnings) {
    Load(11);
    engine_.AddSystem(&autoplay_);
    bool paid = false;
    for (int i = 0; i < 300 * 60 && !paid; ++i) {
        Step();
        if (EndScreen* end = scene().FindComponent<EndScreen>(true))
            paid = end->Obj().Get<UIGroup>() && end->Obj().Get<UIGroup>()->alpha > 0.99f;
    }
    ASSERT_TRUE(paid) << "caught " << autoplay_.Catches() << " times and never got out";
    _S11& c = *scene().FindComponent<_S11>();
    for (bool fired : {c.E0, c.E1, c.E2, c.E3, c.E4}) EXPECT_TRUE(fired);
    EXPECT_TRUE(c.IsDead) << "the escape ends the chase";
    StepSeconds(3);
    EXPECT_FALSE(pause().IsDeadMenu);
}

TEST_F(HouseAutoplayTest, CaughtItRestartsTheChapterFromTheSaveAndGetsOutTheSecondTime) {
    SaveData d = SaveData::NewGame();
    d.Progress = 11;  // the save a capture in chapter 10 leaves
    WriteSave(engine_.settings, d);
    Load(11);
    // This time the men run faster than anyone could: the first try ends caught.
    for (const char* man : {"Man1", "Man2"}) scene().Find(man)->Get<NavAgent>()->speed = 5;
    engine_.AddSystem(&autoplay_);
    ASSERT_TRUE(StepUntilNewScene(120)) << "never caught";
    EXPECT_EQ(autoplay_.Catches(), 1);
    EXPECT_EQ(scene().BuildIndex(), 11) << "the chapter starts over";
    // The restarted chapter is the real one again, and the second run gets out.
    bool paid = false;
    for (int i = 0; i < 300 * 60 && !paid; ++i) {
        Step();
        if (EndScreen* end = scene().FindComponent<EndScreen>(true))
            paid = end->Obj().Get<UIGroup>() && end->Obj().Get<UIGroup>()->alpha > 0.99f;
    }
    EXPECT_TRUE(paid);
    EXPECT_EQ(autoplay_.Catches(), 1);
}

}  // namespace
}  // namespace ll::test
