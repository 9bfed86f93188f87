// Which frames a benchmark counts: the first day's flat from when the player is up and its chapter
// title gone (the title still shows, as in play), a job site from its first frame.
#include <gtest/gtest.h>

#include "app/benchmark_start.h"
#include "engine/fps/first_person_controller.h"
#include "engine/ui/ui_group.h"
#include "game/core/tags.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

class BenchmarkStartTest : public test::GameTest {
protected:
    float TitleAlpha() {
        float alpha = 0;
        for (Object* o : scene().FindAllWithTag(tags::kIntroText))
            if (o->Get<UIGroup>()) alpha = UIGroup::EffectiveAlpha(*o);
        return alpha;
    }
    bool PlayerCanMove() { return scene().FindWithTag(tags::kPlayer)->Get<FirstPersonController>()->playerCanMove; }
};

TEST_F(BenchmarkStartTest, TheFirstDayIsCountedFromThePlayerOnTheirFeetWithTheTitleGone) {
    engine_.settings.SetInt("Initial", 1);
    ASSERT_TRUE(engine_.scenes.Load(1));
    BenchmarkStart start;
    float brightestTitle = 0;
    int frame = 0;
    for (; frame < 30 * 60; ++frame) {
        Step();
        if (start.Counting(&scene(), engine_.clock.RealClock())) break;
        brightestTitle = std::max(brightestTitle, TitleAlpha());
    }
    EXPECT_GT(brightestTitle, 0.95f) << "the title is shown as in play";
    EXPECT_GT(start.SecondsWaited(), 5.0) << "counted from the card";
    EXPECT_LT(start.SecondsWaited(), BenchmarkStart::kMaxWaitSeconds);
    EXPECT_TRUE(PlayerCanMove());
    EXPECT_LE(TitleAlpha(), 0.01f);
    EXPECT_EQ(start.FramesWaited(), frame);
}

TEST_F(BenchmarkStartTest, AJobSiteIsCountedFromItsFirstFrame) {
    engine_.settings.SetInt("Initial", 1);
    ASSERT_TRUE(engine_.scenes.Load(2));
    Step();
    BenchmarkStart start;
    EXPECT_TRUE(start.Counting(&scene(), engine_.clock.RealClock()));
    EXPECT_EQ(start.FramesWaited(), 0);
}

}  // namespace
}  // namespace ll
