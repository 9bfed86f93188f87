// The laptop in the player's flat, built as chapter 3 builds it: the shop's prices and limits,
// the e-mail list, accepting the job and the furniture the levels show; and the morning's shared
// pieces that hang on it (the breakfast the kitchen allows, one flush a scene).
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/chapters/home_routine.h"
#include "game/chapters/s1.h"
#include "game/chapters/s3.h"
#include "game/cleaning/email_text.h"
#include "game/cleaning/laptop.h"
#include "game/interaction/interact.h"
#include "scenes/home_chapters.h"
#include "tests/support/game_fixture.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"

namespace ll::test {
namespace {

// Loads scene 3 and drives its Laptop through the same buttons and mail rows a player clicks, then
// reads the result from the hub's Save, the labels and the room objects. Tests write Save
// directly, so they call TranslateText or UpdateFurniture afterwards to bring the screen in line
// with it. Clicking to buy or accept needs Open first, while labels and enabled states can be
// checked without it. Later tests use the same loaded scene for the chapter's breakfast, toilets
// and references.
class LaptopTest : public GameTest {
protected:
    void SetUp() override {
        Prefs().SetInt("Initial", 1);
        Load(3);
        laptop = scene().FindComponent<Laptop>();
        ASSERT_NE(laptop, nullptr);
    }
    // The shop's buttons take presses only while the screen is open.
    void Open() {
        // ReadEmail is a routine that needs frames to run, so the steps come before the check. A
        // failed ASSERT here leaves only this helper; the calling test carries on.
        laptop->StartRoutine(laptop->ReadEmail());
        Step(10);
        ASSERT_TRUE(laptop->Closeable);
    }
    Button& Buy(LaptopButtonId id) { return *laptop->LaptopButton[static_cast<size_t>(id)]; }
    std::string Label(size_t code) { return laptop->LaptopText[code] ? laptop->LaptopText[code]->text : "<none>"; }
    // Gives the first row with this code, or null when there is none, so callers check before use.
    EmailText* Row(int nameCode) {
        for (EmailText* m : scene().FindComponents<EmailText>())
            if (m->NameCode == nameCode) return m;
        return nullptr;
    }
    Laptop* laptop = nullptr;
};

// The boundary case of the price check: 95 - 95 = 0 must still be allowed. One purchase adds 3 to
// the bag (9 to 12) and raises the next price by 50 (95 to 145).
TEST_F(LaptopTest, MoneyEqualToThePriceBuysAndLeavesNothing) {
    Open();
    hub().Save.Money = 95;
    hub().Save.TrashUp = 95;
    hub().Save.TrashMax = 9;
    laptop->TranslateText();
    EXPECT_TRUE(Buy(LaptopButtonId::Bag).interactable);
    Buy(LaptopButtonId::Bag).Click();
    EXPECT_EQ(hub().Save.Money, 0);
    EXPECT_EQ(hub().Save.TrashMax, 12);
    EXPECT_EQ(hub().Save.TrashUp, 145);
    EXPECT_FALSE(Buy(LaptopButtonId::Bag).interactable) << "nothing left to pay the next one with";
    EXPECT_EQ(Label(7), "$ 0");
}

// Money is far above the prices, so only the limits can disable these buttons. Living is not at
// its limit and must stay enabled, which shows that the limit is judged per upgrade.
TEST_F(LaptopTest, AFullBagOrMopShowsFullAndStaysDisabledWhateverTheMoney) {
    hub().Save.Money = 10000;
    hub().Save.TrashMax = 15;
    hub().Save.MopMax = 10;
    hub().Save.FKitchen = 3;
    laptop->TranslateText();
    EXPECT_EQ(Label(5), "已满");
    EXPECT_EQ(Label(6), "已满");
    EXPECT_FALSE(Buy(LaptopButtonId::Bag).interactable);
    EXPECT_FALSE(Buy(LaptopButtonId::Mop).interactable);
    EXPECT_FALSE(Buy(LaptopButtonId::Kitchen).interactable);
    EXPECT_TRUE(Buy(LaptopButtonId::Living).interactable);
}

TEST_F(LaptopTest, EveryUpgradePaysItsPricesInTurnUpToItsLimit) {
    Open();
    // From a new game's values.
    struct Case {
        LaptopButtonId id;
        // Points into the hub's Save, so the loop can reset and read different upgrades with the
        // same code.
        int* value;
        int* price;
        int first, firstPrice;
        std::vector<int> prices;
        int last;
    };
    // The bag goes 6, 9, 12, 15 for 45 + 95 + 145 = 285, and the mop 4, 6, 8, 10 for 315.
    // Furniture goes from 1 to 3, so it has two prices. All totals stay below the 1000 given per
    // case, so a disabled button at the end means the limit, not lack of money.
    const Case cases[] = {
        {LaptopButtonId::Bag, &hub().Save.TrashMax, &hub().Save.TrashUp, 6, 45, {45, 95, 145}, 15},
        {LaptopButtonId::Mop, &hub().Save.MopMax, &hub().Save.MopUp, 4, 50, {50, 105, 160}, 10},
        {LaptopButtonId::Living, &hub().Save.FLiving, &hub().Save.FLivingUp, 1, 80, {80, 120}, 3},
        {LaptopButtonId::Bedroom, &hub().Save.FBedroom, &hub().Save.FBedroomUp, 1, 80, {80, 130}, 3},
    };
    for (const Case& c : cases) {
        *c.value = c.first;
        *c.price = c.firstPrice;
        hub().Save.Money = 1000;
        laptop->TranslateText();
        for (int price : c.prices) {
            const int before = hub().Save.Money;
            ASSERT_TRUE(Buy(c.id).interactable) << static_cast<int>(c.id);
            Buy(c.id).Click();
            EXPECT_EQ(before - hub().Save.Money, price) << static_cast<int>(c.id);
        }
        EXPECT_EQ(*c.value, c.last);
        EXPECT_FALSE(Buy(c.id).interactable) << "at the limit";
    }
}

TEST_F(LaptopTest, FurnitureSetsFollowTheLevelsAndLevelZeroShowsNone) {
    hub().Save.FLiving = 2;
    hub().Save.FKitchen = 0;
    hub().Save.FBathroom = 3;
    hub().Save.FBedroom = 1;
    laptop->UpdateFurniture();
    Open();
    // Three sets per room, in the order living, kitchen, bathroom, bedroom: index = room * 3 +
    // level - 1. Living 2 gives 1, bathroom 3 gives 6 + 2 = 8, bedroom 1 gives 9, and kitchen 0
    // shows nothing in 3 to 5.
    const bool shown[12] = {false, true, false, false, false, false, false, false, true, true, false, false};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(laptop->Room[i]->ActiveSelf(), shown[i]) << "set " << i;
    hub().Save.Money = 500;
    laptop->TranslateText();
    Buy(LaptopButtonId::Bedroom).Click();
    // Buying level 2 swaps set 9 for set 10 at once, without a separate UpdateFurniture call.
    EXPECT_FALSE(laptop->Room[9]->ActiveSelf());
    EXPECT_TRUE(laptop->Room[10]->ActiveSelf());
}

TEST_F(LaptopTest, NewestMailOnTopAndTheRentMailHidesTheAcceptButton) {
    // The first argument is the code Row looks up later; the rent mail is spawned first, so the
    // job mail is the newer one.
    hub()._SpawnEmail(2, 1, 0);
    hub()._SpawnEmail(3, 2, 1);
    Open();
    EmailText* rent = Row(2);
    EmailText* job = Row(3);
    ASSERT_TRUE(rent && job);
    EXPECT_GT(job->Obj().Get<RectTransform>()->anchoredPosition.y, rent->Obj().Get<RectTransform>()->anchoredPosition.y)
        << "the newest row is on top";
    EXPECT_FALSE(laptop->AcceptButton->ActiveSelf());
    job->OnClick();
    EXPECT_TRUE(laptop->AcceptButton->ActiveSelf());
    rent->OnClick();
    EXPECT_FALSE(laptop->AcceptButton->ActiveSelf());
    // Opening the rent mail hides the button but does not replace the selected job.
    EXPECT_EQ(laptop->CurrentEmail, job) << "the job row is kept";
    // Accepting works once, and the button goes dead at the first press.
    job->OnClick();
    Button* accept = laptop->AcceptButton->Get<Button>();
    accept->Click();
    EXPECT_EQ(laptop->CurrentJob, 3);
    EXPECT_FALSE(accept->interactable);
    // Clearing the field makes a second write visible; otherwise it would still read 3 whether or
    // not the click did anything.
    laptop->CurrentJob = 0;  // a second press must not take the job again
    accept->Click();
    EXPECT_EQ(laptop->CurrentJob, 0);
}

// Below level 3 the coin decides the breakfast, 0 or 1; at level 3 the result is 2 for either
// coin.
TEST_F(LaptopTest, AKitchenAtLevelThreeAlwaysServesTheGoodBreakfast) {
    for (int coin : {0, 1}) {
        EXPECT_EQ(HomeChapter::FoodFor(3, coin), 2);
        for (int level : {0, 1, 2}) EXPECT_EQ(HomeChapter::FoodFor(level, coin), coin) << level;
    }
}

TEST_F(LaptopTest, OnlyTheFirstToiletFlushes) {
    StepSeconds(8);  // awake
    _S3* chapter = scene().FindComponent<_S3>();
    ASSERT_NE(chapter, nullptr);
    LogCapture log;
    // The first toilet gets 7 seconds to finish before the other two are used together, so both a
    // later use and a simultaneous one are covered.
    chapter->Refs.Toilet[0]->Interacted = true;
    StepSeconds(7);
    chapter->Refs.Toilet[1]->Interacted = true;
    chapter->Refs.Toilet[2]->Interacted = true;
    StepSeconds(7);
    size_t flushes = 0;
    // The comparison adds 1 for a matching line and 0 otherwise, which gives the number of flush
    // messages.
    for (const LogLine& line : log.Lines()) flushes += line.text.find("the toilet") != std::string::npos;
    EXPECT_EQ(flushes, 1u);
    EXPECT_TRUE(chapter->Flushed);
}

TEST_F(LaptopTest, AMissingChapterReferenceIsLoggedAtStart) {
    // Registers chapter 3 under another name with one reference cleared after the build, so the
    // normal scene is unaffected and the bath is the only difference.
    SceneRegistry::Get().RegisterNamed("chapter-3-no-bath", [](Scene& s) {
        BuildChapter3(s);
        s.FindComponent<_S3>(true)->Refs.Bath = nullptr;
    });
    // The capture has to exist before Load, since the message may come during loading or in the
    // first frame.
    LogCapture log;
    ASSERT_TRUE(engine_.scenes.Load("chapter-3-no-bath"));
    Step();
    EXPECT_TRUE(log.Contains("the chapter's bath is not set"));
}

}  // namespace
}  // namespace ll::test

namespace ll::test {
namespace {

class FirstDayTest : public GameTest {};

// The same key press is tried twice with only the pickup in between, so the pickup alone explains
// the different result.
TEST_F(FirstDayTest, TheFlashlightSwitchesOnlyOnceItIsTaken) {
    Prefs().SetInt("Initial", 1);
    Load(1);
    StepSeconds(8);  // out of bed
    ASSERT_TRUE(pause().Pauseable);
    Press(Action::F);
    StepSeconds(0.5);
    EXPECT_FALSE(pause().FlashIsOn) << "not before the flashlight is taken";
    _S1* chapter = scene().FindComponent<_S1>();
    ASSERT_NE(chapter, nullptr);
    chapter->Refs.Flashlight->Interacted = true;
    // Gives the chapter a frame to notice the pickup before the key arrives.
    Step();
    Press(Action::F);
    StepSeconds(0.5);
    EXPECT_TRUE(pause().FlashIsOn);
}

TEST_F(FirstDayTest, NoFlashlightInTheNeighboursFlat) {
    Prefs().SetInt("Initial", 1);
    Load(2);
    StepSeconds(6);
    Press(Action::F);
    StepSeconds(0.5);
    EXPECT_FALSE(pause().FlashIsOn);
}

}  // namespace
}  // namespace ll::test
