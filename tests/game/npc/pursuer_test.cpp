// The pursuers: the catch at exactly its distance, the test switch that never catches, the hold,
// the shared flag of the men, the doors on their way, and nothing left running when one is
// destroyed mid-chase. Played headless in the people's test room and in the escape's house.
#include <gtest/gtest.h>

#include "engine/nav/nav_agent.h"
#include "game/chapters/s11.h"
#include "game/interaction/open_logic.h"
#include "game/npc/entity.h"
#include "game/npc/thugs.h"
#include "game/npc/walk_parts.h"
#include "scenes/prefabs/npc_props.h"
#include "tests/game/npc/npc_fixture.h"

namespace ll::test {
namespace {

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

class EntityTest : public NpcTest {
protected:
    // A pursuer by the west wall of the room, on hold until the test lets it go.
    Entity& AddEntity(Vec3 at = {-2.5f, 0, -1.0f}) {
        kit::PersonDesc p;
        p.name = "Pursuer";
        p.position = at;
        p.lines = {};
        p.talkable = kit::Talkable::No;
        p.walkSpeed = 1.6f;
        Object& o = kit::Person(scene(), nullptr, p).Obj();
        o.Get<NavAgent>()->stoppingDistance = 0.5f;
        Entity& e = o.AddComponent<Entity>();
        Step(2);
        return e;
    }
    // Puts the player `distance` east of the pursuer, over the floor.
    void PlayerAt(const Entity& e, float distance) {
        const Vec3 at = e.Obj().Position();
        player->SetPosition({at.x + distance, player->Position().y, at.z});
    }
    int Action(const Entity& e) const { return e.Anim ? e.Anim->GetInteger(kActionParam) : -1; }
};

TEST_F(EntityTest, CatchesAtExactlyItsStoppingDistancePlusAMarginAndNotBefore) {
    struct Case {
        float beyond;  // metres past the catch distance (negative: inside it)
        bool caught;
    };
    const Case cases[] = {{0.05f, false}, {0.001f, false}, {0.0f, true}, {-0.2f, true}};
    for (const Case& c : cases) {
        Entity& e = AddEntity();
        e.Agent->speed = 0;  // it stays where it stands, so the distance is the one set
        e.Idle = false;
        ASSERT_FLOAT_EQ(e.CatchDistance(), 0.8f);
        PlayerAt(e, e.CatchDistance() + c.beyond);
        Step();
        EXPECT_EQ(e.Hit, c.caught) << c.beyond << " m beyond the catch distance";
        EXPECT_EQ(Action(e), c.caught ? Entity::kActionAttack : kActionWalk) << c.beyond;
        scene().Destroy(e.Obj());
        Step();
    }
}

TEST_F(EntityTest, ACatchFreezesThePlayerTurnsTheViewAndOpensTheDeathScreenAfterItsPause) {
    Entity& e = AddEntity();
    e.Idle = false;
    PlayerAt(e, 3.0f);
    pause().Movement(true);
    bool caught = false;
    for (int i = 0; i < 10 * 60 && !caught; ++i) {
        Step();
        caught = e.Hit;
    }
    ASSERT_TRUE(caught);
    EXPECT_FALSE(pause().Pauseable);
    EXPECT_FALSE(fps->playerCanMove);
    EXPECT_FALSE(fps->cameraCanMove);
    const Vec3 look = glm::normalize(e.LookAt->Position() - cam->Position());
    EXPECT_GT(glm::dot(cam->Forward(), look), 0.99f) << "the view is turned onto the pursuer";
    StepSeconds(1.2);
    EXPECT_FALSE(pause().IsDeadMenu) << "the death screen waits its 1.3 s";
    StepSeconds(0.2);
    EXPECT_TRUE(pause().IsDeadMenu);
    EXPECT_TRUE(Active("Background/_Dead"));
}

TEST_F(EntityTest, InDevModeItWalksUpToThePlayerAndStandsThereWithoutACatch) {
    Entity& e = AddEntity();
    e.DevMode = true;
    e.Idle = false;
    PlayerAt(e, 4.0f);
    StepSeconds(6);
    EXPECT_LE(e.DistanceToPlayer(), e.CatchDistance());
    EXPECT_FALSE(e.Hit);
    EXPECT_EQ(Action(e), kActionStand);
    EXPECT_FALSE(pause().IsDeadMenu);
    EXPECT_TRUE(fps->playerCanMove || !pause().Pauseable);  // nothing froze the player for it
}

TEST_F(EntityTest, OnHoldItStandsWhereItIsWhateverThePlayerDoes) {
    Entity& e = AddEntity();
    const Vec3 stood = e.Obj().Position();
    PlayerAt(e, 3.0f);
    StepSeconds(2);
    PlayerAt(e, 0.5f);  // even within reach
    StepSeconds(2);
    EXPECT_LT(FlatDistance(e.Obj().Position(), stood), 0.01f);
    EXPECT_EQ(Action(e), kActionStand);
    EXPECT_FALSE(e.Hit);
    // Let go, it walks; put on hold again, it stops at once.
    PlayerAt(e, 4.0f);
    e.Idle = false;
    StepSeconds(1);
    EXPECT_EQ(Action(e), kActionWalk);
    e.Idle = true;
    Step();
    const Vec3 held = e.Obj().Position();
    StepSeconds(1);
    EXPECT_LT(FlatDistance(e.Obj().Position(), held), 0.01f);
}

TEST_F(EntityTest, DestroyedMidChaseOrMidCatchItLeavesNothingRunning) {
    Entity& walker = AddEntity();
    walker.Idle = false;
    PlayerAt(walker, 4.0f);
    StepSeconds(0.5);
    ASSERT_EQ(Action(walker), kActionWalk);
    NavAgent* agent = walker.Agent;
    scene().Destroy(walker.Obj());
    Step();
    EXPECT_FALSE(agent->OnNavMesh()) << "its agent left the crowd";

    Entity& catcher = AddEntity();
    catcher.Idle = false;
    PlayerAt(catcher, 0.3f);
    Step();
    ASSERT_TRUE(catcher.Hit);
    const size_t running = scene().Routines().Count();
    scene().Destroy(catcher.Obj());
    Step();
    EXPECT_LT(scene().Routines().Count(), running) << "the catch died with its pursuer";
    StepSeconds(2);
    EXPECT_FALSE(pause().IsDeadMenu);
}

// Chapter 11's house with the hunt let loose by hand.
class HuntTest : public GameTest {
protected:
    void SetUp() override {
        Load(11);
        StepSeconds(0.2);
        chapter = scene().FindComponent<_S11>();
        ASSERT_NE(chapter, nullptr);
        player = scene().FindWithTag("Player");
        man1 = scene().Find("Man1")->Get<Thugs>();
        man2 = scene().Find("Man2")->Get<Thugs>();
        ASSERT_NE(man1, nullptr);
        ASSERT_NE(man2, nullptr);
    }
    void PlayerAt(Vec3 at) {
        player->SetPosition(at);
        Step();
    }
    _S11* chapter = nullptr;
    Object* player = nullptr;
    Thugs* man1 = nullptr;
    Thugs* man2 = nullptr;
};

TEST_F(HuntTest, AManCatchesAtExactlyArmsLengthAndTwoAtOnceMakeOneDeath) {
    // Chapter 11 lets them loose: the first man's chase is switched on, the second man shown.
    man1->SetEnabled(true);
    man2->Obj().SetActive(true);
    Step();
    ASSERT_NE(man1->Agent, nullptr);
    man1->Agent->speed = 0;
    man2->Agent->speed = 0;
    const Vec3 at = man1->Obj().Position();
    PlayerAt({at.x, at.y + 0.05f, at.z + Thugs::kCatchDistance + 0.01f});
    EXPECT_FALSE(chapter->IsDead);
    // The second man stands at the same distance on the other side: both reach in one frame.
    man2->Agent->Warp({at.x, at.y, at.z + 2 * Thugs::kCatchDistance});
    player->SetPosition({at.x, at.y + 0.05f, at.z + Thugs::kCatchDistance});
    Step();
    EXPECT_TRUE(chapter->IsDead);
    StepSeconds(0.45);
    EXPECT_TRUE(man1->Blood->ActiveSelf());
    StepSeconds(1);
    EXPECT_TRUE(pause().IsDeadMenu);
}

TEST_F(HuntTest, OnceTheChaseIsOverNobodyCatches) {
    chapter->IsDead = true;  // as the exit door sets it
    man1->SetEnabled(true);
    PlayerAt(man1->Obj().Position() + Vec3(0.5f, 0.05f, 0));
    StepSeconds(2);
    EXPECT_FALSE(pause().IsDeadMenu);
    EXPECT_FALSE(man1->LookCam);
}

TEST_F(HuntTest, AManOpensAClosedDoorInHisWayButNeverPassesALockedOne) {
    for (bool locked : {false, true}) {
        Load(11);
        StepSeconds(0.2);
        chapter = scene().FindComponent<_S11>();
        player = scene().FindWithTag("Player");
        man1 = scene().Find("Man1")->Get<Thugs>();
        Object* leaf = scene().Find("Bathroom Door/Hinge/Leaf");
        ASSERT_NE(leaf, nullptr);
        OpenLogic* door = leaf->Get<OpenLogic>();
        if (locked) door->theType = TheType::Locked;
        // The player hides in the bathroom; the man is in the hall.
        PlayerAt({2.6f, 0.05f, -1.0f});
        man1->SetEnabled(true);
        Step();
        man1->Agent->Warp({-1.2f, 0, -1.5f});  // in the hall, across from the bathroom door

        bool enteredBathroom = false;
        for (int i = 0; i < 12 * 60 && !chapter->IsDead; ++i) {
            Step();
            player->SetPosition({2.6f, player->Position().y, -1.0f});
            if (man1->Obj().Position().x > 0.75f) enteredBathroom = true;
        }
        if (locked) {
            EXPECT_FALSE(enteredBathroom) << "walked through the locked door";
            EXPECT_EQ(door->theType, TheType::Locked);
            EXPECT_FALSE(chapter->IsDead);
        } else {
            EXPECT_TRUE(door->_IsOpen) << "the door was opened for him";
            EXPECT_TRUE(enteredBathroom);
            EXPECT_TRUE(chapter->IsDead) << "he reached the player behind it";
        }
    }
}

// A locked door the player hides behind holds a man at it; once the player is somewhere he can
// reach, he leaves the door and comes on.
TEST_F(HuntTest, AManHeldAtALockedDoorComesOnOnceThePlayerIsWithinReachElsewhere) {
    Object* leaf = scene().Find("Bathroom Door/Hinge/Leaf");
    ASSERT_NE(leaf, nullptr);
    leaf->Get<OpenLogic>()->theType = TheType::Locked;
    PlayerAt({2.6f, 0.05f, -1.0f});  // in the bathroom
    man1->SetEnabled(true);
    Step();
    man1->Agent->Warp({-1.2f, 0, -1.5f});
    for (int i = 0; i < 6 * 60; ++i) {
        Step();
        player->SetPosition({2.6f, player->Position().y, -1.0f});
    }
    ASSERT_FALSE(chapter->IsDead);
    ASSERT_LT(man1->Obj().Position().x, 0.75f) << "he stays on his side of the locked door";
    // The player is out in the hall again (as if the bathroom had a second way out).
    PlayerAt({-3.0f, 0.05f, -1.5f});
    for (int i = 0; i < 10 * 60 && !chapter->IsDead; ++i) Step();
    EXPECT_TRUE(chapter->IsDead) << "he stood at the locked door for good";
}

}  // namespace
}  // namespace ll::test
