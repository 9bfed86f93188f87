// The end-of-job statement: what it pays, what it shows, and the cash it leaves.
#include <set>

#include "engine/ui/text.h"
#include "game/cleaning/end_screen.h"
#include "tests/game/interaction/interaction_fixture.h"

namespace ll {
namespace {

using test::InteractionTest;

// Runs the end-of-job count frame by frame and compares the stored balance with the text rows. A
// test sets the earnings on EndScreen, calls StartCount and then steps time, because the rows fill
// in gradually. The expected numbers follow final = money + paid - rent, where a taken doll raises
// the pay by a fifth: 115 becomes 138, and 50 + 138 - 30 leaves 158.
struct PayCase {
    int earning, rent, money;
    bool doll;
    int paid, final;
    const char* finalText;  // as the final row reads when the count is over
};

TEST_F(InteractionTest, TheStatementPaysCountsAndLeavesTheFinalBalanceAsCash) {
    const PayCase cases[] = {
        {100, 0, 50, true, 120, 170, " $ 170"},
        {115, 30, 50, true, 138, 158, " $ 158"},
        {1000, 300, 0, false, 1000, 700, " $ 700"},
        {40, 200, 50, false, 40, -110, "scene"},  // below zero after rent: the row keeps its text
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.earning);
        // GoogleTest calls SetUp once per test, not per loop pass, so each case calls it again and
        // looks the screen up afterwards.
        SetUp();
        EndScreen& screen = *scene().Find("EndScreen")->Get<EndScreen>();
        screen.Earning = c.earning;
        screen.Rent = c.rent;
        // A marker text shows whether the count wrote the row: zero rent leaves row 2 alone, a
        // negative balance leaves row 3 alone.
        screen.TheNum[2]->text = "scene";
        screen.TheNum[3]->text = "scene";
        hub().Save.Money = c.money;
        hub().Save.DollTaken = c.doll;
        screen.StartCount();
        StepSeconds(0.2);
        // The money is settled near the start of the count; the rows only catch up with it later.
        EXPECT_EQ(hub().Save.Money, c.final);  // before the count has finished
        EXPECT_FALSE(pause().FlashSwitchable);
        StepSeconds(8);
        EXPECT_EQ(screen.Earning, c.paid);
        EXPECT_EQ(screen.TheText[4]->text, "任务完成");
        EXPECT_EQ(screen.TheNum[0]->text, " $ " + std::to_string(c.paid));
        EXPECT_EQ(screen.TheNum[1]->text, " $ " + std::to_string(c.money));
        EXPECT_EQ(screen.TheNum[2]->text, c.rent ? "-$ " + std::to_string(c.rent) : "scene");
        EXPECT_EQ(screen.TheNum[3]->text, c.finalText);
        EXPECT_EQ(hub().Save.Money, c.final);
    }
}

TEST_F(InteractionTest, SmallAmountsCountOneByOneAndLargeOnesInFiftySteps) {
    struct Case {
        int earning;
        size_t steps;
    };
    for (const Case& c : {Case{7, 7}, Case{1000, 50}}) {
        SCOPED_TRACE(c.earning);
        SetUp();
        EndScreen& screen = *scene().Find("EndScreen")->Get<EndScreen>();
        screen.Earning = c.earning;
        screen.StartCount();
        std::set<std::string> shown;
        // Samples the first row once per frame until the next label gets text, with 240 frames as
        // the cap. The set drops repeats, so its size is the number of distinct amounts: 7 goes up
        // by 1, 1000 by 1000 / 50 = 20.
        for (int i = 0; i < 240 && screen.TheText[1]->text.empty(); ++i) {
            shown.insert(screen.TheNum[0]->text);
            Step();
        }
        // The row can still be empty before the first amount, and that is not a step.
        shown.erase("");
        EXPECT_EQ(shown.size(), c.steps);
        EXPECT_TRUE(shown.count(" $ " + std::to_string(c.earning)));
        if (c.earning == 7) {
            EXPECT_TRUE(shown.count(" $ 1"));
        }
        if (c.earning == 1000) {
            EXPECT_TRUE(shown.count(" $ 20"));
        }
    }
}

}  // namespace
}  // namespace ll
