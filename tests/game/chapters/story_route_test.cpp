// New Game to the title: the first day, the neighbour's flat, the first morning, the dark flat and
// the second morning, each played by the autoplayer headless, with what the save says after each.
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "engine/core/random.h"
#include "game/core/save_data.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

class StoryRoute : public GameTest {
protected:
    void TearDown() override {
        if (player_) engine_.RemoveSystem(player_.get());
    }
    // A fresh autoplayer for the chapter now open; steps until it has left it.
    bool PlayChapter(double limitSeconds) {
        if (player_) engine_.RemoveSystem(player_.get());
        player_ = std::make_unique<AutoPlayer>();
        engine_.AddSystem(player_.get());
        for (int i = 0; i < static_cast<int>(limitSeconds / kStep); ++i) {
            Step();
            if (player_->Done() && !engine_.scenes.HasPending()) return true;
        }
        return false;
    }
    std::unique_ptr<AutoPlayer> player_;
};

TEST_F(StoryRoute, NewGameThroughChapterFiveEndsAtTheTitleWithProgressSix) {
    Rng().Seed(11);
    Prefs().SetInt("Initial", 1);
    Load(0);
    StepSeconds(2.5);
    Press(Action::MouseLeft);
    Click("Background/_Pause/NewGame");
    Click("Background/_NewGame/Yes");
    ASSERT_TRUE(StepUntilScene(1));
    EXPECT_EQ(hub().Save.Money, 100);

    // What each chapter leaves: the progress saved, the cash (pay in, rent out) and where it goes.
    struct Leg {
        int chapter;
        double limitSeconds;
        int progress;
        int money;
        int next;
    };
    const Leg legs[] = {
        {1, 700, 2, 100, 2},   // the first day pays nothing
        {2, 900, 3, 200, 3},   // the neighbour pays 100, no rent
        {3, 400, 4, 200, 4},   // nothing is bought
        {4, 1500, 5, 270, 5},  // 150 pay, 80 rent
        {5, 400, 6, 270, 0},   // home, then the title
    };
    for (const Leg& leg : legs) {
        ASSERT_EQ(engine_.scenes.ActiveBuildIndex(), leg.chapter);
        ASSERT_TRUE(PlayChapter(leg.limitSeconds)) << "chapter " << leg.chapter << " was not finished";
        ASSERT_TRUE(StepUntilScene(leg.next, 20)) << "after chapter " << leg.chapter;
        auto save = ReadSave(engine_.settings);
        ASSERT_TRUE(save) << leg.chapter;
        EXPECT_EQ(save->Progress, leg.progress) << "after chapter " << leg.chapter;
        EXPECT_EQ(save->Money, leg.money) << "after chapter " << leg.chapter;
    }
    EXPECT_TRUE(pause().IsMainMenu);
    // Continue picks the story up at chapter 6.
    StepSeconds(2.5);
    Press(Action::MouseLeft);
    ASSERT_TRUE(Active("Background/_Pause/Continue"));
    Click("Background/_Pause/Continue");
    Click("Background/_Continue/Yes");
    EXPECT_TRUE(StepUntilScene(6));
}

}  // namespace
}  // namespace ll::test
