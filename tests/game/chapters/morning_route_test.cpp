// The mornings that turn, headless: chapter 7's choice played both ways by the autoplayer, then
// chapters 9, 12 and 14, each from the save the morning before left (the job sites between them
// are played by their own tests), to the credits; and the pieces of those mornings that need a
// particular state: where the kept doll turns up, the glimpse at the door, the neighbour's ring.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "engine/core/random.h"
#include "engine/nav/nav_system.h"
#include "engine/ui/ui_group.h"
#include "game/chapters/s12.h"
#include "game/chapters/s14.h"
#include "game/chapters/s7.h"
#include "game/chapters/s9.h"
#include "game/cleaning/laptop.h"
#include "game/core/save_data.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

class MorningTest : public GameTest {
protected:
    void TearDown() override {
        if (player_) engine_.RemoveSystem(player_.get());
    }
    // The save a player has on reaching this morning: the progress, the doll, the furniture.
    void SaveAt(int progress, bool dollTaken, int bedroom = 1, int kitchen = 1) {
        SaveData d = SaveData::NewGame();
        d.Progress = progress;
        d.DollTaken = dollTaken;
        d.FBedroom = bedroom;
        d.FKitchen = kitchen;
        d.Money = 300;
        WriteSave(engine_.settings, d);
    }
    // Plays the chapter now open; `watch` sees each frame while its scene is still the one open.
    bool PlayChapter(bool keepDoll, double limitSeconds, const std::function<void()>& watch = {}) {
        if (player_) engine_.RemoveSystem(player_.get());
        player_ = std::make_unique<AutoPlayer>();
        player_->KeepTheDoll(keepDoll);
        engine_.AddSystem(player_.get());
        const int chapter = engine_.scenes.ActiveBuildIndex();
        for (int i = 0; i < static_cast<int>(limitSeconds / kStep); ++i) {
            if (watch && engine_.scenes.ActiveBuildIndex() == chapter) watch();
            Step();
            if (player_->Done() && !engine_.scenes.HasPending()) return true;
        }
        return false;
    }
    template <class T>
    T& Chapter() {
        T* c = scene().FindComponent<T>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    std::unique_ptr<AutoPlayer> player_;
};

class MorningRoute : public MorningTest, public ::testing::WithParamInterface<bool> {};

// Chapter 7 decides; 9, 12 and 14 start from the save it and each morning after it leave, with
// only the progress moved on to the next morning (what a finished job site would have saved).
TEST_P(MorningRoute, FromTheDollToTheCreditsTheChoiceCarriesThroughTheSave) {
    const bool keep = GetParam();
    Rng().Seed(11);
    Prefs().SetInt("Initial", 1);
    SaveAt(7, false, 2, 1);
    Load(7);
    ASSERT_TRUE(PlayChapter(keep, 400)) << "chapter 7";
    ASSERT_TRUE(StepUntilScene(8, 20));
    auto save = ReadSave(engine_.settings);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->Progress, 8);
    EXPECT_EQ(save->DollTaken, keep);
    EXPECT_EQ(save->FBedroom, 2) << "the furniture the player bought stays";

    struct Leg {
        int chapter, progress, next;
    };
    for (const Leg leg : {Leg{9, 10, 10}, Leg{12, 13, 13}, Leg{14, 14, 15}}) {
        save = ReadSave(engine_.settings);
        ASSERT_TRUE(save);
        save->Progress = leg.chapter;
        WriteSave(engine_.settings, *save);
        Load(leg.chapter);
        EXPECT_EQ(hub().Save.DollTaken, keep) << "chapter " << leg.chapter << " reads the doll from the save";
        bool rested = false, inBed = false;
        ASSERT_TRUE(PlayChapter(keep, 400, [&] {
            if (_S14* last = scene().FindComponent<_S14>()) rested = last->CanRest, inBed = last->E5;
        })) << "chapter " << leg.chapter << " was not finished";
        if (leg.chapter == 14) {
            // Taken: the player lived and went to bed; thrown away: black, and no bed.
            EXPECT_EQ(rested, keep);
            EXPECT_EQ(inBed, keep) << "the bed ends the night only with the doll";
        }
        ASSERT_TRUE(StepUntilScene(leg.next, 20)) << "after chapter " << leg.chapter;
        save = ReadSave(engine_.settings);
        ASSERT_TRUE(save);
        EXPECT_EQ(save->Progress, leg.progress) << "after chapter " << leg.chapter;
        EXPECT_EQ(save->DollTaken, keep) << "after chapter " << leg.chapter;
        EXPECT_EQ(save->FBedroom, 2) << "after chapter " << leg.chapter;
    }
}

INSTANTIATE_TEST_SUITE_P(Doll, MorningRoute, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Kept" : "ThrownAway"; });

// The last night's two endings, watched as they happen: the black screen only without the doll.
TEST_F(MorningTest, TheLastNightEndsInBedWithTheDollAndInTheBlackWithout) {
    for (bool keep : {true, false}) {
        Prefs().SetInt("Initial", 1);
        SaveAt(14, keep);
        Load(14);
        ASSERT_TRUE(Chapter<_S14>().Refs.Black);
        bool attacked = false, inBed = false;
        float black = 0;
        ASSERT_TRUE(PlayChapter(keep, 300, [&] {
            _S14& night = Chapter<_S14>();
            attacked = night.E4, inBed = night.E5, black = night.Refs.Black->alpha;
        })) << keep;
        EXPECT_TRUE(attacked) << "Mark attacked";
        EXPECT_FLOAT_EQ(black, keep ? 0.0f : 1.0f) << keep;
        EXPECT_EQ(inBed, keep) << keep;
        ASSERT_TRUE(StepUntilScene(15, 20));
        EXPECT_EQ(ReadSave(engine_.settings)->Progress, 14) << "Continue after the end opens the last night";
    }
}

// Four places for the kept doll, a fifth (the bed) only once the bedroom has one; every place is
// next to the floor the player walks on, and a morning puts her at one of its own places.
TEST_F(MorningTest, TheKeptDollTurnsUpAtOneOfItsPlacesAndEveryPlaceCanBeReached) {
    struct Case {
        int bedroom;
        size_t places;
    };
    for (const Case c : {Case{1, 4}, Case{2, 5}, Case{3, 5}}) {
        const std::vector<Vec3> spots = _S9::DollSpots(c.bedroom);
        ASSERT_EQ(spots.size(), c.places) << "bedroom level " << c.bedroom;
        Prefs().SetInt("Initial", 1);
        SaveAt(9, true, c.bedroom);
        std::vector<bool> seen(spots.size(), false);
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            Rng().Seed(seed);
            Load(9);
            StepSeconds(9.5);
            _S9& nine = Chapter<_S9>();
            Object* body = _S9::DollBody(nine.Refs.Doll);
            ASSERT_TRUE(body && body->ActiveInHierarchy());
            EXPECT_TRUE(nine.Refs.Doll->Interactable);
            const auto at = std::find_if(spots.begin(), spots.end(),
                                         [&](Vec3 s) { return glm::length(s - body->LocalPosition()) < 1e-3f; });
            ASSERT_NE(at, spots.end()) << "the doll is at a place of its own";
            seen[static_cast<size_t>(at - spots.begin())] = true;
            if (seed == 1) {
                const NavMesh& mesh = NavSystem::Current()->Mesh();
                for (Vec3 s : spots) {
                    Vec3 onFloor;
                    ASSERT_TRUE(mesh.ClosestPoint(s, onFloor)) << s.x << ", " << s.z;
                    EXPECT_LT(std::hypot(onFloor.x - s.x, onFloor.z - s.z), 0.9f) << "within reach: " << s.x << ", " << s.z;
                }
            }
        }
        EXPECT_GE(std::count(seen.begin(), seen.end(), true), 3) << "the places are drawn, not fixed";
    }
}

// Looking through the door's lens shows the figures outside only until a job is accepted.
TEST_F(MorningTest, TheDoorGlimpseComesOnlyBeforeAJobIsAccepted) {
    for (int chapter : {9, 12}) {
        for (bool acceptFirst : {false, true}) {
            Prefs().SetInt("Initial", 1);
            SaveAt(chapter, true);
            Load(chapter);
            StepSeconds(17);
            HomeChapter* home = scene().FindComponent<HomeChapter>();
            ASSERT_NE(home, nullptr);
            Laptop* laptop = scene().FindComponent<Laptop>();
            if (acceptFirst) laptop->CurrentJob = 5;
            Step();
            Interact* bell = chapter == 9 ? Chapter<_S9>().Refs.DoorBell : Chapter<_S12>().Refs.DoorBell;
            bell->OnAnimation = true;  // the player looks through it
            Step(2);
            const bool glimpse = chapter == 9 ? Chapter<_S9>().E4 : Chapter<_S12>().E7;
            EXPECT_EQ(glimpse, !acceptFirst) << "chapter " << chapter << (acceptFirst ? " after" : " before");
            bell->OnAnimation = false;
            StepSeconds(1);
            Object* figure = chapter == 9 ? Chapter<_S9>().Refs.Men : Chapter<_S12>().Refs.Bag;
            EXPECT_FALSE(figure->ActiveInHierarchy()) << "gone after the look, or with the job";
        }
    }
}

// With the doll's trigger latched, the neighbour rings on the very frame the bath starts.
TEST_F(MorningTest, TheNeighbourRingsOnTheFrameTheBathStarts) {
    Prefs().SetInt("Initial", 1);
    SaveAt(7, false);
    Load(7);
    _S7& seven = Chapter<_S7>();
    StepSeconds(16);
    ASSERT_FALSE(seven.T[0]->Permanent);
    seven.T[0]->IsIn = true;  // walked into the living room
    StepSeconds(2);
    ASSERT_TRUE(seven.E0);
    seven.Refs.Doll->No = true;  // keep it
    seven.Refs.Doll->Interacted = true;
    StepSeconds(1.5);
    ASSERT_TRUE(seven.Refs.Bath->Interactable) << "the bath waits for the doll";
    EXPECT_FALSE(seven.E3);
    seven.Refs.Bath->Interacted = true;
    Step();
    EXPECT_TRUE(seven.E2);
    EXPECT_TRUE(seven.E3) << "the same frame";
    EXPECT_TRUE(seven.Refs.Neigh->Obj().ActiveInHierarchy());
    EXPECT_TRUE(seven.Refs.FrontDoor->Interactable);
    EXPECT_TRUE(hub().Save.DollTaken);
}

}  // namespace
}  // namespace ll::test
