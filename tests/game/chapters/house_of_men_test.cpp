// Chapters 10 and 11, the house of men: the stages of the job, the capture, and the hunt's death
// and restart, set up directly and played headless.
#include <gtest/gtest.h>

#include "engine/ui/ui_group.h"
#include "game/chapters/s10.h"
#include "game/chapters/s11.h"
#include "game/core/save_data.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/thugs.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

class HouseOfMenTest : public GameTest {
protected:
    void SetUp() override { Prefs().SetInt("Initial", 1); }
    // A save from a game that reached this chapter, with something in it worth keeping.
    SaveData SavedAt(int progress) {
        // Written to the settings and also returned, so a test can alter and rewrite it, or
        // compare it with the save found at the end.
        SaveData d = SaveData::NewGame();
        d.Progress = progress;
        d.Money = 740;
        d.DollTaken = true;
        d.Inventory = {23};
        WriteSave(engine_.settings, d);
        return d;
    }
    template <typename T>
    T& Chapter() {
        // The result is dereferenced unchecked, so the scene holding this chapter must be loaded
        // first. The reference belongs to that scene: after a restart it has to be fetched again.
        return *scene().FindComponent<T>();
    }
    // Sets the trigger's flag directly and leaves the player where he stands, so a stage can be
    // reached without walking there.
    void Enter(Trigger* t) { t->IsIn = true; }
    // Steps until the conversation runs, then clicks through it.
    void TalkThrough(NPCDialogue* man, double limitSeconds = 20) {
        // The limit is turned into a number of steps, and the loop ends early once _IsTalked is
        // set. Clicks are sent only while IsTalking holds, one every 20 steps, so that they are
        // separate taps and none falls before the conversation.
        for (int i = 0; i < static_cast<int>(limitSeconds / kStep) && !man->_IsTalked; ++i) {
            if (man->IsTalking && i % 20 == 0) engine_.input.Tap(InputSource::Script, Action::MouseLeft);
            Step();
        }
        // A failed ASSERT leaves only this helper; the calling test runs on, and its later checks
        // may then fail as a consequence.
        ASSERT_TRUE(man->_IsTalked) << man->Obj().Name() << " never finished talking";
    }
};

TEST_F(HouseOfMenTest, TheDollIsInTheHouseOnlyIfItWasKept) {
    for (bool kept : {false, true}) {
        SaveData d = SavedAt(10);
        // SavedAt always stores the doll as taken, so the choice is overwritten and saved again
        // before the load that reads it.
        d.DollTaken = kept;
        WriteSave(engine_.settings, d);
        Load(10);
        _S10& c = Chapter<_S10>();
        StepSeconds(5);
        Enter(c.Refs.T[0]);
        TalkThrough(c.Refs.ManJump);
        StepSeconds(3);
        EXPECT_EQ(c.Refs.Doll->ActiveSelf(), kept);
    }
}

TEST_F(HouseOfMenTest, TheHouseIsCleanedThenTheMenFallSilentUntilThePlayerIsInTheBasement) {
    SavedAt(10);
    Load(10);
    _S10& c = Chapter<_S10>();
    StepSeconds(5);
    Enter(c.Refs.T[0]);
    TalkThrough(c.Refs.ManJump);
    StepSeconds(4.5);
    ASSERT_TRUE(hub().CanClean);
    EXPECT_TRUE(c.Refs.Tools->ActiveSelf());
    EXPECT_TRUE(c.Refs.BathDoor->Interactable);
    EXPECT_FALSE(c.Refs.ExitDoor->Interactable);

    // Raising each counter to its own total finishes the work without playing it. All three kinds
    // are set before the next step, so the chapter sees the job go from untouched to complete.
    hub().CleanedTrash = hub().TotalTrash;
    hub().CleanedPuddle = hub().TotalPuddle;
    hub().CleanFixed = hub().TotalFixed;
    Step(2);
    EXPECT_TRUE(c.E3);
    EXPECT_TRUE(c.Refs.ExitDoor->Interactable);
    for (NPCDialogue* man : c.Refs.Mens) EXPECT_FALSE(man->Interactable) << man->Obj().Name();

    // The way out: the man stands in it and sends the player down.
    c.Refs.ExitDoor->_IsOpen = true;
    Step();
    EXPECT_TRUE(c.E4);
    TalkThrough(c.Refs.ManJump);
    // Checked between the talk and the wait: the men must still be silent here and become talkable
    // only after the move to the basement, which the next wait covers.
    for (NPCDialogue* man : c.Refs.Mens) EXPECT_FALSE(man->Interactable) << "talkable before the basement";
    StepSeconds(4.5);
    EXPECT_LT(c.Refs.PlayerBody->Position().z, -8.5f) << "the player is in the basement";
    EXPECT_TRUE(c.Refs.BasementMess->ActiveSelf());
    EXPECT_TRUE(c.Refs.BasementDoor->_IsOpen);
    for (NPCDialogue* man : c.Refs.Mens) EXPECT_TRUE(man->Interactable) << man->Obj().Name();
    EXPECT_FALSE(c.E3 && c.E6);  // the basement ends by the guard, not by cleaning
}

TEST_F(HouseOfMenTest, TheGuardsCaptureBlacksOutSavesElevenAndWakesThePlayerInChapterEleven) {
    SavedAt(10);
    Load(10);
    _S10& c = Chapter<_S10>();
    StepSeconds(5);
    // Goes straight to the guard's trigger: neither the cleaning nor the first talk is needed for
    // E6 to fire.
    Enter(c.Refs.T[3]);
    Step();
    ASSERT_TRUE(c.E6);
    TalkThrough(c.Refs.ManGuard);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(c.Refs.Black->alpha, 1);
    // Read before the change of scene, which shows that the capture itself writes progress 11 and
    // not the chapter that follows.
    auto save = ReadSave(engine_.settings);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->Progress, 11);
    EXPECT_TRUE(StepUntilScene(11, 10));
}

class HuntDeathTest : public HouseOfMenTest {
protected:
    // The chase as the chapter starts it, with the player standing in the hall near the man.
    void CaughtInTheHall() {
        Load(11);
        _S11& c = Chapter<_S11>();
        StepSeconds(13);
        Thugs* man = c.Refs.Man1->Obj().Get<Thugs>();
        // Switches the chase on by hand, skipping the note, the key, the door and the talk that
        // lead to it in the chapter's normal course.
        man->SetEnabled(true);
        Object* player = scene().FindWithTag("Player");
        player->SetPosition(c.Refs.Man1->Obj().Position() + Vec3(0, 0.05f, 1.0f));
        // Gives the man 300 steps to cover the one unit between them, and stops as soon as the
        // death menu is up.
        for (int i = 0; i < 5 * 60 && !pause().IsDeadMenu; ++i) Step();
        ASSERT_TRUE(pause().IsDeadMenu);
        ASSERT_TRUE(c.IsDead);
    }
};

TEST_F(HuntDeathTest, CaughtTheDeathScreenAsksAndNoGoesBackToIt) {
    SavedAt(11);
    CaughtInTheHall();
    EXPECT_TRUE(Active("Background/_Dead"));
    EXPECT_TRUE(Active("Background/_DeadBackground"));
    for (const char* question : {"Background/_Dead/Restart", "Background/_Dead/Quit"}) {
        Click(question);
        EXPECT_FALSE(Active("Background/_Dead"));
        // The panel follows from the question's path: "Background/_Dead/Restart" contains
        // "Restart" and gives "Background/_Restart"; the other path gives "Background/_Quit".
        const std::string panel = std::string(question).find("Restart") != std::string::npos ? "Background/_Restart"
                                                                                               : "Background/_Quit";
        EXPECT_TRUE(Pause::PanelInteractable(pause().Obj().Find(panel))) << panel;
        Click(panel + "/No");
        EXPECT_FALSE(Pause::PanelInteractable(pause().Obj().Find(panel))) << panel;
        EXPECT_TRUE(Active("Background/_Dead")) << "back on the death screen";
        EXPECT_TRUE(pause().IsDeadMenu);
    }
}

TEST_F(HuntDeathTest, YesRestartsTheChapterFromItsOpeningAndTheSaveKeepsWhatItHad) {
    const SaveData before = SavedAt(11);
    CaughtInTheHall();
    Click("Background/_Dead/Restart");
    Click("Background/_Restart/Yes");
    // Waits for a new load instead of a scene number, because the restarted chapter has the same
    // index, 11, as the one being left.
    ASSERT_TRUE(StepUntilNewScene(8));
    Step();
    EXPECT_EQ(scene().BuildIndex(), 11);
    _S11& c = Chapter<_S11>();
    EXPECT_FALSE(c.IsDead);
    EXPECT_FALSE(c.E0 || c.E1 || c.E2 || c.E3 || c.E4);
    EXPECT_FALSE(pause().IsDeadMenu);
    auto after = ReadSave(engine_.settings);
    ASSERT_TRUE(after);
    // Only the play time is levelled, then the whole record is compared, so a change to the money,
    // the doll, the inventory or the progress would fail the test.
    SaveData same = *after;
    same.TimeSpent = before.TimeSpent;  // the restart keeps the play time, nothing else changes
    EXPECT_EQ(same, before);
}

TEST_F(HuntDeathTest, QuitFromTheDeathScreenGoesToTheTitleWithTheSaveAsItWas) {
    const SaveData before = SavedAt(11);
    CaughtInTheHall();
    Click("Background/_Dead/Quit");
    Click("Background/_Quit/Yes");
    EXPECT_TRUE(StepUntilScene(0, 8));
    auto after = ReadSave(engine_.settings);
    ASSERT_TRUE(after);
    // Same comparison as after a restart: quitting may add play time but must leave the progress
    // at 11 and the rest untouched.
    SaveData same = *after;
    same.TimeSpent = before.TimeSpent;
    EXPECT_EQ(same, before);
}

TEST_F(HouseOfMenTest, ChapterElevenTheSecondManComesAtOnceAndTheExitEndsEveryCatch) {
    SavedAt(11);
    Load(11);
    _S11& c = Chapter<_S11>();
    StepSeconds(1);
    // Through the hall's middle before the hunt: the second man is there at once.
    Enter(c.Refs.T[0]);
    Step();
    EXPECT_TRUE(c.Refs.Man2->ActiveSelf());
    // The exit door opening while a man reaches the player: no catch can follow.
    c.Refs.ExitDoor->_IsOpen = true;
    Step();
    // IsDead is set by the escape as well as by a catch, so on its own it does not mean the player
    // was caught. IsDeadMenu, checked below, tells the two apart.
    EXPECT_TRUE(c.IsDead);
    Object* player = scene().FindWithTag("Player");
    Object& man2 = *c.Refs.Man2;
    // About 0.6 units from the man, closer than the 1.0 from which the hall test gets a catch, so
    // the missing death screen is not a matter of distance.
    player->SetPosition(man2.Position() + Vec3(0.6f, 0.05f, 0));
    StepSeconds(2);
    EXPECT_FALSE(pause().IsDeadMenu);
    EXPECT_FALSE(man2.Get<Thugs>()->LookCam);
}

TEST_F(HouseOfMenTest, ChapterElevenTheNoteFreesTheKeyAndTheDoorLetsTheManSpeakThenHunt) {
    SavedAt(11);
    Load(11);
    _S11& c = Chapter<_S11>();
    StepSeconds(13);
    EXPECT_FALSE(c.Refs.Key->Obj().ActiveSelf());
    c.Refs.Note->Interacted = true;
    Step();
    EXPECT_TRUE(c.Refs.Key->Obj().ActiveSelf());
    c.Refs.BasementDoor->_IsOpen = true;
    // Long enough for the raised sprint speed to be in place, yet the man's chase must still be
    // off: it waits for his talk to end, not for the door.
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(hub().MaxSprintSpeed, _S11::kChaseSprint);
    EXPECT_FALSE(c.Refs.Man1->Obj().Get<Thugs>()->Enabled());
    TalkThrough(c.Refs.Man1);
    // The chapter needs a step after the talk to notice _IsTalked, set E2 and enable the chase.
    Step();
    EXPECT_TRUE(c.E2);
    EXPECT_TRUE(c.Refs.Man1->Obj().Get<Thugs>()->Enabled()) << "the hunt begins";
}

}  // namespace
}  // namespace ll::test
