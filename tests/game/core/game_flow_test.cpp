#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_group.h"
#include "game/core/save_data.h"
#include "engine/fps/first_person_controller.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

class GameFlowTest : public test::GameTest {
protected:
    bool Shown(const std::string& path) {
        Object* o = pause().Obj().Find(path);
        auto* g = o ? o->Get<UIGroup>() : nullptr;
        return o && o->ActiveInHierarchy() && g && g->alpha == 1 && g->interactable;
    }
    // From the title's prompt to the title list (first run already done).
    void OpenTitleList() {
        StepSeconds(2.5);  // the menu starts listening about 2.2 s in
        Press(Action::MouseLeft);
        ASSERT_TRUE(Active("Background/_Pause"));
    }
    // The first day hands over movement once the player is out of bed.
    static constexpr double kFirstDayWakes = 8;
    bool PlayerCanMove() {
        Object* p = scene().FindWithTag("Player");
        auto* fps = p ? p->Get<FirstPersonController>() : nullptr;
        return fps && fps->playerCanMove;
    }
    // From a gameplay scene through the pause menu's quit question to the title list.
    void QuitToTitleList() {
        StepSeconds(4);  // a job site hands over movement (and the pause) 3.5 s in
        // A morning at home only once the player is out of bed.
        for (int i = 0; i < 40 * 60 && !PlayerCanMove(); ++i) Step();
        Press(Action::ESC);
        Click("Background/_Pause/Quit");
        Click("Background/_Quit/Yes");
        ASSERT_TRUE(StepUntilScene(0));
        OpenTitleList();
    }
};

TEST_F(GameFlowTest, TheWholeTitleFlow) {
    LogCapture log;
    Load(0);
    EXPECT_TRUE(pause().IsMainMenu);
    EXPECT_TRUE(Active("Background/_Initial"));
    StepSeconds(2.5);
    // The first run: the first-run screen stands alone; the prompt, unseen under it, ignores a
    // click until the screen is confirmed.
    const Object& prompt = *pause().Obj().Find("Background/_PressAnyKey");
    EXPECT_FALSE(IsShownOnScreen(prompt));
    Press(Action::MouseLeft);
    EXPECT_TRUE(Active("Background/_PressAnyKey"));
    Click("Background/_Initial/Initial Tab/Start");
    EXPECT_EQ(Prefs().GetInt("Initial", 0), 1);
    EXPECT_FALSE(Active("Background/_Initial"));
    EXPECT_TRUE(IsShownOnScreen(prompt));
    // Escape in the same frame as the click does not leave the prompt.
    engine_.input.TapRawKey(RawKey::Escape);
    Press(Action::MouseLeft);
    EXPECT_TRUE(Active("Background/_PressAnyKey"));
    Press(Action::MouseLeft);
    EXPECT_FALSE(Active("Background/_PressAnyKey"));
    EXPECT_TRUE(Active("Background/_Pause/NewGame"));
    EXPECT_FALSE(Active("Background/_Pause/Continue"));  // no saved game yet

    // New game: the question, then yes.
    Click("Background/_Pause/NewGame");
    EXPECT_TRUE(Shown("Background/_NewGame"));
    Click("Background/_NewGame/Yes");
    ASSERT_TRUE(StepUntilScene(1));
    EXPECT_FALSE(pause().IsMainMenu);
    EXPECT_EQ(hub().Save.Money, 100);
    EXPECT_EQ(hub().Save.TrashMax, 6);
    EXPECT_EQ(hub().Save.Progress, 1);
    EXPECT_TRUE(log.Contains("Game Reseted!"));
    EXPECT_TRUE(log.Contains("Game Loaded!"));

    // The first day's wake-up hands over movement; before that the pause key does nothing.
    Press(Action::ESC);
    EXPECT_FALSE(pause().IsPaused);
    StepSeconds(kFirstDayWakes);
    EXPECT_TRUE(pause().Pauseable);
    Press(Action::ESC);
    EXPECT_TRUE(pause().IsPaused);
    EXPECT_EQ(Time().TimeScale(), 0);
    Press(Action::ESC);
    EXPECT_FALSE(pause().IsPaused);
    EXPECT_EQ(Time().TimeScale(), 1);

    // Restart from the pause menu twice: progress kept, play time adds up.
    float before = hub().Save.TimeSpent;
    for (int attempt = 0; attempt < 2; ++attempt) {
        StepSeconds(kFirstDayWakes);
        Press(Action::ESC);
        Click("Background/_Pause/Restart");
        EXPECT_TRUE(Shown("Background/_Restart"));
        Click("Background/_Restart/Yes");
        const float spent = hub().Save.TimeSpent;
        EXPECT_GE(spent, before);
        ASSERT_TRUE(StepUntilNewScene());
        EXPECT_EQ(engine_.scenes.ActiveBuildIndex(), 1);
        EXPECT_NEAR(hub().Save.TimeSpent, spent, 0.05f);  // loaded back from the save
        EXPECT_EQ(hub().Save.Progress, 1);
        before = hub().Save.TimeSpent;
    }
    EXPECT_GT(hub().Save.TimeSpent, 4.0f);

    // Quit to the title, and Continue is still not offered at progress 1.
    StepSeconds(kFirstDayWakes);
    QuitToTitleList();
    EXPECT_FALSE(Active("Background/_Pause/Continue"));
}

TEST_F(GameFlowTest, FinishingAChapterSavesAndContinueOpensIt) {
    Prefs().SetInt("Initial", 1);
    LoadPlainRoom();
    StepSeconds(2.5);
    // Stand at the exit door and use it.
    Object* door = scene().Find("Exit Door");
    Object* player = scene().FindWithTag("Player");
    ASSERT_NE(door, nullptr);
    player->SetPosition(door->Position() + Vec3(0, -1, -0.8f));
    Step();
    Press(Action::MouseLeft);
    ASSERT_TRUE(StepUntilScene(kPlainRoom + 1, 6));
    EXPECT_EQ(hub().Save.Progress, kPlainRoom + 1);
    // Back at the title, Continue is offered and opens the next chapter.
    QuitToTitleList();
    EXPECT_TRUE(Active("Background/_Pause/Continue"));
    Click("Background/_Pause/Continue");
    Click("Background/_Continue/Yes");
    EXPECT_TRUE(StepUntilScene(kPlainRoom + 1));
}

TEST_F(GameFlowTest, ACorruptSaveStartsANewGameAndIsKept) {
    Prefs().SetInt("Initial", 1);
    Prefs().SetString("DATA", "{ not a save");
    LogCapture log;
    Load(0);
    EXPECT_EQ(hub().Save.Money, 50);  // the hub's own values: nothing loaded
    EXPECT_EQ(Prefs().GetString("DATA.unreadable"), "{ not a save");
    EXPECT_TRUE(log.Contains("could not be read"));
    OpenTitleList();
    EXPECT_FALSE(Active("Background/_Pause/Continue"));
}

TEST_F(GameFlowTest, ASaveWithAProgressNoSceneHasContinuesAtTheLastChapter) {
    Prefs().SetInt("Initial", 1);
    SaveData d = SaveData::NewGame();
    d.Progress = 999;
    d.Money = 321;
    WriteSave(Prefs(), d);
    LogCapture log;
    Load(0);
    OpenTitleList();
    ASSERT_TRUE(Active("Background/_Pause/Continue"));
    Click("Background/_Pause/Continue");
    Click("Background/_Continue/Yes");
    EXPECT_TRUE(StepUntilScene(kLastProgress));
    EXPECT_EQ(hub().Save.Money, 321);
    EXPECT_TRUE(log.Contains("Progress"));
}

// A scene that cannot be loaded takes the player to the title instead of leaving the screen
// faded out with nothing answering.
TEST_F(GameFlowTest, AFailedSceneLoadNeverLeavesTheFadeHanging) {
    Prefs().SetInt("Initial", 1);
    Load(2);
    StepSeconds(4);
    LogCapture log;
    pause().SceneNextSpecific(999, true);
    EXPECT_TRUE(StepUntilScene(0, 8));
    EXPECT_FALSE(pause().Fading);
    EXPECT_TRUE(log.Contains("No scene has build index 999"));
    OpenTitleList();
}

TEST_F(GameFlowTest, MenuBackAndTabs) {
    Prefs().SetInt("Initial", 1);
    LoadPlainRoom();
    StepSeconds(2.5);
    // Tab opens the items and notes screen; Tab again closes it; Q/E swap its tabs.
    Press(Action::Tab);
    EXPECT_TRUE(pause().IsPaused);
    EXPECT_TRUE(Shown("Background/_ItemsNotes"));
    EXPECT_TRUE(Shown("Background/_ItemsNotes/Items Tab"));
    Press(Action::E);
    EXPECT_TRUE(Shown("Background/_ItemsNotes/Notes Tab"));
    EXPECT_FALSE(Shown("Background/_ItemsNotes/Items Tab"));
    Press(Action::Tab);
    EXPECT_FALSE(pause().IsPaused);
    // Tab while the pause list is open does nothing.
    Press(Action::ESC);
    Press(Action::Tab);
    EXPECT_TRUE(Active("Background/_Pause"));
    EXPECT_FALSE(Shown("Background/_ItemsNotes"));
    // Back from a confirmation returns to the list; back from the list resumes.
    Click("Background/_Pause/Quit");
    EXPECT_FALSE(Active("Background/_Pause"));
    Press(Action::MouseRight);
    EXPECT_TRUE(Active("Background/_Pause"));
    EXPECT_FALSE(Shown("Background/_Quit"));
    Press(Action::MouseRight);
    EXPECT_FALSE(pause().IsPaused);
}

TEST_F(GameFlowTest, TheDeathScreenRestartsTheChapter) {
    Prefs().SetInt("Initial", 1);
    SaveData saved = SaveData::NewGame();
    saved.Progress = 3;  // the save that brought the player here
    WriteSave(Prefs(), saved);
    LoadPlainRoom();
    StepSeconds(2.5);
    ASSERT_EQ(hub().Save.Progress, 3);
    pause().Pauseable = false;  // a pursuer makes the game unpauseable before the catch
    pause().YouDead();
    EXPECT_TRUE(pause().IsDeadMenu);
    EXPECT_TRUE(Active("Background/_Dead"));
    Press(Action::ESC);  // no way out by the pause key
    EXPECT_TRUE(pause().IsDeadMenu);
    Click("Background/_Dead/Restart");
    EXPECT_TRUE(Shown("Background/_Restart"));
    Press(Action::MouseRight);  // back to the death screen
    EXPECT_TRUE(Active("Background/_Dead"));
    Click("Background/_Dead/Restart");
    Click("Background/_Restart/Yes");
    ASSERT_TRUE(StepUntilNewScene(8)) << "the question over the death screen takes its click";
    EXPECT_EQ(engine_.scenes.ActiveBuildIndex(), 3);
}

// A chapter started on its own, with no saved game: a restart plays the same chapter again, as it
// was, however often, and leaves no record behind.
TEST_F(GameFlowTest, WithNoSaveTheDeathScreenRestartsTheChapterPlayed) {
    Prefs().SetInt("Initial", 1);
    LoadPlainRoom();
    StepSeconds(2.5);
    ASSERT_TRUE(Prefs().GetString(kSaveKey).empty());
    ASSERT_EQ(hub().Save.Progress, SaveData::NoSave().Progress);
    for (int attempt = 0; attempt < 2; ++attempt) {
        pause().YouDead();
        Click("Background/_Dead/Restart");
        Click("Background/_Restart/Yes");
        ASSERT_TRUE(StepUntilNewScene(8)) << "attempt " << attempt;
        EXPECT_EQ(engine_.scenes.ActiveBuildIndex(), kPlainRoom) << "attempt " << attempt;
        EXPECT_TRUE(Prefs().GetString(kSaveKey).empty()) << "a record was made for the restart";
        EXPECT_EQ(hub().Save.Money, SaveData::NoSave().Money) << "the chapter starts as it did";
        StepSeconds(2.5);
    }
}

TEST_F(GameFlowTest, TheDeathScreenQuitsToTheTitle) {
    Prefs().SetInt("Initial", 1);
    LoadPlainRoom();
    StepSeconds(2.5);
    pause().YouDead();
    Click("Background/_Dead/Quit");
    ASSERT_TRUE(Shown("Background/_Quit"));
    Click("Background/_Quit/No");
    EXPECT_TRUE(Active("Background/_Dead")) << "no: back to the death screen";
    Click("Background/_Dead/Quit");
    Click("Background/_Quit/Yes");
    EXPECT_TRUE(StepUntilScene(0, 8));
}

}  // namespace
}  // namespace ll

namespace ll {
namespace {

class ChapterChainTest : public test::GameTest {};

// Every chapter's end: what it saves and where it goes.
TEST_F(ChapterChainTest, EachChapterEndSavesAndMovesOnAsTheStoryRuns) {
    Prefs().SetInt("Initial", 1);
    struct Case {
        int scene, saved, next;
    };
    // Every chapter is played to its end by the chapter and route tests; the plain room stands for
    // a chapter ended by its exit door.
    const Case cases[] = {{kPlainRoom, kPlainRoom + 1, kPlainRoom + 1}};
    for (const Case& c : cases) {
        Prefs().DeleteKey("DATA");
        if (c.scene == kPlainRoom) LoadPlainRoom();
        else Load(c.scene);
        StepSeconds(2.5);
        Object* door = scene().Find("Exit Door");
        ASSERT_NE(door, nullptr);
        scene().FindWithTag("Player")->SetPosition(door->Position() + Vec3(0, -1, -0.8f));
        Step();
        Press(Action::MouseLeft);
        ASSERT_TRUE(StepUntilNewScene(6)) << c.scene;
        EXPECT_EQ(engine_.scenes.ActiveBuildIndex(), c.next) << c.scene;
        if (c.saved > 0) {
            auto save = SaveData::FromJson(Prefs().GetString("DATA"));
            ASSERT_TRUE(save) << c.scene;
            EXPECT_EQ(save->Progress, c.saved) << c.scene;
        } else {
            EXPECT_FALSE(Prefs().HasKey("DATA")) << "the credits save nothing";
        }
    }
}

}  // namespace
}  // namespace ll

namespace ll {
namespace {

class RigTest : public test::GameTest {};

// Every tag and path the hub and the menu look up is in every scene's rig.
TEST_F(RigTest, EveryLookupFindsItsObjectInEveryScene) {
    for (int index = 0; index < StorySceneCount(); ++index) {
        LogCapture log;
        Load(index);
        StepSeconds(0.5);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "scene " << index << ": "
                                                   << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_NE(hub().Pause, nullptr);
        EXPECT_NE(hub().T_Dialogue, nullptr);
        EXPECT_NE(hub().StaminaBar, nullptr);
        EXPECT_EQ(hub().T_Stats, nullptr);  // no scene has statistics yet, and that is allowed
        EXPECT_NE(pause().Fade, nullptr);
        EXPECT_NE(pause().Crosshair, nullptr);
        EXPECT_TRUE(pause().Player.Bound());
    }
}

}  // namespace
}  // namespace ll

namespace ll {
namespace {

class WalkTest : public test::GameTest {};

TEST_F(WalkTest, ThePlayerWalksOnlyOnceTheOpeningHandsOverAndNotWhilePaused) {
    Prefs().SetInt("Initial", 1);
    LoadPlainRoom();
    Object* player = scene().FindWithTag("Player");
    const Vec3 start = player->Position();
    engine_.input.SetHeld(InputSource::Script, Action::W, true);
    engine_.input.SetAxis(InputSource::Script, AxisId::Vertical, 1);
    StepSeconds(1);  // the fade is still up: no movement yet
    EXPECT_LT(glm::length(player->Position() - start), 0.05f);
    StepSeconds(3);
    const Vec3 walked = player->Position();
    EXPECT_GT(walked.z - start.z, 1.0f);  // forward is +Z at the start
    engine_.input.SetHeld(InputSource::Script, Action::W, false);
    engine_.input.SetAxis(InputSource::Script, AxisId::Vertical, 0);
    Press(Action::ESC);
    engine_.input.SetAxis(InputSource::Script, AxisId::Vertical, 1);
    StepSeconds(1);
    EXPECT_LT(glm::length(player->Position() - walked), 0.3f);  // the pause holds the player
}

}  // namespace
}  // namespace ll

namespace ll {
namespace {

class QuitTest : public GameFlowTest {};

TEST_F(QuitTest, QuittingFromTheTitleSaysGoodNightOnTheDarkScreenThenCloses) {
    Prefs().SetInt("Initial", 1);
    Load(0);
    StepSeconds(2.5);
    Press(Action::MouseLeft);
    Press(Action::ESC);  // the quit question
    ASSERT_TRUE(Shown("Background/_Quit"));
    Click("Background/_Quit/Yes");
    StepSeconds(2.0);
    EXPECT_TRUE(pause().IsQuit);
    Object* label = scene().Find("System/Fade/Text (TMP)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Get<Text>()->text, "晚安");
    EXPECT_FALSE(engine_.app.QuitRequested());
    StepSeconds(0.5);
    EXPECT_TRUE(engine_.app.QuitRequested());
    EXPECT_EQ(engine_.scenes.ActiveBuildIndex(), 0);
}

}  // namespace
}  // namespace ll

namespace ll {
namespace {

class CursorTest : public test::GameTest {};

TEST_F(CursorTest, TheCursorIsHeldOnlyWhileThePlayerLooksAround) {
    Prefs().SetInt("Initial", 1);
    Load(0);
    StepSeconds(3);
    EXPECT_FALSE(Input().cursorLocked);  // the title's menus need the pointer
    LoadPlainRoom();
    StepSeconds(0.5);
    EXPECT_FALSE(Input().cursorLocked);  // the opening holds the player
    StepSeconds(2.5);
    EXPECT_TRUE(Input().cursorLocked);
    EXPECT_FALSE(Input().cursorVisible);
    Press(Action::ESC);
    EXPECT_FALSE(Input().cursorLocked);
    EXPECT_TRUE(Input().cursorVisible);
    Press(Action::ESC);
    EXPECT_TRUE(Input().cursorLocked);
}


// What a player may press at "press any key": every key and button but Escape opens the title list.
struct AnyKeyCase {
    const char* name;
    void (*press)(InputActions&);
    bool opens;
};

class PressAnyKey : public GameFlowTest, public ::testing::WithParamInterface<AnyKeyCase> {};

TEST_P(PressAnyKey, EveryKeyButEscapeOpensTheTitleList) {
    Prefs().SetInt("Initial", 1);
    Load(0);
    StepSeconds(2.5);
    ASSERT_TRUE(Active("Background/_PressAnyKey"));
    EXPECT_TRUE(IsShownOnScreen(*pause().Obj().Find("Background/_PressAnyKey")));
    GetParam().press(engine_.input);
    Step(2);
    EXPECT_EQ(!Active("Background/_PressAnyKey"), GetParam().opens);
    EXPECT_EQ(Active("Background/_Pause"), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PressAnyKey,
    ::testing::Values(
        AnyKeyCase{"LeftMouse", [](InputActions& in) { in.Tap(InputSource::KeyboardMouse, Action::MouseLeft); }, true},
        AnyKeyCase{"RightMouse", [](InputActions& in) { in.Tap(InputSource::KeyboardMouse, Action::MouseRight); }, true},
        AnyKeyCase{"Space", [](InputActions& in) { in.Tap(InputSource::KeyboardMouse, Action::Jump); }, true},
        AnyKeyCase{"F", [](InputActions& in) { in.Tap(InputSource::KeyboardMouse, Action::F); }, true},
        AnyKeyCase{"GamepadA", [](InputActions& in) { in.Tap(InputSource::Gamepad, Action::MouseLeft); }, true},
        AnyKeyCase{"KeyWithoutAction", [](InputActions& in) { in.TapOtherKey(); }, true},
        AnyKeyCase{"Escape",
                   [](InputActions& in) {
                       in.TapOtherKey();
                       in.TapRawKey(RawKey::Escape);
                       in.Tap(InputSource::KeyboardMouse, Action::ESC);
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ll
