// Chapters 2, 4, 6 and 8 played through by the autoplayer, headless on a fixed step and seed, and the
// chapter events that need a particular state, set up directly.
#include <algorithm>
#include <string>

#include "app/autoplay.h"
#include "engine/audio/audio_source.h"
#include "engine/fps/first_person_controller.h"
#include "engine/render/camera.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_group.h"
#include "game/chapters/s2.h"
#include "game/npc/npc_dialogue.h"
#include "game/chapters/s4.h"
#include "game/chapters/s6.h"
#include "game/chapters/s8.h"
#include "game/cleaning/end_screen.h"
#include "game/cleaning/trash.h"
#include "game/core/save_data.h"
#include "engine/render/mesh_renderer.h"
#include "game/interaction/interact.h"
#include "game/interaction/item_picture_studio.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "scenes/neighbour_flat.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

class ChapterPlayTest : public GameTest {
protected:
    void TearDown() override {
        if (autoplaying_) engine_.RemoveSystem(&autoplay_);
    }
    void Autoplay() {
        engine_.AddSystem(&autoplay_);
        autoplaying_ = true;
    }
    // Steps until the earnings screen shows; false after the limit (game seconds).
    bool StepUntilEarnings(double limitSeconds) {
        for (int i = 0; i < static_cast<int>(limitSeconds / kStep); ++i) {
            Step();
            Object* end = scene().FindWithTag("System") ? FindEnd() : nullptr;
            if (end && end->Get<UIGroup>() && end->Get<UIGroup>()->alpha > 0.99f) return true;
        }
        return false;
    }
    Object* FindEnd() {
        EndScreen* e = scene().FindComponent<EndScreen>(true);
        return e ? &e->Obj() : nullptr;
    }
    int SavedProgress() {
        auto save = ReadSave(engine_.settings);
        return save ? save->Progress : -1;
    }

    // Chapter 4 from its dark start to the cleaning start: every lamp on, the fade played out.
    _S4& StartTheDarkFlatJob() {
        Load(4);
        StepSeconds(4);
        _S4& chapter = *scene().FindComponent<_S4>();
        for (Interact* lamp : chapter.Refs.Lightswitch) lamp->_LightOn = true;
        for (int i = 0; i < 600 && !chapter.JobStarted; ++i) Step();
        EXPECT_TRUE(chapter.JobStarted);
        return chapter;
    }
    // Stands the player at a spot looking along a compass yaw (0 north, 180 south), level.
    void StandAt(Vec3 at, float yaw) {
        Object* player = scene().FindWithTag("Player");
        player->SetPosition(at);
        player->Get<FirstPersonController>()->SetLook(yaw, 0);
        Step();
    }
    bool OnScreen(Vec3 world) {
        const Vec3 v = scene().FindWithTag("MainCamera")->Get<Camera>()->WorldToViewportPoint(world);
        return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
    }
    // Steps through a forced look and answers whether the view ended up on the point.
    bool LooksAt(_S4& chapter, Object* target, double seconds) {
        bool seen = false;
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            Step();
            if (chapter.CamLook && chapter.ToLookAt == target && OnScreen(target->Position())) seen = true;
        }
        return seen;
    }

    AutoPlayer autoplay_;
    bool autoplaying_ = false;
};

struct JobCase {
    int chapter;
    int progressSaved;
    double limitSeconds;
};

void PrintTo(const JobCase& c, std::ostream* os) { *os << "chapter " << c.chapter; }

class JobPlaythrough : public ChapterPlayTest, public ::testing::WithParamInterface<JobCase> {};

TEST_P(JobPlaythrough, AutoplayReachesTheEarningsSavesAndMovesOn) {
    const JobCase c = GetParam();
    Rng().Seed(11);
    Load(c.chapter);
    Autoplay();
    ASSERT_TRUE(StepUntilEarnings(c.limitSeconds)) << "chapter " << c.chapter << " never reached the earnings";
    EXPECT_TRUE(hub().FinishCleaning);
    if (_S4* four = scene().FindComponent<_S4>()) {
        // Played as a player would, the flat went through every one of its turns.
        for (bool fired : {four->E0, four->E1, four->E2, four->E3, four->E4, four->E5, four->E6, four->E8, four->E9})
            EXPECT_TRUE(fired);
    }
    if (_S6* six = scene().FindComponent<_S6>()) {
        // The whole basement: the owner, the doll, every sighting, the chained door, the toy box.
        for (bool fired : {six->E0, six->E1, six->E2, six->E3, six->E4, six->E5, six->E6, six->E7, six->E8, six->E9,
                           six->E10, six->E11})
            EXPECT_TRUE(fired);
        EXPECT_TRUE(std::find(hub().Save.Inventory.begin(), hub().Save.Inventory.end(), 16) == hub().Save.Inventory.end())
            << "the bolt cutter stays in the basement";
    }
    if (_S8* eight = scene().FindComponent<_S8>()) {
        EXPECT_TRUE(eight->E1) << "she was heard out";
    }
    if (_S2* two = scene().FindComponent<_S2>()) {
        EXPECT_TRUE(two->E1) << "the neighbour was thanked";
        EXPECT_TRUE(two->E4) << "the flies went with the blood";
    }
    StepSeconds(2);
    EXPECT_EQ(SavedProgress(), c.progressSaved);
    EXPECT_TRUE(StepUntilScene(c.chapter + 1, 20));
    EXPECT_TRUE(autoplay_.Done());
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobPlaythrough, ::testing::Values(JobCase{2, 3, 900}, JobCase{4, 5, 1500}, JobCase{6, 7, 1500},
                                                           JobCase{8, 9, 900}),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param.chapter); });

TEST_F(ChapterPlayTest, ChapterTwoWithoutBloodHidesTheFliesAtOnce) {
    // The flat as built, but with no stain listed: an empty set counts as all cleaned.
    SceneRegistry::Get().RegisterNamed("chapter-2-no-blood", [](Scene& s) {
        BuildChapter2(s);
        s.FindComponent<_S2>(true)->Refs.Blood.clear();
    });
    ASSERT_TRUE(engine_.scenes.Load("chapter-2-no-blood"));
    Step();
    _S2* chapter = scene().FindComponent<_S2>();
    ASSERT_NE(chapter, nullptr);
    EXPECT_TRUE(chapter->E4);
    EXPECT_FALSE(chapter->Refs.Flies->ActiveSelf());
}

TEST_F(ChapterPlayTest, ChapterTwoFliesStayUntilTheLastStainIsGone) {
    Load(2);
    _S2* chapter = scene().FindComponent<_S2>();
    ASSERT_GE(chapter->Refs.Blood.size(), 2u);
    for (size_t i = 0; i + 1 < chapter->Refs.Blood.size(); ++i) scene().Destroy(*chapter->Refs.Blood[i]);
    Step(2);
    EXPECT_TRUE(chapter->Refs.Flies->ActiveSelf());
    scene().Destroy(*chapter->Refs.Blood.back());
    Step(2);
    EXPECT_FALSE(chapter->Refs.Flies->ActiveSelf());
}

TEST_F(ChapterPlayTest, ChapterFourBushFallGrowsTheRepairTargetAndFreesTheKey) {
    _S4* chapter = &StartTheDarkFlatJob();
    ASSERT_NE(chapter->Refs.DoorEvil, nullptr);
    ASSERT_NE(chapter->Refs.BushFall, nullptr);
    ASSERT_NE(chapter->Refs.Key, nullptr);
    ASSERT_GE(chapter->T.size(), 3u);
    const int before = hub().TotalFixed;
    EXPECT_FALSE(chapter->Refs.BushFall->Obj().ActiveSelf());
    EXPECT_FALSE(chapter->Refs.Key->Obj().ActiveSelf());

    // Trying the bedroom door alone does nothing; standing by it afterwards drops the bush.
    chapter->Refs.DoorEvil->_IsTouched = true;
    StepSeconds(0.5);
    EXPECT_FALSE(chapter->E3);
    chapter->T[1]->IsIn = true;
    StepSeconds(1);
    EXPECT_TRUE(chapter->E3);
    EXPECT_EQ(hub().TotalFixed, before + 1);
    EXPECT_TRUE(chapter->Refs.BushFall->Obj().ActiveSelf());
    EXPECT_TRUE(chapter->Refs.Key->Obj().ActiveSelf());
    EXPECT_FALSE(chapter->Refs.Key->Interactable) << "the key is under the bush until it is stood up";
    StepSeconds(3);
    EXPECT_FALSE(chapter->CamLook);
}

TEST_F(ChapterPlayTest, ChapterFourWaitsForTheFirstRoomBeforeTheDoorOpensItself) {
    Load(4);
    StepSeconds(4);
    _S4* chapter = scene().FindComponent<_S4>();
    chapter->T[0]->IsIn = true;
    StepSeconds(1);
    EXPECT_FALSE(chapter->E2) << "the hallway scare needs the first room done";
    for (Trash* t : chapter->Refs.RoomTrash) t->IsFixed = true;
    if (chapter->Refs.Puddle) scene().Destroy(*chapter->Refs.Puddle);
    StepSeconds(0.5);
    EXPECT_TRUE(chapter->E1);
    EXPECT_TRUE(chapter->E2);
    EXPECT_TRUE(chapter->CamLook);
    EXPECT_EQ(chapter->ToLookAt, chapter->Refs.Look1);
    StepSeconds(2);
    EXPECT_TRUE(chapter->Refs.Door2->_IsOpen);
    EXPECT_FALSE(chapter->CamLook);
}

TEST_F(ChapterPlayTest, ChapterFourBushStaysUpInTheDarkEvenWithTheBedroomDoorTried) {
    Load(4);
    StepSeconds(4);
    _S4* chapter = scene().FindComponent<_S4>();
    // Straight from the front door to the bedroom door, before a single lamp is on.
    chapter->Refs.DoorEvil->_IsTouched = true;
    chapter->T[1]->IsIn = true;
    StepSeconds(2);
    EXPECT_FALSE(chapter->E3) << "the scares wait for the job";
    EXPECT_FALSE(chapter->CamLook);
    // The lamps go on, the job begins; walking away from the door and back drops the bush.
    chapter->T[1]->IsIn = false;
    for (Interact* lamp : chapter->Refs.Lightswitch) lamp->_LightOn = true;
    for (int i = 0; i < 600 && !chapter->JobStarted; ++i) Step();
    StepSeconds(1);
    EXPECT_FALSE(chapter->E3) << "nobody stands at the bedroom door now";
    chapter->T[1]->IsIn = true;
    Step(2);
    EXPECT_TRUE(chapter->E3);
}

// Where the player stands for each scare, and where the view must end up.
enum class Scare { StudyDoor, Bush };

struct ScareOrder {
    const char* name;
    Scare first, second;
};

class ChapterFourScareOrder : public ChapterPlayTest, public ::testing::WithParamInterface<ScareOrder> {
protected:
    // Sets off one scare where a player would stand and checks that the view turns to its own event.
    void SetOff(_S4& chapter, Scare scare) {
        if (scare == Scare::StudyDoor) {
            StandAt({0, 0.05f, -3.0f}, 180);  // in the hallway, facing the front door
            for (Trash* t : chapter.Refs.RoomTrash) t->IsFixed = true;
            if (chapter.Refs.Puddle && !chapter.Refs.Puddle->IsDestroyed()) scene().Destroy(*chapter.Refs.Puddle);
            chapter.T[0]->IsIn = true;
            EXPECT_TRUE(LooksAt(chapter, chapter.Refs.Look1, 1.5)) << "the study door opening";
            EXPECT_TRUE(chapter.Refs.Door2->_IsOpen || chapter.Refs.Door2->OnAnimation);
            chapter.T[0]->IsIn = false;
        } else {
            StandAt({0, 0.05f, 2.8f}, 180);  // at the bedroom door, the bush behind
            chapter.Refs.DoorEvil->_IsTouched = true;
            chapter.T[1]->IsIn = true;
            EXPECT_TRUE(LooksAt(chapter, chapter.Refs.Look2, 1.5)) << "the bush falling";
            chapter.T[1]->IsIn = false;
        }
        StepSeconds(2.5);
        EXPECT_FALSE(chapter.CamLook) << "the view is handed back";
    }
};

TEST_P(ChapterFourScareOrder, EachScareTurnsTheViewToItsOwnEventAndSheIsSeen) {
    _S4& chapter = StartTheDarkFlatJob();
    SetOff(chapter, GetParam().first);
    SetOff(chapter, GetParam().second);
    EXPECT_TRUE(chapter.E2);
    EXPECT_TRUE(chapter.E3);

    // The last puddle: the bathroom turns, and the crying starts behind the bedroom door.
    StandAt({3.0f, 0.05f, -3.0f}, 0);
    scene().Destroy(*chapter.Refs.LastPuddle);
    chapter.T[2]->IsIn = true;
    Step(2);
    ASSERT_TRUE(chapter.E5);
    // Out in the hallway straight away: she does not come before the crying has begun.
    chapter.T[0]->IsIn = true;
    StepSeconds(3);
    EXPECT_FALSE(chapter.E6);
    chapter.T[0]->IsIn = false;
    StepSeconds(11);
    EXPECT_TRUE(chapter.Refs.Cry->IsPlaying());

    // In the living room's doorway the wall hides the bedroom door: she waits.
    StandAt({-1.4f, 0.05f, -3.0f}, 180);
    chapter.T[0]->IsIn = true;
    StepSeconds(1);
    EXPECT_FALSE(chapter.E6) << "not while a wall stands between her and the player";
    // Out in the hallway with her behind the player: for her whole half second she is in view.
    StandAt({0, 0.05f, -3.0f}, 180);
    chapter.T[0]->IsIn = true;
    int framesShown = 0, framesSeen = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        if (!chapter.Refs.Ghost->ActiveInHierarchy()) continue;
        ++framesShown;
        if (OnScreen(chapter.Refs.Ghost->Position() + Vec3{0, 1.5f, 0})) ++framesSeen;
    }
    EXPECT_TRUE(chapter.E6);
    EXPECT_GE(framesShown, 30);
    EXPECT_EQ(framesSeen, framesShown);
    EXPECT_FALSE(chapter.Refs.Cry->IsPlaying()) << "the crying stops when she shows herself";
    StepSeconds(20);
    EXPECT_FALSE(chapter.Refs.Cry->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ChapterFourScareOrder,
                         ::testing::Values(ScareOrder{"StudyDoorFirst", Scare::StudyDoor, Scare::Bush},
                                           ScareOrder{"BushFirst", Scare::Bush, Scare::StudyDoor}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ll::test
namespace ll::test {

// The neighbour walking in finds the player standing in the hallway: she shoulders the player
// aside rather than walking through, and the view stays outside her body.
TEST_F(ChapterPlayTest, ChapterTwoNeighbourPushesPastAPlayerInHerWay) {
    Load(2);
    Object& her = scene().FindComponent<_S2>()->Refs.Enemy->Obj();
    Object* player = scene().FindWithTag("Player");
    Object* cam = scene().FindWithTag("MainCamera");
    player->SetPosition({her.Position().x, 0.05f, her.Position().z + 3.2f});
    player->Get<FirstPersonController>()->SetLook(180, 0);
    float closest = 99;
    for (int i = 0; i < static_cast<int>(12 / kStep); ++i) {
        Step();
        Vec3 gap = cam->Position() - her.Position();
        gap.y = 0;
        closest = std::min(closest, glm::length(gap));
    }
    EXPECT_GT(closest, 0.3f);
    EXPECT_LT(closest, 1.0f) << "she did come by the player";
}

TEST_F(ChapterPlayTest, TheObjectiveBoxIsSizedToItsLinesAndClearOfTheEarnings) {
    _S4* chapter = nullptr;
    Load(4);
    StepSeconds(5);
    chapter = scene().FindComponent<_S4>();
    Object& box = *scene().FindWithTag("Objectives");
    Object& panel = *chapter->Refs.End->Obj().Find("Panel");
    auto overlaps = [](const UIRect& a, const UIRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // One line in the dark: a small box.
    const UIRect one = box.Get<RectTransform>()->CanvasRect();
    EXPECT_GT(one.height, 30);
    EXPECT_LT(one.height, 90);
    EXPECT_LT(one.width, 400);
    // The job's counters: as tall as its four lines, no taller, and still clear of the statement.
    for (Interact* lamp : chapter->Refs.Lightswitch) lamp->_LightOn = true;
    StepSeconds(5);
    const UIRect four = box.Get<RectTransform>()->CanvasRect();
    EXPECT_GT(four.height, 3 * one.height * 0.8f);
    EXPECT_LT(four.height, 4.5f * one.height);
    EXPECT_FALSE(overlaps(four, panel.Get<RectTransform>()->CanvasRect()));
}

TEST_F(ChapterPlayTest, ChapterFourPicturesItsKeyAndNoteFromTheirModels) {
    Load(4);
    Step(2);
    auto* studio = scene().FindComponent<ItemPictureStudio>();
    ASSERT_NE(studio, nullptr);
    for (int code : {10, 11}) {
        SCOPED_TRACE(code);
        EXPECT_NE(std::find(studio->Codes().begin(), studio->Codes().end(), code), studio->Codes().end());
        // A camera draws the picture the item rows and the items page name, from the copied model.
        const Camera* shot = nullptr;
        for (Camera* c : scene().FindComponents<Camera>())
            if (c->targetPicture == hub().ItemPictures[code]) shot = c;
        ASSERT_NE(shot, nullptr);
        const Object& set = *shot->Obj().Parent();
        std::vector<MeshRenderer*> parts;
        set.GetAllInChildren<MeshRenderer>(parts);
        EXPECT_FALSE(parts.empty());
        for (const MeshRenderer* part : parts) EXPECT_EQ(part->Obj().Layer(), ItemPictureStudio::kPictureLayer);
    }
    // The game finds the player's view by its tag: that camera stays the window's, no picture's.
    const Object* eye = scene().FindWithTag("MainCamera");
    ASSERT_NE(eye, nullptr);
    EXPECT_TRUE(eye->Get<Camera>()->targetPicture.empty()) << "the player's view stays the window's";
    for (const Camera* c : scene().FindComponents<Camera>())
        if (!c->targetPicture.empty()) {
            EXPECT_NE(c->Obj().Tag(), "MainCamera") << c->targetPicture;
        }
}

TEST_F(ChapterPlayTest, ChapterTwoNeighbourIsHeadedByHerOwnName) {
    Load(2);
    EXPECT_EQ(Zudevede::NPCName(scene().FindComponent<_S2>()->Refs.Enemy->Name), "> 伊芙琳");
}

}  // namespace ll::test
