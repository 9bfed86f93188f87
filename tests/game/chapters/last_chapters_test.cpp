// The credits and the office: the credits' timing and what they show for each doll branch and
// kitchen level, the way back to the title and Continue afterwards.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_group.h"
#include "game/chapters/s15.h"
#include "game/core/save_data.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

class LastChaptersTest : public GameTest {
protected:
    // A game saved at the last night, as chapter 14 leaves it, with the doll choice and kitchen.
    void SaveAtTheLastNight(bool dollTaken, int kitchen) {
        engine_.settings.SetInt("Initial", 1);
        SaveData d = SaveData::NewGame();
        d.Progress = 14;
        d.DollTaken = dollTaken;
        d.FKitchen = kitchen;
        WriteSave(engine_.settings, d);
    }
    static bool Shown(const Object* o) { return o && o->ActiveInHierarchy(); }
    static float Alpha(const Animator* a) { return a ? UIGroup::EffectiveAlpha(a->Obj()) : -1; }
};

struct CreditsCase {
    bool dollTaken;
    int kitchen;
    int foodShown;  // 1..3
};

void PrintTo(const CreditsCase& c, std::ostream* os) {
    *os << (c.dollTaken ? "doll kept" : "doll thrown away") << ", kitchen " << c.kitchen;
}

class CreditsShow : public LastChaptersTest, public ::testing::WithParamInterface<CreditsCase> {};

// The home as the story left it: the doll or the changed bedroom, and the breakfast the kitchen
// level earns (only exactly 2 gives the second one).
TEST_P(CreditsShow, TheHomeFollowsTheDollAndTheKitchen) {
    const CreditsCase c = GetParam();
    SaveAtTheLastNight(c.dollTaken, c.kitchen);
    Load(15);  // the menu reads the save into the hub at scene start
    const _S15& credits = *scene().FindComponent<_S15>();
    StepSeconds(7.5);
    EXPECT_EQ(Shown(credits.Refs.Doll), c.dollTaken);
    EXPECT_EQ(Shown(credits.Refs.Room1), c.dollTaken);
    EXPECT_EQ(Shown(credits.Refs.Room2), !c.dollTaken);
    const Object* foods[] = {credits.Refs.Food1, credits.Refs.Food2, credits.Refs.Food3};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(foods[i]), i + 1 == c.foodShown) << "Food" << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Branches, CreditsShow,
                         ::testing::Values(CreditsCase{true, 1, 1}, CreditsCase{false, 2, 2}, CreditsCase{true, 3, 3},
                                           CreditsCase{false, 0, 1}, CreditsCase{false, 4, 1}));

// 89 s from the first frame to the request for the title, the panels in turn and the girl for a
// second on the way; then the title without the fade, the progress left at the last night, and
// Continue opens the last night again.
TEST_F(LastChaptersTest, TheCreditsRun89SecondsThenTheTitleAndContinueOpensTheLastNight) {
    SaveAtTheLastNight(true, 1);
    const std::string saved = engine_.settings.GetString("DATA");
    Load(15);
    const _S15& credits = *scene().FindComponent<_S15>();
    Pause& menu = pause();
    // Before the roll the title stands alone over the dark.
    StepSeconds(8);
    EXPECT_GT(Alpha(credits.Refs.Title), 0.99f);
    EXPECT_LT(Alpha(credits.Refs.Dev), 0.01f);
    // Each panel in its own 11 s (Dev from 12 s, then Sou, Env, Char, Anim), one at a time.
    const Animator* panels[] = {credits.Refs.Dev, credits.Refs.Sou, credits.Refs.Env, credits.Refs.Char,
                                credits.Refs.Anim};
    for (int i = 0; i < 5; ++i) {
        StepSeconds(i == 0 ? 12 - 8 + 6 : 11);  // the middle of each panel's turn
        for (int j = 0; j < 5; ++j) EXPECT_EQ(Alpha(panels[j]) > 0.99f, i == j) << "at panel " << i << ", panel " << j;
    }
    // The girl at 67 s, for one second.
    StepSeconds(67.2 - 62);
    EXPECT_TRUE(Shown(credits.Refs.Girl));
    StepSeconds(1.2);
    EXPECT_FALSE(Shown(credits.Refs.Girl));
    // Nothing is asked for before 89 s; at 89 s the title is, without the fade.
    StepSeconds(88.8 - 68.4);
    EXPECT_FALSE(menu.Fading);
    StepSeconds(0.4);
    EXPECT_TRUE(menu.Fading);
    ASSERT_TRUE(StepUntilScene(0, 5));
    EXPECT_EQ(engine_.settings.GetString("DATA"), saved) << "the credits save nothing";

    StepSeconds(2.5);
    Press(Action::MouseLeft);
    Object* cont = pause().Obj().Find("Background/_Pause/Continue");
    ASSERT_TRUE(cont && cont->ActiveInHierarchy());
    Click("Background/_Pause/Continue");
    Click("Background/_Continue/Yes");
    EXPECT_TRUE(StepUntilScene(14, 10));
}

}  // namespace
}  // namespace ll::test
