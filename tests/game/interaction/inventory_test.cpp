// The hub's inventory rows, key buttons and notification lines.
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/interaction/key.h"
#include "game/interaction/ui.h"
#include "tests/game/interaction/interaction_fixture.h"

namespace ll {
namespace {

using test::InteractionTest;

// Calls the hub directly, with no prop involved, and checks the objects it puts under its parents
// for keys, items, notes and notifications. SpawnInventory builds the lists from the codes in the
// save, _SpawnInventory adds a single code, and Notify adds a line. Each object carries its code,
// in UI or Key, which tells the rows apart. A frame is run after these calls before anything is
// counted.
TEST_F(InteractionTest, RebuildingTheInventoryMakesRowsByKindAndSkipsUnknownCodes) {
    // Code 1 gives a key button and an item row, 3 an item row, 4 a note row, and 99 nothing at
    // all.
    hub().Save.Inventory = {1, 4, 3, 99};
    hub().SpawnInventory();
    Step();
    ASSERT_EQ(hub().ParentKey->ChildCount(), 1u);
    EXPECT_EQ(hub().ParentKey->Child(0)->Get<Key>()->KeyCode, 1);
    ASSERT_EQ(hub().ParentItem->ChildCount(), 2u);
    EXPECT_EQ(hub().ParentItem->Child(0)->Get<UI>()->TextCode, 1);
    EXPECT_EQ(hub().ParentItem->Child(1)->Get<UI>()->TextCode, 3);
    EXPECT_EQ(hub().ParentItem->Child(1)->Name(), Zudevede::ReName(3));
    ASSERT_EQ(hub().ParentNote->ChildCount(), 1u);
    EXPECT_EQ(hub().ParentNote->Child(0)->Get<UI>()->TextCode, 4);
}

TEST_F(InteractionTest, RebuildingAfterItemsAreTakenAwayLeavesOneRowEach) {
    // A job's end takes its key and note back and rebuilds the rows: what is left shows once.
    hub().Save.Inventory = {1, 4, 3, 10};
    hub().SpawnInventory();
    Step();
    // If the second build kept the old rows, codes 1 and 3 would each appear twice under
    // ParentItem. Dropping 4 must also empty the note list.
    hub().Save.Inventory = {1, 3};
    hub().SpawnInventory();
    Step();
    ASSERT_EQ(hub().ParentKey->ChildCount(), 1u);
    ASSERT_EQ(hub().ParentItem->ChildCount(), 2u);
    EXPECT_EQ(hub().ParentItem->Child(0)->Get<UI>()->TextCode, 1);
    EXPECT_EQ(hub().ParentItem->Child(1)->Get<UI>()->TextCode, 3);
    EXPECT_EQ(hub().ParentNote->ChildCount(), 0u);
    // The rows are laid out from the top again, not below the ones taken away.
    EXPECT_EQ(hub().ParentItem->Child(0)->Get<RectTransform>()->anchoredPosition.y, 0);
}

TEST_F(InteractionTest, PointingAtAKeyDescribesItInTheKeysPanel) {
    // Makes the button without an entry in the save. The pointer handlers are then called by hand,
    // so no cursor position is involved.
    hub()._SpawnInventory(25, "Key");
    Step();
    Key& key = *hub().ParentKey->Child(0)->Get<Key>();
    key.OnPointerEnter();
    EXPECT_EQ(hub().T_Keys->text, hub().ItemText(25));
    EXPECT_TRUE(hub().UIKeysBG->Enabled());
    key.OnPointerExit();
    EXPECT_EQ(hub().T_Keys->text, "");
    EXPECT_FALSE(hub().UIKeysBG->Enabled());
}

TEST_F(InteractionTest, NotificationsStackNewestOnTopAndLeaveAfterFiveGameSeconds) {
    hub().Notify(6, "Def");
    Step();
    hub().Notify(5, "Red");
    Step();
    ASSERT_EQ(hub().ParentNotify->ChildCount(), 2u);
    Object* top = hub().ParentNotify->Child(0);
    EXPECT_EQ(top->Get<UI>()->TextCode, 5);
    EXPECT_EQ(top->Get<UI>()->Text[0]->text, hub().Notif(5));
    EXPECT_EQ(top->Get<Image>()->color, Color::FromBytes(142, 11, 11, 240));
    EXPECT_NE(hub().ParentNotify->Child(1)->Get<Image>()->color, Color::FromBytes(142, 11, 11, 240));

    // Frozen time holds them.
    Time().SetTimeScale(0);
    // Six seconds is more than a notification's life, so both would be gone if frozen time
    // counted.
    StepSeconds(6);
    EXPECT_EQ(hub().ParentNotify->ChildCount(), 2u);
    Time().SetTimeScale(1);
    // Only now does their time run on: 5.2 seconds takes both past five.
    StepSeconds(5.2);
    EXPECT_EQ(hub().ParentNotify->ChildCount(), 0u);
}

TEST_F(InteractionTest, ATwoLineNotificationGrowsAndTheNextOneMovesBelowIt) {
    hub().Notify(6, "Def");
    Step();
    hub().Notify(5, "Red");
    Step();
    ASSERT_EQ(hub().ParentNotify->ChildCount(), 2u);
    Object& top = *hub().ParentNotify->Child(0);
    Object& below = *hub().ParentNotify->Child(1);
    // Measured before the text is replaced, as the height of a row with one line.
    const float oneLine = top.Get<RectTransform>()->CanvasRect().height;
    top.Get<UI>()->Text[0]->text = "这是一条很长的通知，长到一行放不下，必须折成两行才能读完。";
    Step(2);
    const UIRect a = top.Get<RectTransform>()->CanvasRect();
    const UIRect b = below.Get<RectTransform>()->CanvasRect();
    EXPECT_GT(a.height, oneLine * 1.4f) << "the row holds both lines";
    // Canvas y grows upwards, so y is a row's bottom edge and y + height its top. With the upper
    // row's bottom at 100, the lower row's top may be at most 100.
    EXPECT_LE(b.y + b.height, a.y) << "the next row starts below it";
    const UIRect text = top.Get<UI>()->Text[0]->Obj().Get<RectTransform>()->CanvasRect();
    EXPECT_GE(text.y, a.y - 0.5f);
    EXPECT_LE(text.y + text.height, a.y + a.height + 0.5f);
}

TEST_F(InteractionTest, ALanguageChangeRestartsEveryNotificationsTimer) {
    hub().Notify(6, "Def");
    Step();
    StepSeconds(3);
    // Without the restart the line would leave two seconds into the next wait. With it the count
    // begins again here, and 3 + 2.2 seconds ends it.
    hub().RefreshInventoryTexts();
    StepSeconds(3);  // six seconds since it came, three since the refresh
    EXPECT_EQ(hub().ParentNotify->ChildCount(), 1u);
    StepSeconds(2.2);
    EXPECT_EQ(hub().ParentNotify->ChildCount(), 0u);
}

}  // namespace
}  // namespace ll
