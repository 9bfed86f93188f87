// The walking people: over the navigation mesh to their spots, "Action" 1 while they walk and 0
// when they stand, footsteps on the way, and talkable when their walk says so.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/npc/s1_npc.h"
#include "game/npc/s8_npc.h"
#include "game/npc/walk_parts.h"
#include "scenes/prefabs/npc_props.h"
#include "tests/game/npc/npc_fixture.h"

namespace ll::test {
namespace {

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

TEST_F(NpcTest, TheNeighbourWalksRoundTheCabinetToHerSpotAndBecomesTalkable) {
    Object* spot = walker->Target;
    ASSERT_NE(spot, nullptr);
    auto* steps = person->Obj().Get<AudioSource>();
    ASSERT_NE(steps, nullptr);
    EXPECT_TRUE(walker->_ToTarget);
    EXPECT_EQ(anim->GetInteger("Action"), 1);
    EXPECT_FALSE(person->Interactable);

    // The cabinet stands on the straight line to her spot: the path goes round it.
    bool heardSteps = false;
    for (int i = 0; i < 20 * 60 && !walker->_ReachTarget; ++i) {
        Step();
        const Vec3 p = person->Obj().Position();
        ASSERT_FALSE(p.x > 0.8f && p.x < 1.8f && p.z > 1.2f && p.z < 2.2f) << "walked through the cabinet at " << p.x
                                                                            << ", " << p.z;
        if (!walker->_ReachTarget) {
            EXPECT_EQ(anim->GetInteger("Action"), 1);
            EXPECT_FALSE(person->Interactable) << "talkable before she is there";
            EXPECT_TRUE(anim->IsInState("Walk") || i < 2);
        }
        heardSteps = heardSteps || steps->IsPlaying();
    }
    ASSERT_TRUE(walker->_ReachTarget);
    EXPECT_TRUE(heardSteps);
    EXPECT_FALSE(walker->_ToTarget);
    EXPECT_EQ(anim->GetInteger("Action"), 0);
    EXPECT_TRUE(person->Interactable);
    EXPECT_LE(FlatDistance(person->Obj().Position(), spot->Position()), walker->Agent->stoppingDistance + 0.05f);

    // Standing: she stays where she stopped and the walk clip gives way to standing.
    const Vec3 stood = person->Obj().Position();
    StepSeconds(1);
    EXPECT_LT(FlatDistance(person->Obj().Position(), stood), 0.01f);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST(WalkParts, ArrivalCountsTheStoppingDistanceButNeverLessThanTheAgentsHalt) {
    struct Case {
        float remaining, stopping;
        bool arrived;
    };
    const Case cases[] = {
        {0.30f, 0.30f, true},  {0.31f, 0.30f, false}, {0.0f, 0.0f, true},
        {0.015f, 0.0f, true},  {0.05f, 0.0f, false},  {INFINITY, 0.3f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Arrived(c.remaining, c.stopping), c.arrived) << c.remaining << " left, stopping at " << c.stopping;
}

class WalkerTest : public NpcTest {
protected:
    Object& Add(PersonWalker kind, Vec3 from, Vec3 to, Vec3 to2) {
        kit::PersonDesc p;
        p.name = "Walker";
        p.position = from;
        p.nameCode = 5;
        p.lines = {15};
        p.talkable = kit::Talkable::No;
        p.walker = kind;
        p.target = to;
        p.target2 = to2;
        NPCDialogue& talk = kit::Person(scene(), nullptr, p);
        Step();
        return talk.Obj();
    }
    static int Action(Object& o) { return o.Get<Animator>()->GetInteger("Action"); }
};

TEST_F(WalkerTest, TheChapterEightNeighbourWalksTwiceAndIsTalkableAfterFixedTimes) {
    const Vec3 spot1{-2.5f, 0, 1.4f}, spot2{-1.0f, 0, -2.5f};
    Object& o = Add(PersonWalker::S8, {-2.5f, 0, -1.0f}, spot1, spot2);
    auto& w = *o.Get<_S8NPC>();
    auto& talk = *o.Get<NPCDialogue>();

    // Stands for 2.5 s of game time, then walks; talkable 4 s after the walk began, arrived or not.
    StepSeconds(2.4);
    EXPECT_EQ(w.Target, nullptr);
    EXPECT_EQ(Action(o), 0);
    StepSeconds(0.2);
    EXPECT_EQ(w.Target, w.Targets[0]);
    EXPECT_EQ(Action(o), 1);
    StepSeconds(3.8);
    EXPECT_FALSE(talk.Interactable);
    StepSeconds(0.2);
    EXPECT_TRUE(talk.Interactable);
    EXPECT_EQ(w.Target, nullptr) << "still walking after 4 s";
    EXPECT_EQ(Action(o), 0);
    EXPECT_LE(FlatDistance(o.Position(), spot1), 0.25f);

    // The second walk: 0.6 s later she sets off, 6 s after that she is talkable again.
    talk.Interactable = false;
    w.StartRoutine(w.NextTarget());
    StepSeconds(0.5);
    EXPECT_EQ(w.Target, nullptr);
    StepSeconds(0.2);
    EXPECT_EQ(w.Target, w.Targets[1]);
    EXPECT_EQ(Action(o), 1);
    StepSeconds(5.8);
    EXPECT_FALSE(talk.Interactable);
    StepSeconds(0.2);
    EXPECT_TRUE(talk.Interactable);
    EXPECT_EQ(Action(o), 0);
    EXPECT_LE(FlatDistance(o.Position(), spot2), 0.25f);
}

TEST_F(WalkerTest, TheLandlordWaitsToBeSentOffAndFacesHisSecondPointOnArrival) {
    const Vec3 spot{-2.5f, 0, 1.4f}, face{-3.5f, 1.5f, 1.4f};
    Object& o = Add(PersonWalker::S1, {-2.5f, 0, -1.0f}, spot, face);
    auto& w = *o.Get<S1NPC>();
    const Vec3 start = o.Position();
    StepSeconds(3);
    EXPECT_LT(FlatDistance(o.Position(), start), 0.01f);
    EXPECT_EQ(Action(o), 0);
    EXPECT_FALSE(w._ReachTarget);

    w.ToTarget();
    Step();
    EXPECT_EQ(Action(o), 1);
    for (int i = 0; i < 15 * 60 && !w._ReachTarget; ++i) Step();
    ASSERT_TRUE(w._ReachTarget);
    EXPECT_EQ(Action(o), 0);
    EXPECT_LE(FlatDistance(o.Position(), spot), 0.3f);
    // Faces the point along the floor, not tipped towards its height.
    const Vec3 fwd = o.Forward();
    const Vec3 want = glm::normalize(Vec3(face.x - o.Position().x, 0, face.z - o.Position().z));
    EXPECT_NEAR(fwd.y, 0, 1e-4f);
    EXPECT_GT(glm::dot(fwd, want), 0.9999f);
}

TEST_F(WalkerTest, AWalkerWithNowhereToGoStaysAndIsTalkableWhereSheStands) {
    kit::PersonDesc p;
    p.name = "Lost";
    p.position = {-2.5f, 0, -1.0f};
    p.lines = {15};
    p.talkable = kit::Talkable::No;
    p.walker = PersonWalker::S2;
    p.target = {40, 0, 40};  // far outside the room, off the navigation mesh
    LogCapture log;
    NPCDialogue& talk = kit::Person(scene(), nullptr, p);
    Step(3);
    auto& w = *talk.Obj().Get<_S2NPC>();
    EXPECT_TRUE(log.Contains("off the navigation mesh"));
    EXPECT_TRUE(w._ReachTarget);
    EXPECT_TRUE(talk.Interactable);
    EXPECT_EQ(Action(talk.Obj()), 0);
    EXPECT_LT(FlatDistance(talk.Obj().Position(), p.position), 0.05f);
}

}  // namespace ll::test
