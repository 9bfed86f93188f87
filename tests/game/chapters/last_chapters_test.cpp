// The credits and the office: the credits' timing and what they show for each doll branch and
// kitchen level, the way back to the title and Continue afterwards.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_group.h"
#include "app/autoplay.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/fps/first_person_controller.h"
#include "game/chapters/s13.h"
#include "game/chapters/s15.h"
#include "game/core/loading_card.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/core/save_data.h"
#include "game/npc/entity.h"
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
    // A game saved as the night before leaves it: the office is the chapter a restart comes back to.
    void SaveAtTheOffice() {
        engine_.settings.SetInt("Initial", 1);
        SaveData d = SaveData::NewGame();
        d.Progress = 13;
        WriteSave(engine_.settings, d);
    }
    // Waits for the next man to come back, at most 45 s; null if none came.
    Object* NextReturn(_S13& office, double* waited = nullptr) {
        double t = 0;
        while (!office.currentEnemy && t < 45) {
            Step();
            t += kStep;
        }
        if (waited) *waited = t;
        return office.currentEnemy;
    }
    static bool Shown(const Object* o) { return o && !o->IsDestroyed() && o->ActiveInHierarchy(); }
    // Stands the player in a trigger volume (its collider reports the entry on the next steps).
    void StandIn(const Trigger* t) {
        scene().FindWithTag("Player")->SetPosition(t->Obj().Position() + Vec3(0, -0.95f, 0));
        Step(3);
    }
    // Chapter 13 through its storage-room hunt to the start of the work.
    _S13& OfficeAtWork() {
        Load(13);
        StepSeconds(4);
        _S13& office = *scene().FindComponent<_S13>();
        office.Refs.StorageDoor->_IsOpen = true;
        StepSeconds(0.5 + 15 + 1 + 5 + 2 + 1 + 1 + 3 + 0.2);
        EXPECT_TRUE(hub().CanClean);
        return office;
    }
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

// The noise behind the storage door wants both the key in the pocket and the player at the door.
TEST_F(LastChaptersTest, TheStorageNoiseWaitsForTheKeyAndTheDoor) {
    Load(13);
    StepSeconds(4);
    _S13& office = *scene().FindComponent<_S13>();
    StandIn(office.T[1]);
    EXPECT_FALSE(office.E2) << "at the door without the key";
    office.Refs.Key->Interacted = true;
    Step();
    EXPECT_TRUE(office.E2);
    EXPECT_TRUE(office.Refs.Noise->IsPlaying());
    // The key turning in the lock silences it.
    office.Refs.StorageDoor->_IsUnlocked = true;
    Step();
    EXPECT_FALSE(office.Refs.Noise->IsPlaying());
}

// The first hunt: the way out locks, he is there for 15 s and goes; then the work begins where it
// should, the whispering starts, and the returns begin.
TEST_F(LastChaptersTest, TheHuntLocksTheWayOutThenTheWorkBegins) {
    Load(13);
    StepSeconds(4);
    _S13& office = *scene().FindComponent<_S13>();
    office.Refs.StorageDoor->_IsOpen = true;
    StepSeconds(0.6);
    EXPECT_TRUE(Shown(office.Refs.Suit1));
    EXPECT_EQ(office.Refs.DoorLocked->theType, TheType::Locked);
    EXPECT_FLOAT_EQ(hub().MaxSprintSpeed, 2.95f);
    StepSeconds(15);
    EXPECT_TRUE(office.Refs.Suit1->IsDestroyed());
    StepSeconds(1 + 5 + 2 + 1 + 1 + 3);
    EXPECT_TRUE(hub().CanClean);
    const Vec3 at = office.Refs.PlayerBody->LocalPosition();
    EXPECT_NEAR(glm::length(at - office.CleaningStart), 0, 0.5f);
    EXPECT_EQ(office.Returns().CurrentPhase(), PursuerReturns::Phase::Quiet);
    EXPECT_TRUE(office.Refs.Whisper->Enabled());
}

// Each screen lights on the fourth piece of its kind, in the order the work goes, and raises the
// whispering; the rest stay dark.
TEST_F(LastChaptersTest, TheScreensLightInTheOrderTheWorkGoes) {
    _S13& office = OfficeAtWork();
    Object* screens[] = {office.Refs.Screen1, office.Refs.Screen2, office.Refs.Screen3};
    int* counters[] = {&hub().CleanedPuddle, &hub().CleanFixed, &hub().CleanedTrash};
    const int lit[] = {1, 2, 0};  // puddles light the second screen, repairs the third, trash the first
    float whisper = office.Refs.Whisper->volume;
    for (int step = 0; step < 3; ++step) {
        *counters[step] = 3;
        Step();
        EXPECT_FALSE(Shown(screens[lit[step]])) << "three pieces are not enough";
        *counters[step] = 4;
        Step();
        for (int i = 0; i < 3; ++i) {
            bool expected = false;
            for (int done = 0; done <= step; ++done) expected = expected || lit[done] == i;
            EXPECT_EQ(Shown(screens[i]), expected) << "step " << step << ", screen " << i + 1;
        }
        EXPECT_NEAR(office.Refs.Whisper->volume, whisper + 0.15f, 1e-4f);
        whisper = office.Refs.Whisper->volume;
    }
}

// He comes back after 30-40 s and stays 20 s; finishing the work while he is there sends him away
// at once, opens the way out and darkens the screens, and he never comes back; the lobby then ends
// the job with progress 14 and the last night next.
TEST_F(LastChaptersTest, HeReturnsUntilTheWorkIsDoneThenTheWayOutOpens) {
    _S13& office = OfficeAtWork();
    double quiet = 0;
    Object* first = NextReturn(office, &quiet);
    EXPECT_GE(quiet, 29.9);
    EXPECT_LE(quiet, 40.1);
    ASSERT_NE(first, nullptr);
    // He hunts: he comes for the player (who stands still; he is held off the catch here).
    Entity* hunt = first->Get<Entity>();
    ASSERT_NE(hunt, nullptr);
    EXPECT_TRUE(hunt->IsActiveAndEnabled());
    EXPECT_FALSE(hunt->Idle);
    hunt->DevMode = true;
    Object* player = scene().FindWithTag("Player");
    const float startGap = glm::length(first->Position() - player->Position());
    EXPECT_NEAR(glm::length(first->Position() - office.Refs.SpawnPoint->Position()), 0, 0.2f);
    StepSeconds(5);
    EXPECT_LT(glm::length(first->Position() - player->Position()), startGap - 4) << "he walks after the player";
    StepSeconds(14.5);
    EXPECT_EQ(office.currentEnemy, first);
    StepSeconds(0.6);
    EXPECT_EQ(office.currentEnemy, nullptr) << "gone after 20 s";
    EXPECT_TRUE(first->IsDestroyed());
    // The next stay; the work is finished in it.
    Object* second = NextReturn(office);
    ASSERT_NE(second, nullptr);
    second->Get<Entity>()->DevMode = true;
    office.Refs.Screen1->SetActive(true);
    hub().CleanedTrash = hub().TotalTrash;
    hub().CleanedPuddle = hub().TotalPuddle;
    hub().CleanFixed = hub().TotalFixed;
    Step(2);
    EXPECT_TRUE(office.E5);
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(office.currentEnemy, nullptr);
    EXPECT_FALSE(Shown(office.Refs.Screen1));
    EXPECT_FALSE(office.Refs.Whisper->Enabled());
    StepSeconds(2);
    EXPECT_TRUE(office.Refs.DoorLocked->_IsOpen);
    StepSeconds(120);
    EXPECT_EQ(office.currentEnemy, nullptr) << "no return once the work is done";
    EXPECT_FALSE(office.E6);
    StandIn(office.T[2]);
    EXPECT_TRUE(office.E6);
    StepSeconds(12);
    auto save = ReadSave(engine_.settings);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->Progress, 14);
    EXPECT_TRUE(StepUntilScene(14, 10));
}

// A man who comes back and reaches the player catches: the death, the death screen, and the
// restart opens the office again from its beginning.
TEST_F(LastChaptersTest, CaughtByAReturnTheDeathScreenRestartsTheOffice) {
    SaveAtTheOffice();
    _S13& office = OfficeAtWork();
    Object* man = NextReturn(office);
    ASSERT_NE(man, nullptr);
    for (int i = 0; i < 30 * 60 && !pause().IsDeadMenu; ++i) Step();
    ASSERT_TRUE(pause().IsDeadMenu) << "he never reached the player standing still";
    EXPECT_TRUE(office.IsDead);
    EXPECT_TRUE(Active("Background/_Dead"));
    // Dead, nobody else comes back.
    StepSeconds(45);
    EXPECT_EQ(office.currentEnemy, man);
    EXPECT_NE(office.Returns().CurrentPhase(), PursuerReturns::Phase::Quiet);
    Click("Background/_Dead/Restart");
    Click("Background/_Restart/Yes");
    ASSERT_TRUE(StepUntilNewScene(8));
    Step();
    EXPECT_EQ(scene().BuildIndex(), 13);
    const _S13& again = *scene().FindComponent<_S13>();
    EXPECT_FALSE(again.IsDead || again.E4 || again.E5);
    EXPECT_FALSE(pause().IsDeadMenu);
}

// Between two scenes the dark screen always shows the loading card or a chapter title; a fade
// inside a scene does not show the card.
TEST_F(LastChaptersTest, TheDarkBetweenScenesAlwaysShowsASign) {
    engine_.settings.SetInt("Initial", 1);
    Load(2);
    const LoadingCard* card = scene().FindComponent<LoadingCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Shown()) << "the scene has not faded in yet";
    StepSeconds(4);
    EXPECT_FALSE(card->Shown());
    // A fade inside the scene (a teleport's blink) is no scene change.
    pause().FadeAnim(0);
    StepSeconds(1.5);
    EXPECT_FALSE(card->Shown());
    pause().FadeAnim(0);
    StepSeconds(1.5);
    // Leaving: dark after the fade, and the card until the next scene is there.
    pause().SceneNext(true);
    StepSeconds(1.3);
    EXPECT_TRUE(card->Shown());
    ASSERT_TRUE(StepUntilScene(3, 6));
    // A home morning opens with its title over the dark: the title is the sign, not the card.
    const LoadingCard* home = scene().FindComponent<LoadingCard>();
    bool titleAlone = false;
    for (int i = 0; i < 6 * 60; ++i) {
        Step();
        Object* intro = scene().FindWithTag("IntroText");
        const bool title = intro && UIGroup::EffectiveAlpha(*intro) > 0.5f;
        if (title) titleAlone = titleAlone || !home->Shown();
        if (title && home->Shown()) ADD_FAILURE() << "card and title together at frame " << i;
    }
    EXPECT_TRUE(titleAlone);
}

// Played by the autoplayer: the office from the note to the lobby with every event on the way,
// progress 14 and the last night next; the credits run by themselves back to the title.
TEST_F(LastChaptersTest, AutoplayWorksTheOfficeAndSitsThroughTheCredits) {
    SaveAtTheOffice();
    Rng().Seed(11);
    AutoPlayer autoplay;
    Load(13);
    engine_.AddSystem(&autoplay);
    // A catch starts the chapter over with a new scene: the chapter is looked up again then.
    uint64_t loads = engine_.scenes.LoadCount();
    const _S13* office = scene().FindComponent<_S13>();
    bool ended = false;
    for (int i = 0; i < 900 * 60 && !ended; ++i) {
        Step();
        if (engine_.scenes.LoadCount() != loads) loads = engine_.scenes.LoadCount(), office = scene().FindComponent<_S13>();
        ended = office && office->E6;
    }
    ASSERT_TRUE(ended) << "the office job never ended; caught " << autoplay.Catches() << " times";
    for (bool fired : {office->E0, office->E2, office->E3, office->E4, office->E5, office->S1, office->S2, office->S3})
        EXPECT_TRUE(fired);
    EXPECT_TRUE(StepUntilScene(14, 20));
    EXPECT_TRUE(autoplay.Done());
    engine_.RemoveSystem(&autoplay);

    AutoPlayer credits;
    Load(15);
    engine_.AddSystem(&credits);
    EXPECT_TRUE(StepUntilScene(0, 95));
    EXPECT_TRUE(credits.Done());
    engine_.RemoveSystem(&credits);
}

}  // namespace
}  // namespace ll::test
