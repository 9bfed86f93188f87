// Talking to the neighbour in the "npc-test" room: the verb, the typed lines with their answers,
// the freeze around a conversation, talking once or again, new lines, and the head that follows.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "game/core/zudevede.h"
#include "tests/engine/render/alloc_counter.h"
#include "tests/game/npc/npc_fixture.h"

namespace ll::test {
namespace {

size_t Letters(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) DecodeUtf8(s, i);
    return n;
}

float AngleDeg(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * kRad2Deg;
}

}  // namespace

class NpcTalkTest : public NpcTest {
protected:
    void SetUp() override {
        NpcTest::SetUp();
        ASSERT_TRUE(WaitForArrival());
        Face();
    }
    // The click and the moment after it in which the conversation opens.
    void StartTalk() {
        Press(Action::MouseLeft);
        StepSeconds(0.15);
    }
    // Clicks until the conversation is over, waiting for each line (false if it does not end).
    bool TalkThrough() {
        for (int line = 0; line < 40 && person->IsTalking; ++line) {
            if (!WaitForLine()) return false;
            Press(Action::MouseLeft);
        }
        return !person->IsTalking;
    }
};

TEST_F(NpcTest, TheVerbShowsOnlyWhileSheCanBeTalkedToAndIsInReach) {
    // On her way (slowed down so she is still walking once the player may move) she is not
    // talkable yet: no verb even when looked at from close by.
    walker->Agent->speed = 0.2f;
    StepSeconds(2.5);
    ASSERT_TRUE(PlayerFree());
    ASSERT_FALSE(walker->_ReachTarget);
    Face(0.9f);
    EXPECT_FALSE(person->Interactable);
    EXPECT_EQ(VerbAlpha(), 0);
    Press(Action::MouseLeft);
    StepSeconds(0.15);
    EXPECT_FALSE(person->IsTalking);
    EXPECT_TRUE(PlayerFree());

    walker->Agent->speed = 1.1f;
    ASSERT_TRUE(WaitForArrival(20));
    Face(0.9f);
    EXPECT_EQ(VerbAlpha(), 1);
    EXPECT_EQ(Verb(), "说话");

    // Out of her reach the verb goes off though she is still in view.
    Face(2.4f);
    EXPECT_FALSE(person->InteractRange);
    EXPECT_EQ(VerbAlpha(), 0);
    Press(Action::MouseLeft);
    StepSeconds(0.15);
    EXPECT_FALSE(person->IsTalking);
}

TEST_F(NpcTalkTest, AConversationTypesEachLineAndGoesOnByClick) {
    const float timeScaleBefore = Time().TimeScale();
    ASSERT_EQ(timeScaleBefore, 1);
    Press(Action::MouseLeft);

    // Frozen, the clock stopped, the box up with her name; the opening click did not go on.
    EXPECT_FALSE(PlayerFree());
    EXPECT_EQ(Time().TimeScale(), 0);
    EXPECT_EQ(BoxAlpha(), 1);
    EXPECT_EQ(Name(), Zudevede::NPCName(5));
    EXPECT_EQ(VerbAlpha(), 0);
    EXPECT_EQ(person->Index, 0);

    for (size_t line = 0; line < person->Lines.size(); ++line) {
        const std::string full = Zudevede::NPCDialogue(person->Lines[line]);
        ASSERT_EQ(person->CurrentLine(), full);
        EXPECT_EQ(Answer(), Zudevede::NPCAnswer(person->Lines[line]));
        // Letter by letter: every frame shows a beginning of the line one letter longer or the same.
        size_t shown = Letters(Sentence());
        bool clickedWhileTyping = false;
        while (Sentence() != full) {
            ASSERT_EQ(full.compare(0, Sentence().size(), Sentence()), 0) << Sentence();
            EXPECT_EQ(AnswerAlpha(), 0) << "the answer shows before the line is typed out";
            if (!clickedWhileTyping && shown >= 2) {
                Press(Action::MouseLeft);  // ignored while typing
                clickedWhileTyping = true;
                EXPECT_EQ(person->Index, static_cast<int>(line));
            } else {
                Step();
            }
            const size_t now = Letters(Sentence());
            ASSERT_LE(now, shown + 1);
            shown = now;
        }
        EXPECT_TRUE(clickedWhileTyping);
        Step();
        EXPECT_EQ(AnswerAlpha(), 1);
        EXPECT_TRUE(person->IsTalking);
        Press(Action::MouseLeft);
        if (line + 1 < person->Lines.size()) {
            EXPECT_EQ(person->Index, static_cast<int>(line + 1));
            EXPECT_EQ(AnswerAlpha(), 0);
        }
    }

    // The click on the last answer lets the player go.
    EXPECT_FALSE(person->IsTalking);
    EXPECT_TRUE(person->_IsTalked);
    EXPECT_TRUE(PlayerFree());
    EXPECT_TRUE(pause().Pauseable);
    EXPECT_EQ(Time().TimeScale(), 1);
    EXPECT_EQ(BoxAlpha(), 0);
    EXPECT_EQ(Sentence(), "");
    EXPECT_EQ(Name(), "");
    EXPECT_FALSE(person->MainUI->interactable);
}

TEST_F(NpcTalkTest, TheCameraTurnsToHerFaceAndSheTurnsToThePlayer) {
    // Looking at her shoulder from the side: the conversation brings the face to the view centre.
    const Vec3 at = person->Obj().Position();
    player->SetPosition({at.x - 0.9f, 0.05f, at.z - 0.3f});
    Step(2);
    Aim(at + Vec3(0, 1.0f, 0));
    Step(2);
    ASSERT_TRUE(person->InteractRange);
    Press(Action::MouseLeft);
    ASSERT_TRUE(WaitForLine());
    const Vec3 face = person->CamTarget->Position();
    EXPECT_LT(AngleDeg(cam->Forward(), face - cam->Position()), 2.0f);
    Vec3 toPlayer = player->Position() - person->Obj().Position();
    toPlayer.y = 0;
    EXPECT_LT(AngleDeg(person->Obj().Forward(), toPlayer), 1.0f);
}

TEST_F(NpcTalkTest, TalkingOnceOrAgain) {
    struct Case {
        bool talkOnce;
        bool talkableAfter;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.talkOnce ? "talks once" : "talks again");
        person->TalkOnce = c.talkOnce;
        person->Interactable = true;
        Face();
        StartTalk();
        ASSERT_TRUE(person->IsTalking);
        ASSERT_TRUE(TalkThrough());
        EXPECT_TRUE(person->_IsTalked);
        EXPECT_EQ(person->Interactable, c.talkableAfter);
        Step(2);
        EXPECT_EQ(VerbAlpha(), c.talkableAfter ? 1 : 0);
        StartTalk();
        EXPECT_EQ(person->IsTalking, c.talkableAfter);
        if (c.talkableAfter) {
            // The same lines from the first one.
            EXPECT_EQ(person->Index, 0);
            EXPECT_EQ(person->CurrentLine(), Zudevede::NPCDialogue(12));
            ASSERT_TRUE(TalkThrough());
        }
    }
}

TEST_F(NpcTalkTest, NewLinesReArmHerAndMakeHerTalkableOnlyWhenAsked) {
    struct Case {
        bool canTalk;
        bool talkable;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.canTalk ? "CanTalk" : "without CanTalk");
        person->Interactable = true;
        person->TalkOnce = true;
        Face();
        StartTalk();
        ASSERT_TRUE(TalkThrough());
        ASSERT_TRUE(person->IsTalked());
        ASSERT_FALSE(person->Interactable);

        person->SetLines({4}, c.canTalk);
        EXPECT_FALSE(person->IsTalked());
        EXPECT_EQ(person->Lines, std::vector<int>{4});
        EXPECT_EQ(person->Interactable, c.talkable);
        Step(2);
        StartTalk();
        EXPECT_EQ(person->IsTalking, c.talkable);
        if (c.talkable) {
            ASSERT_TRUE(WaitForLine());
            EXPECT_EQ(Sentence(), "开始打扫吧！");
            // One line: the first click on it ends the conversation.
            Press(Action::MouseLeft);
            EXPECT_FALSE(person->IsTalking);
            EXPECT_TRUE(person->IsTalked());
        }
    }
}

TEST_F(NpcTalkTest, AScriptStartsAConversationItselfAndBadStartsAreRefused) {
    // Started by a chapter script from across the room: no click, no need to look at her.
    player->SetPosition({-3, 0.05f, -3});
    Step(2);
    person->StartRoutine(person->StartDialogue());
    StepSeconds(0.2);
    EXPECT_TRUE(person->IsTalking);
    EXPECT_FALSE(PlayerFree());

    {
        // A second start while she talks is refused and leaves the first one as it was.
        LogCapture log;
        const int index = person->Index;
        person->StartRoutine(person->StartDialogue());
        EXPECT_TRUE(log.Contains("already talking"));
        EXPECT_EQ(person->Index, index);
    }
    ASSERT_TRUE(TalkThrough());

    // Without lines there is nothing to say: she stays quiet and the player free.
    LogCapture log;
    person->SetLines({}, true);
    person->StartRoutine(person->StartDialogue());
    StepSeconds(0.2);
    EXPECT_TRUE(log.Contains("without lines"));
    EXPECT_FALSE(person->IsTalking);
    EXPECT_TRUE(PlayerFree());
    EXPECT_EQ(Time().TimeScale(), 1);
    EXPECT_EQ(BoxAlpha(), 0);
}

TEST_F(NpcTalkTest, SomeoneTakenAwayMidConversationLetsThePlayerGo) {
    StartTalk();
    ASSERT_TRUE(person->IsTalking);
    scene().Destroy(person->Obj());
    Step(2);
    EXPECT_TRUE(PlayerFree());
    EXPECT_EQ(Time().TimeScale(), 1);
    EXPECT_EQ(BoxAlpha(), 0);
}

TEST_F(NpcTalkTest, TheHeadFollowsTheCameraUnlessLookIsOff) {
    Object* head = person->Obj().Find("Body/Head");
    ASSERT_NE(head, nullptr);
    // The player off to her side, within how far she follows.
    person->Obj().SetRotation(LookRotation({0, 0, -1}));
    const Vec3 at = person->Obj().Position();
    player->SetPosition({at.x + 1.0f, 0.05f, at.z - 1.0f});
    Step(3);
    for (const bool look : {true, false}) {
        SCOPED_TRACE(look ? "Look" : "no Look");
        person->Look = look;
        Step(2);
        Vec3 toCam = cam->Position() - head->Position();
        toCam.y = 0;
        Vec3 headFwd = head->Forward();
        headFwd.y = 0;
        Vec3 bodyFwd = person->Obj().Forward();
        if (look) {
            EXPECT_LT(AngleDeg(headFwd, toCam), 3.0f);
        } else {
            EXPECT_LT(AngleDeg(headFwd, bodyFwd), 0.5f);
        }
    }
}

// The look is shared out: the spine turns a little, the head most of the way; far round to her
// side the head stops where the look is clamped and the eyes look the rest of the way.
TEST_F(NpcTalkTest, BodyHeadAndEyesShareTheLookAndStopAtTheClamp) {
    Object* head = person->Obj().Find("Body/Head");
    Object* spine = person->Obj().Find("Body/Spine");
    Object* eye = person->Obj().Find("Body/Head/EyeL");
    ASSERT_TRUE(head && spine && eye);
    person->Obj().SetRotation(LookRotation({0, 0, -1}));
    const Vec3 at = person->Obj().Position();
    auto flat = [](Vec3 v) { return Vec3(v.x, 0, v.z); };
    struct Case {
        Vec3 offset;       // where the player stands from her
        bool beyondReach;  // further round than she follows with her head
    };
    for (const Case& c : {Case{{1.0f, 0.05f, -1.4f}, false}, Case{{2.0f, 0.05f, 0.3f}, true}}) {
        SCOPED_TRACE(c.beyondReach ? "far to her side" : "to her side");
        player->SetPosition(at + c.offset);
        Step(3);
        const Vec3 bodyFwd = flat(person->Obj().Forward());
        const float toCam = AngleDeg(bodyFwd, flat(cam->Position() - head->Position()));
        const float spineTurn = AngleDeg(bodyFwd, flat(spine->Forward()));
        const float headTurn = AngleDeg(bodyFwd, flat(head->Forward()));
        // The spine takes about a third of the head's turn; the head never turns past the clamp.
        EXPECT_NEAR(spineTurn, 0.3f * headTurn, 3.0f);
        EXPECT_GT(spineTurn, 5.0f);
        EXPECT_LE(headTurn, 54.5f);
        if (c.beyondReach) {
            EXPECT_GT(toCam - headTurn, 10.0f);
            EXPECT_GT(AngleDeg(flat(eye->Forward()), flat(head->Forward())), 10.0f);  // the eyes go on
        } else {
            EXPECT_NEAR(headTurn, toCam, 3.0f);
        }
    }
}

}  // namespace ll::test

namespace ll::test {

// Frames of her walk, of a line being typed and of a finished line waiting for its click
// allocate nothing.
TEST_F(NpcTest, WalkingAndTypingFramesAllocateNothing) {
    if (!CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new";
    StepSeconds(1.5);  // past the fade and the first path request
    ASSERT_FALSE(walker->_ReachTarget);
    CountAllocations(true);
    Step(20);
    CountAllocations(false);
    EXPECT_EQ(Allocations(), 0u) << "walking";

    ASSERT_TRUE(WaitForArrival());
    StepSeconds(1.2);
    Face();
    Press(Action::MouseLeft);
    Step(12);
    ASSERT_TRUE(person->IsTalking);
    ASSERT_FALSE(person->LineComplete());
    CountAllocations(true);
    Step(12);
    CountAllocations(false);
    EXPECT_EQ(Allocations(), 0u) << "typing";

    ASSERT_TRUE(WaitForLine());
    Step(2);
    CountAllocations(true);
    Step(20);
    CountAllocations(false);
    EXPECT_EQ(Allocations(), 0u) << "waiting for the click";
}

}  // namespace ll::test

namespace ll::test {

// Walking, running or crouching straight at her, from any side, stops at her body: the view
// never ends up inside her.
TEST_F(NpcTest, ThePlayerCannotWalkIntoHer) {
    ASSERT_TRUE(WaitForArrival());
    StepSeconds(2);  // the opening hands over movement
    struct Gait {
        const char* name;
        bool run, crouch;
    };
    for (const Gait gait : {Gait{"walk", false, false}, Gait{"run", true, false}, Gait{"crouch", false, true}})
        for (const float yaw : {0.0f, 45.0f, 90.0f, -90.0f}) {
            SCOPED_TRACE(std::string(gait.name) + " from yaw " + std::to_string(static_cast<int>(yaw)));
            const Vec3 her = person->Obj().Position();
            const float r = yaw * kDeg2Rad;
            player->SetPosition({her.x - 1.5f * std::sin(r), 0.05f, her.z - 1.5f * std::cos(r)});
            fps->SetLook(yaw, 0);
            Step(2);
            engine_.input.SetHeld(InputSource::Script, Action::Shift, gait.run);
            engine_.input.SetHeld(InputSource::Script, Action::Crouch, gait.crouch);
            engine_.input.SetAxis(InputSource::Script, AxisId::Vertical, 1);
            float closest = 9;
            for (int i = 0; i < 120; ++i) {
                Step();
                Vec3 gap = cam->Position() - person->Obj().Position();
                gap.y = 0;
                closest = std::min(closest, glm::length(gap));
            }
            engine_.input.ReleaseAll(InputSource::Script);
            Step(30);
            EXPECT_GT(closest, 0.5f) << "her body and the player's stand apart";
            EXPECT_LT(closest, 0.6f) << "the player did walk up to her";
        }
}

}  // namespace ll::test
