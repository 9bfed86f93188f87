// The HUD lines the chapters speak through: how long they show, what they do to the player's
// movement, how a pause holds them, and the tab headers' underlining.
#include <gtest/gtest.h>

#include "engine/fps/first_person_controller.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

class HudLines : public test::GameTest {
protected:
    void SetUp() override {
        Prefs().SetInt("Initial", 1);
        LoadPlainRoom();
        StepSeconds(2.5);  // the player can move by now
        fps = scene().FindWithTag("Player")->Get<FirstPersonController>();
    }
    FirstPersonController* fps = nullptr;
};

TEST_F(HudLines, ALineShowsForItsDurationAndAStoppingLineHoldsThePlayer) {
    Zudevede& h = hub();
    ASSERT_TRUE(fps->playerCanMove);
    h.StartRoutine(h._Dialogue(16, 1.0f, true));
    EXPECT_EQ(h.T_Dialogue->text, "好吧，我的第一份工作。");
    EXPECT_FALSE(fps->playerCanMove);
    EXPECT_FALSE(pause().Pauseable);
    EXPECT_EQ(h.UIDialogueF, 0);  // it waits 0.1 s before it fades in
    StepSeconds(0.2);
    EXPECT_EQ(h.UIDialogueF, 1);
    StepSeconds(0.5);
    EXPECT_GT(h.UIDialogue->alpha, 0.9f);
    StepSeconds(0.5);
    EXPECT_EQ(h.UIDialogueF, 0);
    EXPECT_TRUE(fps->playerCanMove);

    // The tutorial line: the same steps on its own line, without stopping the player.
    h.StartRoutine(h._Tutorial(14, 0.5f, false));
    EXPECT_EQ(h.T_Tutorial->text, "按 Q 突出显示未完成的任务");
    EXPECT_TRUE(fps->playerCanMove);
    StepSeconds(0.3);
    EXPECT_EQ(h.UITutorialF, 1);
    StepSeconds(0.5);
    EXPECT_EQ(h.UITutorialF, 0);
}

TEST_F(HudLines, AZeroLengthLineBarelyShows) {
    Zudevede& h = hub();
    h.StartRoutine(h._Dialogue(3, 0, false));
    int framesUp = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        framesUp += h.UIDialogueF == 1 ? 1 : 0;
    }
    EXPECT_LE(framesUp, 1);
    EXPECT_LT(h.UIDialogue->alpha, 0.2f);
}

TEST_F(HudLines, ALineStaysUpForTheWholePause) {
    Zudevede& h = hub();
    h.StartRoutine(h._Dialogue(21, 1.0f, false));
    StepSeconds(0.5);
    Press(Action::ESC);
    ASSERT_TRUE(pause().IsPaused);
    StepSeconds(5);
    EXPECT_EQ(h.UIDialogueF, 1);
    EXPECT_GT(h.UIDialogue->alpha, 0.99f);  // the fade goes on in real time
    Press(Action::ESC);
    ASSERT_FALSE(pause().IsPaused);
    StepSeconds(0.7);
    EXPECT_EQ(h.UIDialogueF, 0);
}

TEST_F(HudLines, TheObjectivePanelHidesFourSecondsAfterItIsShown) {
    Zudevede& h = hub();
    h.ShowObjective(true);
    EXPECT_EQ(h.UIObjectiveF, 1);
    h.StartRoutine(h._Objective());
    StepSeconds(3.9);
    EXPECT_EQ(h.UIObjectiveF, 1);
    StepSeconds(0.2);
    EXPECT_EQ(h.UIObjectiveF, 0);
    h.ShowObjective(true);
    h.ShowObjective(false);
    EXPECT_EQ(h.UIObjectiveF, 0);
}

TEST_F(HudLines, UnderliningAHeaderDropsItsOtherStylesAndOnlyTheOthersUnderline) {
    Zudevede& h = hub();
    Text* game = h.MenuLabel("Pause/Background/_Settings/Game");
    Text* video = h.MenuLabel("Pause/Background/_Settings/Video");
    ASSERT_TRUE(game && video);
    game->fontStyle = FontStyle::Bold;
    video->fontStyle = FontStyle::Bold | FontStyle::Underline;
    h.UGame();
    EXPECT_EQ(game->fontStyle, FontStyle::Underline);
    EXPECT_EQ(video->fontStyle, FontStyle::Bold);
    h.UVideo();
    EXPECT_EQ(game->fontStyle, FontStyle::Normal);
    EXPECT_EQ(video->fontStyle, FontStyle::Underline);
    h.UNotes();
    EXPECT_EQ(h.MenuLabel("Pause/Background/_ItemsNotes/Notes")->fontStyle, FontStyle::Underline);
    EXPECT_EQ(h.MenuLabel("Pause/Background/_ItemsNotes/Items")->fontStyle & FontStyle::Underline, 0);
}

}  // namespace
}  // namespace ll
