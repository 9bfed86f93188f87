// The hub's text tables at their edges: the codes just outside each table, the languages a table
// lacks, the computed rows at their limits and the targets the lines are written to.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/text.h"
#include "game/core/zudevede.h"
#include "game/settings/settings_keys.h"
#include "game/text/languages.h"

namespace ll {
namespace {

// The hub stands alone here, with no scene and no menu refresh. The language index is therefore
// set by hand, and a test that reads a label must first point the hub's field at a Text of its
// own.
class TextTables : public ::testing::Test {
protected:
    TextTables() { hub.LanguageFix = kSimplifiedChinese; }
    Zudevede hub;
};

TEST_F(TextTables, CodesJustOutsideEachTableGiveItsFallback) {
    const std::string redError = "<color=red>错误</color>";
    struct Case {
        const char* table;
        // One signature lets all tables share the loop. The static lookups are stored directly,
        // while those that are members of the hub go through a lambda.
        std::function<std::string(int)> lookup;
        int firstCode, lastCode;
        std::string first, last, fallback;
    };
    const Case cases[] = {
        {"Dialogue", Zudevede::DialogueText, 0, 66, "门锁着。", " 摇杆 行走\n确定 查看\n蹲 蹲下", redError},
        {"Notif", [&](int c) { return hub.Notif(c); }, 1, 7, "<sprite name=Warning> 警告：检测到附近有敌人！",
         "<sprite name=Warning> 需要空手！", "<sprite name=Warning> 错误"},
        {"LaptopText", [&](int c) { return hub.LaptopText(c); }, 0, 22, "选择用户",
         "家具升级不会影响游戏玩法，只是让你的公寓看起来更舒适和温馨。", "错误"},
        {"Email", [&](int c) { return hub.Email(c); }, 1, 7, "05/02/2016\n房租到期通知\n\n租客: 费利克斯·霍洛威", "11/02/2016\n\n我会杀了你", "错误"},
        {"NPCName", Zudevede::NPCName, 1, 8, "> 马克", "> 肖恩", "错误"},
        {"NPCDialogue", Zudevede::NPCDialogue, 1, 32, "嘿，我好久没见你离开房间了。一切还好吗？", "你就该待在地下室。", "错误"},
        {"NPCAnswer", Zudevede::NPCAnswer, 1, 32, "...是的", "不……等等！？", "错误"},
        {"ReName", Zudevede::ReName, 1, 29, "正确的钥匙", "储物间钥匙", "错误"},
        {"Note", Zudevede::NoteText, 4, 28, "清洁教程\n\n- 点击 切换 切换工具", "储物笔记\n\n", redError},
        {"Objective", [&](int c) { return hub.ObjectiveText(c); }, 0, 20, "[任务]\n> 垃圾 ", "> 躺床休息", "> 没有目标"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The first and last rows start as the table gives them (the e-mails and notes go on).
        EXPECT_EQ(c.lookup(c.firstCode).rfind(c.first, 0), 0u) << c.lookup(c.firstCode);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the row begins with the expected text.
        EXPECT_EQ(c.lookup(c.lastCode).rfind(c.last, 0), 0u) << c.lookup(c.lastCode);
        // The codes next to each end catch a bound that is off by one. Tables that start at 1 must
        // reject 0, and the notes, which start at 4, must reject 3.
        EXPECT_EQ(c.lookup(c.firstCode - 1), c.fallback);
        EXPECT_EQ(c.lookup(c.lastCode + 1), c.fallback);
        EXPECT_EQ(c.lookup(-1000), c.fallback);
    }
    // Rows inside the tables that hold something unusual.
    EXPECT_EQ(Zudevede::DialogueText(13), "");
    EXPECT_EQ(Zudevede::NoteText(5), redError);  // a code between the notes
    EXPECT_EQ(hub.ItemText(4), redError);        // a note code is no item
    EXPECT_EQ(hub.ObjectiveText(17), "> 调查声音");
    EXPECT_EQ(hub.ObjectiveText(99), "> 没有目标");
}

TEST_F(TextTables, TablesAnswerTheLanguagesTheyLack) {
    struct Case {
        int language;
        std::string notif1, notif0, email3, interact0;
    };
    // The tables cover different languages. Notifications know 9 and 10, each with its own error
    // word, and these e-mails only 9; elsewhere even a valid code gives the English error. The
    // verbs also know 0 and 11, and write nothing for 12 or -1.
    const Case cases[] = {
        {9, "<sprite name=Warning> 警告：检测到附近有敌人！", "<sprite name=Warning> 错误", "06/02/2016\n房租已支付", "拾取"},
        {10, "<sprite name=Warning> 警告：偵測到敵人接近！", "<sprite name=Warning> 錯誤", "Error", "撿起"},
        {0, "<sprite name=Warning> Error", "<sprite name=Warning> Error", "Error", "Pick Up"},
        {11, "<sprite name=Warning> Error", "<sprite name=Warning> Error", "Error", "التقاط"},
        {12, "<sprite name=Warning> Error", "<sprite name=Warning> Error", "Error", "(unchanged)"},
        {-1, "<sprite name=Warning> Error", "<sprite name=Warning> Error", "Error", "(unchanged)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        hub.LanguageFix = c.language;
        EXPECT_EQ(hub.Notif(1), c.notif1);
        EXPECT_EQ(hub.Notif(0), c.notif0);
        EXPECT_EQ(hub.Notif(8), c.notif0);
        EXPECT_EQ(hub.Email(3).rfind(c.email3, 0), 0u) << hub.Email(3);
        // Interact leaves the verb alone for an index it has no words for, so a marker is needed
        // to see that.
        hub.InteractText = "(unchanged)";
        hub.Interact(0);
        EXPECT_EQ(hub.InteractText, c.interact0);
    }
    // The Chinese-only tables have no language test.
    hub.LanguageFix = 0;
    EXPECT_EQ(hub.LaptopText(0), "选择用户");
    EXPECT_EQ(Zudevede::NPCName(1), "> 马克");
}

TEST_F(TextTables, LaptopRowsAtTheUpgradeLimits) {
    struct Case {
        int trash, mop, living;
        const char *row3, *row4, *row5, *row6, *row8, *row9;
    };
    // An upgrade adds 3 to the bag and 2 to the mop, and the sum is not capped: 14 shows 17 and 9
    // shows 11. At 15, 10 and level 3 the arrow disappears and the price gives way to the word for
    // full.
    const Case cases[] = {
        {12, 8, 2, "[ 垃圾袋 ] 最大容量 = 12 > 15", "[ 拖把 ] 最大脏污度 = 8 > 10", "$ 45", "$ 50", "[ 客厅 ] 等级 2 > 等级 3", "$ 300"},
        {14, 9, 2, "[ 垃圾袋 ] 最大容量 = 14 > 17", "[ 拖把 ] 最大脏污度 = 9 > 11", "$ 45", "$ 50", "[ 客厅 ] 等级 2 > 等级 3", "$ 300"},
        {15, 10, 3, "[ 垃圾袋 ] 最大容量 = 15", "[ 拖把 ] 最大脏污度 = 10", "已满", "已满", "[ 客厅 ] 等级 3", "已满"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trash);
        hub.Save.TrashMax = c.trash;
        hub.Save.MopMax = c.mop;
        hub.Save.FLiving = c.living;
        // This value is the price shown in row 9; the bag and mop prices in rows 5 and 6 stay the
        // same across the cases.
        hub.Save.FLivingUp = 300;
        EXPECT_EQ(hub.LaptopText(3), c.row3);
        EXPECT_EQ(hub.LaptopText(4), c.row4);
        EXPECT_EQ(hub.LaptopText(5), c.row5);
        EXPECT_EQ(hub.LaptopText(6), c.row6);
        EXPECT_EQ(hub.LaptopText(8), c.row8);
        EXPECT_EQ(hub.LaptopText(9), c.row9);
    }
    hub.Save.Money = -20;
    EXPECT_EQ(hub.LaptopText(7), "$ -20");
    // 3725 seconds are 3600 + 120 + 5, hence 01:02:05 with each part padded to two digits.
    hub.Save.TimeSpent = 3725;
    EXPECT_EQ(hub.LaptopText(21), "特别感谢你。\n感谢你游玩本游戏。\n\n游戏时间 ：01:02:05");
    hub.Save.Money = 1234;
    EXPECT_NE(hub.ItemText(6).find("<color=#2ECC71>$1234</color>"), std::string::npos);
}

TEST_F(TextTables, DialogueGoesToItsTargetAndAnUnknownTargetWritesError2) {
    Text dialogue, items, tutorial;
    hub.T_Dialogue = &dialogue;
    hub.T_DialogueItems = &items;
    hub.T_Tutorial = &tutorial;
    struct Case {
        const char* type;
        std::string dialogue, items, tutorial;
    };
    // The target letter is matched exactly, so a small "a" counts as unknown. An unknown target
    // marks the dialogue and tutorial labels but leaves the items label empty.
    const Case cases[] = {
        {"A", "开了。", "", ""},
        {"B", "", "开了。", ""},
        {"C", "", "", "开了。"},
        {"", "ERROR2", "", "ERROR2"},
        {"a", "ERROR2", "", "ERROR2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        dialogue.text = items.text = tutorial.text = "";
        hub.Dialogue(3, c.type);
        // The looked-up line is kept in _D whatever the target, even when the labels show ERROR2.
        EXPECT_EQ(hub._D, "开了。");
        EXPECT_EQ(dialogue.text, c.dialogue);
        EXPECT_EQ(items.text, c.items);
        EXPECT_EQ(tutorial.text, c.tutorial);
    }
}

TEST_F(TextTables, InteractOutsideTheVerbsClearsTheDescriptionsAndKeepsTheVerb) {
    Text desc, note, video, keys;
    hub.T_Desc = &desc;
    hub.T_Note = &note;
    hub.T_DescVideo = &video;
    hub.T_Keys = &keys;
    hub.Interact(12);
    EXPECT_EQ(hub.InteractText, "说话");
    hub.Interact(4);
    EXPECT_EQ(hub.InteractText, "关闭");
    hub.Interact(6);
    EXPECT_EQ(hub.InteractText, "关闭");  // "Close" and "Turn Off" share a word
    // 12 was the last valid verb, so 13 and -1 are the nearest codes outside. The verb expected
    // below is the one left by code 6.
    for (int code : {13, -1}) {
        desc.text = note.text = video.text = keys.text = "x";
        hub.Interact(code);
        EXPECT_EQ(hub.InteractText, "关闭");
        EXPECT_EQ(desc.text + note.text + video.text + keys.text, "");
    }
}

TEST_F(TextTables, ObjectiveZeroCountsTheJobAndReachesEveryObjectiveLabel) {
    Text a, b;
    // Two labels are registered to show that a refresh writes the same text to each of them.
    hub.ObjectivesText = {&a, &b};
    hub.CleanedTrash = 3;
    hub.TotalTrash = 12;
    hub.CleanedPuddle = 0;
    hub.TotalPuddle = 4;
    hub.CleanFixed = 1;
    hub.TotalFixed = 1;
    hub.RefreshObjective(0);
    EXPECT_EQ(hub.Objective, 0);
    EXPECT_EQ(a.text, "[任务]\n> 垃圾 3/12\n> 拖地 0/4\n> 修复物品 1/1");
    EXPECT_EQ(b.text, a.text);
    // An unknown objective is still stored as the current one; only its text falls back.
    hub.RefreshObjective(21);
    EXPECT_EQ(hub.Objective, 21);
    EXPECT_EQ(b.text, "> 没有目标");
}

TEST(Languages, SettingToTextIndexAndOutsideTheRange) {
    // Settings and text indices are ordered differently: setting 8 means index 9, and setting 10
    // means index 8. Passing one where the other is expected would pick the wrong language, and
    // settings outside 0 to 11 give index 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 3}, {2, 6}, {3, 5}, {4, 4}, {5, 2}, {6, 1}, {7, 7},
                                         {8, 9}, {9, 10}, {10, 8}, {11, 11}, {12, 0}, {-1, 0}, {1000, 0}};
    for (auto [setting, index] : cases) EXPECT_EQ(TextIndexForLanguage(setting), index) << setting;
}

TEST(Memory, GigabytesRoundTiesToEvenAndPrintShortest) {
    // Rounding is to hundredths with ties going to the even neighbour: 1005 MB is 100.5
    // hundredths, which becomes 100 and prints as 1. Trailing zeros are dropped, so 16000 prints
    // as 16.
    const std::pair<long long, const char*> cases[] = {
        {8192, "8.19"}, {2135, "2.14"}, {2125, "2.12"}, {16000, "16"}, {0, "0"}, {15871, "15.87"}, {1005, "1"},
    };
    for (auto [mb, text] : cases) EXPECT_EQ(Zudevede::FormatGigabytes(ThousandsOfMegabytes(mb)), text) << mb;
}

}  // namespace
}  // namespace ll
