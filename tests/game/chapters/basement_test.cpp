// Chapters 6 and 8: the basement's events in the order the story runs and the neighbour's words
// after her pay, set up directly; and the way up the basement stairs.
#include <optional>
#include <string>
#include <vector>

#include "app/clue_solver.h"
#include "engine/core/log.h"
#include "engine/fps/first_person_controller.h"
#include "game/chapters/s6.h"
#include "game/chapters/s8.h"
#include "game/interaction/code_digits.h"
#include "game/interaction/interact.h"
#include "game/interaction/open_logic.h"
#include "game/interaction/trigger.h"
#include "game/npc/npc_dialogue.h"
#include "tests/support/game_fixture.h"

namespace ll::test {
namespace {

// Every counter at its total, as the last piece picked up leaves them.
class JobTest : public GameTest {
protected:
    // The counters are raised directly and the rubbish itself is not touched. The totals are read
    // at the moment of the call, so a chapter must be loaded first; the two steps let it react
    // before the caller checks anything.
    void FinishTheCleaning() {
        hub().CleanedTrash = hub().TotalTrash;
        hub().CleanedPuddle = hub().TotalPuddle;
        hub().CleanFixed = hub().TotalFixed;
        Step(2);
    }
};

class BasementTest : public JobTest {
protected:
    // The component is dereferenced unchecked, so Load(6) has to come first.
    _S6& Chapter() { return *scene().FindComponent<_S6>(); }
    // The story lines the chapter has logged so far, without their times.
    static std::vector<std::string> Beats(const LogCapture& log) {
        std::vector<std::string> beats;
        for (const auto& line : log.Lines()) {
            const size_t at = line.text.find("Chapter 6: ");
            if (at == std::string::npos) continue;
            // 11 is the length of "Chapter 6: ". Cutting at the last " (" drops the time and keeps
            // an earlier bracket in the beat; with no bracket, rfind gives npos and the whole text
            // stays.
            std::string beat = line.text.substr(at + 11);
            beats.push_back(beat.substr(0, beat.rfind(" (")));
        }
        return beats;
    }
};

TEST_F(BasementTest, EventsComeInStoryOrderEvenWithTheLaterPlacesEnteredEarly) {
    // Capturing starts before Load, so beats and errors logged while loading count in the checks
    // at the end.
    LogCapture log;
    Load(6);
    StepSeconds(4);
    _S6& c = Chapter();
    // T[6] is the highest place used below; a shorter list ends the test here instead of being
    // read past its end.
    ASSERT_GE(c.T.size(), 7u);
    // The footsteps' and the last sighting's places, walked through while the basement is still
    // the family's: nothing yet.
    c.T[5]->IsIn = c.T[6]->IsIn = true;
    c.Refs.NPC->_IsTalked = true;  // the owner has had a word
    StepSeconds(5);
    EXPECT_TRUE(c.E1);
    EXPECT_TRUE(c.Refs.Bucket->ActiveSelf());
    EXPECT_FALSE(c.Refs.JumpIn->ActiveSelf()) << "the owner has gone";
    EXPECT_FALSE(c.E9 || c.E10);

    // T[3], at the foot of the stairs, sets off the burst. The test raises that flag itself later,
    // so the player must not stand there and bring E6 early.
    scene().FindWithTag("Player")->SetPosition({0, 0.05f, -2.5f});  // out of the stairs' foot
    FinishTheCleaning();
    EXPECT_TRUE(c.E4);
    EXPECT_FALSE(c.Refs.Door1->ActiveSelf());
    EXPECT_TRUE(c.Refs.Door2->Obj().ActiveInHierarchy());
    EXPECT_TRUE(c.Refs.Chain->ActiveSelf());
    for (Interact* s : c.Refs.Switch) EXPECT_FALSE(s->Interactable) << "the bulbs are the house's";
    EXPECT_FALSE(c.E9 || c.E10) << "still nothing before the chained door is tried";
    EXPECT_FALSE(c.Refs.ExitDoor->Interactable);

    c.Refs.Door2->_IsTouched = true;
    // One step has to be enough for the tried door and for both places entered earlier, without
    // entering them again.
    Step();
    EXPECT_TRUE(c.E5);
    EXPECT_TRUE(c.E9) << "the latched places count the moment the door has been tried";
    EXPECT_TRUE(c.E10);
    EXPECT_FALSE(c.E6) << "the burst waits for the foot of the stairs";
    EXPECT_TRUE(c.Refs.ExitDoor->Interactable);
    StepSeconds(1);
    EXPECT_TRUE(c.Refs.Girl2->ActiveSelf());

    c.T[3]->IsIn = true;
    StepSeconds(2.5);
    EXPECT_TRUE(c.E6);
    EXPECT_FALSE(c.Refs.Girl2->ActiveSelf());
    EXPECT_FALSE(c.Refs.Toy1->ActiveSelf());
    EXPECT_TRUE(c.Refs.Toy2->ActiveSelf());
    EXPECT_FALSE(c.Refs.Board1->ActiveSelf()) << "the planks are off the toy box";
    EXPECT_EQ(hub().Objective, 12);

    const std::vector<std::string> want{"the owner leaves; the work begins",
                                        "the basement is clean; the stairs door is chained",
                                        "the chained door is tried; she is on the stairs",
                                        "little feet run past",
                                        "she laughs in the dark, face to face",
                                        "a burst of light; the toys have changed"};
    // Comparing whole lists fails on a missing, repeated or misplaced beat. The footsteps and the
    // laugh come after the door although their places were entered first.
    EXPECT_EQ(Beats(log), want);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(BasementTest, TheOwnerTalkedToFirstDoesNotJumpOutAgain) {
    Load(6);
    StepSeconds(4);
    _S6& c = Chapter();
    c.Refs.NPC->_IsTalked = true;
    // The talk is taken in before the door and the place are flagged, so E0 is tested with the
    // owner already spoken to.
    Step(2);
    c.Refs.LockDoor->_IsTouched = true;
    c.T[0]->IsIn = true;
    StepSeconds(1);
    EXPECT_FALSE(c.E0) << "nobody is left to jump out";
    EXPECT_FALSE(c.Refs.NPC->IsTalking);
}

TEST_F(BasementTest, TheLocksCodeIsTheOneTheToysSpell) {
    Load(6);
    CodeDigits* lock = scene().FindComponent<CodeDigits>();
    ASSERT_NE(lock, nullptr);
    // The solver test below expects the same 61380 from the notes, so a new code has to be changed
    // in both tests.
    EXPECT_EQ(lock->CorrectCode, "61380");
}

TEST_F(BasementTest, TheStairsCanBeWalkedUpFromTheFloor) {
    Load(6);
    StepSeconds(4);
    Object* player = scene().FindWithTag("Player");
    player->SetPosition({-6.3f, 0.05f, -2.3f});
    // Yaw 180 faces smaller z: the walk must get from z -2.3 past -4.2 while rising from 0.05 to
    // above 0.75.
    player->Get<FirstPersonController>()->SetLook(180, 0);
    Step(2);
    engine_.input.SetAxis(InputSource::Script, AxisId::Vertical, 1);
    StepSeconds(5);
    engine_.input.SetAxis(InputSource::Script, AxisId::Vertical, 0);
    EXPECT_GT(player->Position().y, 0.75f) << "a start from standing at the foot of the stairs climbs to the landing";
    EXPECT_LT(player->Position().z, -4.2f);
}

TEST(ClueSolverTest, TheNotesAndTheBoardGiveOneCodeOrNone) {
    // Each toy has its own digit, so a code fixes one order of toys: 61380 reads 熊 6, 积木 1, 马 3,
    // 恐龙 8, 卡车 0.
    const std::vector<std::pair<std::string, int>> board{{"卡车", 0}, {"马", 3}, {"熊", 6}, {"恐龙", 8}, {"积木", 1}};
    std::vector<std::string> notes;
    for (int code : {12, 13, 14, 15}) notes.push_back(Zudevede::NoteText(code));
    struct Case {
        const char* what;
        std::vector<std::string> clues;
        std::optional<std::string> code;
    };
    // An empty result covers both too few clues and clues that cannot all hold. The made-up note
    // puts 卡车 first, which would start the code with 0.
    const Case cases[] = {
        {"the four clue notes", notes, "61380"},
        {"with an unrelated note among them", {notes[0], Zudevede::NoteText(21), notes[1], notes[2], notes[3]}, "61380"},
        {"three notes leave it open", {notes[0], notes[1], notes[2]}, std::nullopt},
        {"contradicting notes", {notes[3], "线索\n\n卡车是第一个"}, std::nullopt},
        {"no notes", {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SolveToyCode(c.clues, board), c.code) << c.what;
}

class SecondVisitTest : public JobTest {
protected:
    // A whole conversation, clicked through line by line; the lines it showed.
    std::vector<std::string> TalkTo(NPCDialogue& person) {
        std::vector<std::string> shown;
        person.StartRoutine(person.StartDialogue());
        // IsTalking is first read after this pause; if no conversation has begun by then, the loop
        // is skipped and the result is empty.
        StepSeconds(0.2);
        for (int i = 0; i < 20 && person.IsTalking; ++i) {
            // The line is read once complete and before the click that moves on. The caps of 600
            // steps a line and 20 lines keep a stuck conversation from hanging the test.
            for (int k = 0; k < 600 && !person.LineComplete(); ++k) Step();
            shown.push_back(person.CurrentLine());
            Press(Action::MouseLeft);
            StepSeconds(0.2);
        }
        return shown;
    }
};

TEST_F(SecondVisitTest, AfterHerPayTheNeighbourOnlyAsksWhatEveryTime) {
    Load(8);
    StepSeconds(4);
    _S8& c = *scene().FindComponent<_S8>();
    NPCDialogue& eve = *c.Refs.Eve;
    FinishTheCleaning();
    ASSERT_TRUE(c.E0);
    EXPECT_EQ(eve.Lines, (std::vector<int>{16, 17, 18}));
    EXPECT_TRUE(eve.Interactable);
    EXPECT_EQ(TalkTo(eve).size(), 3u);
    Step(2);
    ASSERT_TRUE(c.E1);
    EXPECT_TRUE(c.Refs.Door->Interactable);
    StepSeconds(8);  // she walks to her next spot and is talkable again
    for (int time = 0; time < 3; ++time) {
        ASSERT_TRUE(eve.Interactable) << "talk " << time;
        // The whole list is compared, so a second line after the expected one would fail too.
        EXPECT_EQ(TalkTo(eve), (std::vector<std::string>{Zudevede::NPCDialogue(15)})) << "talk " << time;
        StepSeconds(0.5);
    }
}

}  // namespace
}  // namespace ll::test
