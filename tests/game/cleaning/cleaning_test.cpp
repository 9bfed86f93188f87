// Cleaning a job site as a player does it: tools picked by their keys, litter into the bag,
// puddles with the mop, fallen things put back by hand, the bin and the bucket, the counters on
// the objective line and the "Q" highlight.
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "scenes/prefabs/cleaning_props.h"
#include "tests/engine/render/alloc_counter.h"
#include "tests/game/cleaning/cleaning_fixture.h"

namespace ll {
namespace {

using test::CleaningTest;

constexpr int kHands = 0, kBag = 1, kMop = 2;

TEST_F(CleaningTest, TheSceneStartCountsWhatIsThereAndLocksItUntilTheJobBegins) {
    // A copy of the room with one more piece hidden at start: it is not counted.
    SceneRegistry::Get().RegisterNamed("cleaning-test-hidden", [](Scene& s) {
        BuildCleaningTestScene(s);
        Trash& hidden = kit::Litter(s, nullptr, {.at = {3, 0, -2}}, {.look = LitterLook::Can});
        hidden.Obj().SetName("Hidden");
        hidden.Obj().SetActive(false);
    });
    Enter("cleaning-test-hidden", 0.05);
    EXPECT_EQ(hub().TotalTrash, 5);
    EXPECT_EQ(hub().TotalPuddle, 2);
    EXPECT_EQ(hub().TotalFixed, 3);
    EXPECT_FALSE(hub().CanClean);
    EXPECT_FALSE(hub().FinishCleaning);
    for (Trash* t : hub().AllTrash) EXPECT_FALSE(t->Interactable) << t->Obj().Name();
    EXPECT_EQ(hub().CurrentTool, kHands);
    EXPECT_FALSE(hub().ToolMop->ActiveSelf());
    EXPECT_FALSE(hub().ToolTrash->ActiveSelf());

    // Before the job begins a press on litter does nothing, whatever the tool.
    hub().ChangeTools("2");
    StepSeconds(0.5);
    Use(Thing("Litter 0").Obj());
    EXPECT_EQ(hub().CleanedTrash, 0);
    EXPECT_EQ(Notifications(), 0u);

    StepSeconds(1.0);  // the room's script begins the job
    ASSERT_TRUE(hub().CanClean);
    EXPECT_EQ(hub().UITools->alpha, 1.0f);
    for (Trash* t : hub().AllTrash) EXPECT_TRUE(t->Interactable) << t->Obj().Name();
    EXPECT_EQ(Objective(), "[任务]\n> 垃圾 0/5\n> 拖地 0/2\n> 修复物品 0/3");
}

TEST_F(CleaningTest, PickingUpWithTheBagCountsOnTheObjectiveLineAndTheLitterFliesIntoTheBag) {
    Hold(kBag);
    Trash& paper = Thing("Litter 0");
    Face(paper.Obj());
    EXPECT_EQ(hub().InteractText, "拾取");
    const float before = glm::length(paper.Obj().Position() - scene().FindWithTag("Bucket2")->Position());
    Press(Action::MouseLeft);
    EXPECT_EQ(hub().CleanedTrash, 1);
    EXPECT_EQ(hub().TrashCarry, 1);
    EXPECT_EQ(Objective(), "[任务]\n> 垃圾 1/5\n> 拖地 0/2\n> 修复物品 0/3");
    Step(6);
    EXPECT_LT(glm::length(paper.Obj().Position() - scene().FindWithTag("Bucket2")->Position()), before * 0.7f);
    StepSeconds(0.4);
    EXPECT_EQ(scene().Find("Litter 0"), nullptr);

    Hold(kMop);
    Use(Thing("Puddle").Obj());
    EXPECT_EQ(hub().CleanedPuddle, 1);
    EXPECT_EQ(hub().MopDirty, 1);
    EXPECT_TRUE(hub().MopAnim->IsInState("Clean"));
    Step(5);  // the stroke moves the mop
    EXPECT_GT(glm::length(hub().ToolMop->LocalPosition()), 0.02f);
    StepSeconds(0.6);
    EXPECT_EQ(scene().Find("Puddle"), nullptr);
    EXPECT_EQ(Objective(), "[任务]\n> 垃圾 1/5\n> 拖地 1/2\n> 修复物品 0/3");
}

TEST_F(CleaningTest, TheWrongToolAFullBagAndADirtyMopAreRefusedAndChangeNothing) {
    struct Case {
        const char* thing;
        int tool;
        bool full;  // the bag and the mop have no room left
        int notification;
        bool red;
    };
    const Case cases[] = {
        {"Litter 1", kHands, false, 6, false}, {"Litter 1", kMop, false, 6, false}, {"Litter 1", kBag, true, 4, true},
        {"Puddle", kBag, false, 6, false},     {"Puddle", kHands, false, 6, false}, {"Puddle", kMop, true, 5, true},
        {"Chair", kBag, false, 7, false},      {"Chair", kMop, false, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thing) + " with tool " + std::to_string(c.tool));
        SetUp();  // a fresh room each time
        hub().TrashCarry = c.full ? hub().Save.TrashMax : 0;
        hub().MopDirty = c.full ? hub().Save.MopMax : 0;
        Hold(c.tool);
        Trash& thing = Thing(c.thing);
        const Vec3 where = thing.Obj().Position();
        Use(thing.Obj());
        ASSERT_EQ(Notifications(), 1u);
        EXPECT_EQ(TopNotification(), hub().Notif(c.notification));
        const bool redRow = hub().ParentNotify->Child(0)->Get<Image>()->color == Color::FromBytes(142, 11, 11, 240);
        EXPECT_EQ(redRow, c.red);
        // Held down, the button does not stack messages while the refusal runs.
        EXPECT_TRUE(thing.OnAnimation);
        Press(Action::MouseLeft);
        EXPECT_EQ(Notifications(), 1u);
        StepSeconds(0.6);
        EXPECT_FALSE(thing.OnAnimation);
        EXPECT_EQ(hub().CleanedTrash + hub().CleanedPuddle + hub().CleanFixed, 0);
        EXPECT_EQ(hub().TrashCarry, c.full ? hub().Save.TrashMax : 0);
        EXPECT_EQ(hub().MopDirty, c.full ? hub().Save.MopMax : 0);
        EXPECT_EQ(glm::length(thing.Obj().Position() - where), 0.0f);
    }
}

TEST_F(CleaningTest, TheBinEmptiesTheBagAndTheBucketWashesTheMop) {
    hub().Save.TrashMax = 2;
    hub().Save.MopMax = 1;
    Hold(kBag);
    Use(Thing("Litter 0").Obj());
    EXPECT_FALSE(hub().TrashFull[0]->ActiveSelf());
    Use(Thing("Litter 1").Obj());
    // The piece that fills the bag gives it its full look; the next one is refused.
    EXPECT_TRUE(hub().TrashFull[0]->ActiveSelf());
    EXPECT_FALSE(hub().TrashFull[1]->ActiveSelf());
    StepSeconds(0.5);
    Use(Thing("Litter 2").Obj());
    EXPECT_EQ(hub().CleanedTrash, 2);
    EXPECT_EQ(TopNotification(), hub().Notif(4));

    Hold(kMop);
    Use(Thing("Blood").Obj());
    EXPECT_EQ(hub().MopTowel->color, hub().MopTowelMaterial[2]);  // a bloody puddle filled the mop
    StepSeconds(0.6);
    Use(Thing("Puddle").Obj());
    EXPECT_EQ(hub().CleanedPuddle, 1);
    EXPECT_EQ(TopNotification(), hub().Notif(5));

    Use(*scene().Find("Bucket"));
    StepSeconds(2.0);
    EXPECT_EQ(hub().MopDirty, 0);
    EXPECT_EQ(hub().MopTowel->color, hub().MopTowelMaterial[0]);
    Hold(kBag);
    Use(*scene().Find("Bin"));
    StepSeconds(2.0);
    EXPECT_EQ(hub().TrashCarry, 0);
    EXPECT_FALSE(hub().TrashFull[0]->ActiveSelf());

    // Room again in both.
    Use(Thing("Litter 2").Obj());
    EXPECT_EQ(hub().CleanedTrash, 3);
    Hold(kMop);
    StepSeconds(0.6);
    Use(Thing("Puddle").Obj());
    EXPECT_EQ(hub().CleanedPuddle, 2);
    EXPECT_EQ(hub().MopTowel->color, hub().MopTowelMaterial[1]);
}

TEST_F(CleaningTest, AFallenThingGoesBackToItsPlaceAndStaysThere) {
    for (const char* name : {"Chair", "Floor Lamp", "Frame"}) {
        SCOPED_TRACE(name);
        Trash& thing = Thing(name);
        const int fixedBefore = hub().CleanFixed;
        Use(thing.Obj());
        EXPECT_EQ(hub().CleanFixed, fixedBefore + 1);
        EXPECT_TRUE(thing.IsFixed);
        StepSeconds(2.5);
        EXPECT_FALSE(thing.IsFixing);
        // Without a parent its place is in world coordinates.
        EXPECT_EQ(thing.Obj().Position(), thing.TargetPos);
        EXPECT_NEAR(std::abs(glm::dot(thing.Obj().Rotation(), EulerDeg(0, thing.TargetRot.y, 0))), 1.0f, 1e-5f);
        // Put right for good: no more input, no icon.
        Press(Action::MouseLeft);
        EXPECT_EQ(hub().CleanFixed, fixedBefore + 1);
        EXPECT_TRUE(thing.OnAnimation);
    }
}

TEST_F(CleaningTest, AFallenThingUnderATurnedParentFindsItsPlaceInTheParentsSpace) {
    SceneRegistry::Get().RegisterNamed("cleaning-test-parented", [](Scene& s) {
        BuildCleaningTestScene(s);
        Object& shelf = s.Create("Wall Unit");
        shelf.SetPosition({-3, 0, -1});
        shelf.SetRotation(EulerDeg(0, 90, 0));
        kit::FixUp(s, shelf, {.at = {0.5f, 1.4f, 1.7f}}, {.look = FixUpLook::Frame}).Obj().SetName("Photo");
    });
    Enter("cleaning-test-parented");
    Trash& photo = Thing("Wall Unit/Photo");
    const Vec3 place = photo.Obj().Parent()->TransformPoint(photo.TargetPos);
    Use(photo.Obj());
    StepSeconds(2.5);
    ASSERT_TRUE(photo.IsFixed);
    EXPECT_LT(glm::length(photo.Obj().Position() - place), 1e-4f);
    EXPECT_GT(glm::length(place - photo.TargetPos), 1.0f);  // the parent's space is not the world's
}

TEST_F(CleaningTest, TheJobIsFinishedWhenEveryCounterReachesItsTotal) {
    hub().Save.TrashMax = 10;
    hub().Save.MopMax = 10;
    Hold(kBag);
    for (int i = 0; i < 5; ++i) {
        Use(Thing("Litter " + std::to_string(i)).Obj());
        StepSeconds(0.4);
    }
    Hold(kMop);
    for (const char* name : {"Puddle", "Blood"}) {
        Use(Thing(name).Obj());
        StepSeconds(0.6);
    }
    Hold(kHands);
    for (const char* name : {"Chair", "Floor Lamp"}) Use(Thing(name).Obj());
    Step();
    EXPECT_FALSE(hub().FinishCleaning);
    Use(Thing("Frame").Obj());
    Step();
    EXPECT_TRUE(hub().FinishCleaning);
    EXPECT_EQ(Objective(), "[任务]\n> 垃圾 5/5\n> 拖地 2/2\n> 修复物品 3/3");
    // The highlight no longer starts once the job is done.
    Press(Action::Q);
    EXPECT_FALSE(hub().ShowTrash);
}

TEST_F(CleaningTest, ToolKeysSwitchOnlyWhileCleaningIsOnAndTimeRuns) {
    struct Case {
        int from;
        Action key;
        int to;
    };
    const Case cases[] = {{kHands, Action::Change, kBag}, {kBag, Action::Change, kMop}, {kMop, Action::Change, kHands},
                          {kHands, Action::Key3, kMop},   {kMop, Action::Key2, kBag},    {kBag, Action::Key1, kHands}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        hub().ChangeTools(std::to_string(c.from + 1));
        Press(c.key);
        EXPECT_EQ(hub().CurrentTool, c.to);
        EXPECT_EQ(hub().ToolTrash->ActiveSelf(), c.to == kBag);
        EXPECT_EQ(hub().ToolMop->ActiveSelf(), c.to == kMop);
        EXPECT_EQ(hub().Tool1->alpha, c.to == kHands ? 1.0f : Zudevede::ToolIconDimmed);
        EXPECT_EQ(hub().Tool2->alpha, c.to == kBag ? 1.0f : Zudevede::ToolIconDimmed);
        EXPECT_EQ(hub().Tool3->alpha, c.to == kMop ? 1.0f : Zudevede::ToolIconDimmed);
    }
    // "Up" wraps from the hands to the mop; a stray text keeps the tool.
    hub().ChangeTools("1");
    hub().ChangeTools("Up");
    EXPECT_EQ(hub().CurrentTool, kMop);
    hub().ChangeTools("f");
    EXPECT_EQ(hub().CurrentTool, kMop);
    EXPECT_TRUE(hub().ToolMop->ActiveSelf());

    // Slowed time, and cleaning switched off, leave the keys inert.
    Time().SetTimeScale(0.5f);
    Press(Action::Change);
    EXPECT_EQ(hub().CurrentTool, kMop);
    Time().SetTimeScale(1);
    hub().StopCleaning();
    EXPECT_EQ(hub().CurrentTool, kHands);
    EXPECT_EQ(hub().UITools->alpha, 0.0f);
    for (Action key : {Action::Change, Action::Key2, Action::Key3}) {
        Press(key);
        EXPECT_EQ(hub().CurrentTool, kHands);
    }
}

TEST_F(CleaningTest, QHighlightsWhatIsLeftForFourSecondsOnce) {
    Face(Thing("Litter 2").Obj());
    Press(Action::Q);
    ASSERT_TRUE(hub().ShowTrash);
    EXPECT_TRUE(hub().QCheck);
    for (Trash* t : hub().AllTrash) EXPECT_TRUE(t->ShowIcon) << t->Obj().Name();
    // A thing in view shows its icon, which follows it on screen.
    EXPECT_EQ(Thing("Litter 2").UI->alpha, 1.0f);
    // A script hides one meanwhile: shown again later, it does not flash for good.
    Trash& hidden = Thing("Litter 4");
    hidden.Obj().SetActive(false);
    StepSeconds(2);
    Press(Action::Q);  // a second press does not start a second highlight
    StepSeconds(2.1);
    EXPECT_FALSE(hub().ShowTrash);
    hidden.Obj().SetActive(true);
    EXPECT_FALSE(hidden.ShowIcon);
    for (Trash* t : hub().AllTrash) EXPECT_FALSE(t->ShowIcon) << t->Obj().Name();
    EXPECT_EQ(Thing("Litter 2").UI->alpha, 0.0f);

    // With cleaning off the key does nothing and does not count as used.
    SetUp();
    hub().StopCleaning();
    hub().CanClean = false;
    Press(Action::Q);
    EXPECT_FALSE(hub().ShowTrash);
    EXPECT_FALSE(hub().QCheck);
}

TEST_F(CleaningTest, AMinuteWithoutTheHighlightBringsItsReminderOnce) {
    struct Case {
        bool pressedQ;
        bool reminded;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.pressedQ ? "Q pressed" : "Q never pressed");
        SetUp();
        if (c.pressedQ) Press(Action::Q);
        StepSeconds(57.5);  // the job began 1.5 s ago
        const std::string reminder = Zudevede::DialogueText(14);
        EXPECT_NE(hub().T_Tutorial->text, reminder);
        StepSeconds(1.5);
        EXPECT_EQ(hub().T_Tutorial->text == reminder, c.reminded);
    }
}

TEST_F(CleaningTest, BadPropsAndLooksAreLoggedAndFallBackSafely) {
    LogCapture log;
    Trash& odd = kit::Litter(scene(), nullptr, {.at = {2, 0, -2}}, {.look = static_cast<LitterLook>(42)});
    EXPECT_TRUE(log.Contains("Litter look 42"));
    EXPECT_EQ(odd.Obj().Name(), "Paper");
    Trash& puddle = kit::Puddle(scene(), nullptr, {.at = {2, 0, -2.5f}}, {.radius = -1, .color = kit::palette::kPuddleWater});
    EXPECT_TRUE(log.Contains("radius"));
    EXPECT_GT(puddle.Obj().LocalScale().x, 0.1f);

    hub().SetMopMaterial(1);
    const Color dirty = hub().MopTowel->color;
    for (int bad : {-1, 3}) {
        hub().SetMopMaterial(bad);
        hub().SetTrashBagMaterial(bad);
    }
    EXPECT_EQ(hub().MopTowel->color, dirty);
    EXPECT_TRUE(log.Contains("Mop look 3"));
    EXPECT_TRUE(log.Contains("Trash bag look -1"));
    // A tool number from outside the three reads as empty hands.
    hub().CurrentTool = 7;
    hub().ChangeTools("f");
    EXPECT_EQ(hub().CurrentTool, kHands);
}

TEST_F(CleaningTest, ACloserLookAtSomethingEmptiesTheHands) {
    Enter("interaction-test");
    hub().CanClean = true;
    Hold(kMop);
    ASSERT_EQ(hub().CurrentTool, kMop);
    Use(*scene().Find("Vase"));
    Step(2);
    EXPECT_EQ(hub().CurrentTool, kHands);
    EXPECT_FALSE(hub().ToolMop->ActiveSelf());
}

// Frames of a job in progress allocate nothing: a highlight running and a fallen thing moving
// back into its place.
TEST_F(CleaningTest, FramesOfAJobAllocateNothing) {
    if (!test::CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new";
    Face(Thing("Litter 2").Obj());
    Press(Action::Q);
    ASSERT_TRUE(hub().ShowTrash);
    // Just past a tick of the once-a-second play-time label.
    for (int i = 0; i < 70 && std::fmod(hub().Save.TimeSpent, 1.0f) > 0.05f; ++i) Step();
    Trash& chair = Thing("Chair");
    Use(chair.Obj());
    ASSERT_TRUE(chair.IsFixing);
    test::CountAllocations(true);
    Step(20);
    test::CountAllocations(false);
    EXPECT_TRUE(chair.IsFixing);
    EXPECT_EQ(test::Allocations(), 0u);
}

}  // namespace
}  // namespace ll
