#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "game/core/save_data.h"

namespace ll {
namespace {

TEST(SaveData, NewGameRoundTripsWithMembersInOrder) {
    const SaveData d = SaveData::NewGame();
    const std::string text = d.ToJson();
    const char* order[] = {"DollTaken", "Money", "Progress", "TimeSpent", "TrashMax", "TrashUp", "MopMax", "MopUp",
                           "FLiving", "FKitchen", "FBathroom", "FBedroom", "FLivingUp", "FKitchenUp", "FBathroomUp",
                           "FBedroomUp", "Inventory"};
    size_t at = 0;
    for (const char* m : order) {
        const size_t found = text.find(std::string("\"") + m + "\"");
        ASSERT_NE(found, std::string::npos) << m;
        EXPECT_GT(found, at) << m;
        at = found;
    }
    EXPECT_NE(text.find('\n'), std::string::npos);  // indented
    EXPECT_EQ(SaveData::FromJson(text), d);
    EXPECT_EQ(d.Money, 100);
    EXPECT_EQ(d.Progress, 1);
    EXPECT_EQ(d.TrashMax, 6);
    EXPECT_EQ(d.Inventory, std::vector<int>{6});
}

// A record written today must read the same as one written by every earlier build: the text is
// pinned, member by member, and reads back to the record it came from.
TEST(SaveData, TheWrittenTextIsTheStoredFormat) {
    SaveData d = SaveData::NewGame();
    d.DollTaken = true;
    d.Money = -20;
    d.Progress = 7;
    d.TimeSpent = 3600.7;  // summed in double on the hub, stored as a float
    d.TrashMax = 9;
    d.TrashUp = 95;
    d.MopMax = 6;
    d.MopUp = 105;
    d.FLiving = 2;
    d.FKitchen = 3;
    d.FBathroom = 2;
    d.FBedroom = 3;
    d.FLivingUp = 120;
    d.FKitchenUp = 130;
    d.FBathroomUp = 140;
    d.FBedroomUp = 150;
    d.Inventory = {6, 2, 10, 16};
    const std::string text = d.ToJson();
    EXPECT_EQ(text, R"({
    "DollTaken": true,
    "Money": -20,
    "Progress": 7,
    "TimeSpent": 3600.699951171875,
    "TrashMax": 9,
    "TrashUp": 95,
    "MopMax": 6,
    "MopUp": 105,
    "FLiving": 2,
    "FKitchen": 3,
    "FBathroom": 2,
    "FBedroom": 3,
    "FLivingUp": 120,
    "FKitchenUp": 130,
    "FBathroomUp": 140,
    "FBedroomUp": 150,
    "Inventory": [
        6,
        2,
        10,
        16
    ]
})");
    auto back = SaveData::FromJson(text);
    ASSERT_TRUE(back);
    d.TimeSpent = 3600.7f;
    EXPECT_EQ(*back, d);
}

// Every saved member, a new one too, is written under its name and read back: each is moved off
// its new-game value on its own and must survive the trip.
TEST(SaveData, EveryMemberRoundTrips) {
    struct Changer {
        void operator()(const char*, bool& v) const { v = !v; }
        void operator()(const char*, int& v) const { v += 3; }  // keeps Progress in the chapters' range
        void operator()(const char*, double& v) const { v += 1234.5; }
        void operator()(const char*, std::vector<int>& v) const { v.insert(v.end(), {2, 10, 16}); }
    };
    const SaveData newGame = SaveData::NewGame();
    const std::string newGameText = newGame.ToJson();
    ForEachSaved(newGame, [&](const char* name, const auto&) {
        SCOPED_TRACE(name);
        EXPECT_NE(newGameText.find(std::string("\"") + name + "\""), std::string::npos);
        // Change this one member only.
        SaveData d = newGame;
        ForEachSaved(d, [&](const char* other, auto& v) {
            if (std::string_view(other) == name) Changer{}(other, v);
        });
        ASSERT_NE(d, newGame);
        LogCapture log;
        auto back = SaveData::FromJson(d.ToJson());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, d);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    });
    // The hub's values with no save are a record of their own, never the new game's.
    EXPECT_EQ(SaveData::NoSave().Money, 50);
    EXPECT_EQ(SaveData::NoSave().Progress, 0);
    EXPECT_EQ(SaveData::NoSave().TrashMax, 4);
    EXPECT_TRUE(SaveData::NoSave().Inventory.empty());
}

TEST(SaveData, AnotherMemberOrderLoadsTheSame) {
    auto d = SaveData::FromJson(R"({"Inventory":[6,4,9],"Progress":7,"Money":-20,"DollTaken":true,"TimeSpent":12.5,
        "FBedroomUp":1,"FBathroomUp":2,"FKitchenUp":3,"FLivingUp":4,"FBedroom":5,"FBathroom":6,"FKitchen":7,
        "FLiving":8,"MopUp":9,"MopMax":10,"TrashUp":11,"TrashMax":12})");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->DollTaken);
    EXPECT_EQ(d->Money, -20);
    EXPECT_EQ(d->Progress, 7);
    EXPECT_FLOAT_EQ(d->TimeSpent, 12.5f);
    EXPECT_EQ(d->TrashMax, 12);
    EXPECT_EQ(d->FBedroomUp, 1);
    EXPECT_EQ(d->Inventory, (std::vector<int>{6, 4, 9}));
}

TEST(SaveData, MissingOrWrongMembersTakeNewGameValues) {
    LogCapture log;
    auto d = SaveData::FromJson(R"({"Money": "lots", "Progress": 4, "Inventory": [1, "x"], "TrashMax": 1e12})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Progress, 4);
    EXPECT_EQ(d->Money, 100);
    EXPECT_EQ(d->TrashMax, 6);
    EXPECT_EQ(d->Inventory, std::vector<int>{6});
    EXPECT_GE(log.Count(LogLevel::Warning), 4u);
}

TEST(SaveData, ProgressNoChapterHasTakesTheNearestOneAndKeepsTheRest) {
    struct Case {
        const char* progress;
        int expected;
        bool warned;
    } cases[] = {{"999", kLastProgress, true}, {"15", kLastProgress, true}, {"14", 14, false},
                 {"2", 2, false},          {"1", 1, false},              {"0", 1, true},
                 {"-7", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        LogCapture log;
        auto d = SaveData::FromJson(std::string(R"({"Money": 321, "Progress": )") + c.progress +
                                    R"(, "Inventory": [6, 2]})");
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Progress, c.expected);
        EXPECT_EQ(d->Money, 321);
        EXPECT_EQ(d->Inventory, (std::vector<int>{6, 2}));
        EXPECT_EQ(log.Contains("Progress"), c.warned);
    }
}

// Numbers past what a member can hold are logged and take the new-game value (never wrapped);
// play time past any sane length is held to the limit.
TEST(SaveData, OutOfRangeNumbersAreLoggedNeverWrapped) {
    struct Case {
        const char* member;
        const char* written;
        int money;
        float timeSpent;
    } cases[] = {
        {"Money", "18446744073709551516", 100, 0},  // would wrap to -100
        {"Money", "100000000000000000000", 100, 0},  // past 64 bits
        {"Money", "-2147483649", 100, 0},
        {"Money", "45.0", 45, 0},  // a whole number written as a decimal
        {"Money", "45.5", 100, 0},
        {"TimeSpent", "1e39", 100, kMaxTimeSpent},  // past float range
        {"TimeSpent", "-30", 100, 0},
        {"TimeSpent", "3600.5", 100, 3600.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.written);
        LogCapture log;
        auto d = SaveData::FromJson(std::string(R"({"Progress": 3, ")") + c.member + "\": " + c.written + "}");
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Money, c.money);
        EXPECT_FLOAT_EQ(d->TimeSpent, c.timeSpent);
        EXPECT_TRUE(std::isfinite(d->TimeSpent));
        EXPECT_EQ(d->Progress, 3);
        const bool plain = std::string(c.written) == "45.0" || std::string(c.written) == "3600.5";
        EXPECT_EQ(log.Contains(c.member), !plain);
    }
}

TEST(SaveData, AHugeInventoryIsCutToASaneLength) {
    std::string text = R"({"Progress": 2, "Inventory": [6)";
    for (int i = 0; i < 65536; ++i) text += ",1";
    text += "]}";
    LogCapture log;
    auto d = SaveData::FromJson(text);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->Inventory.size(), kMaxInventory);
    EXPECT_EQ(d->Inventory[0], 6);
    EXPECT_TRUE(log.Contains("Inventory"));
}

TEST(SaveStore, NoSaveIsANewGameWithAWarning) {
    SettingsStore store;
    LogCapture log;
    EXPECT_FALSE(ReadSave(store));
    EXPECT_TRUE(log.Contains("Save file not found!"));
}

TEST(SaveStore, UnreadableTextIsKeptAsideNeverLost) {
    for (const char* bad : {"{\"Money\": 5", "[]", "null", "garbage"}) {
        SettingsStore store;
        store.SetString(kSaveKey, bad);
        LogCapture log;
        EXPECT_FALSE(ReadSave(store)) << bad;
        EXPECT_EQ(store.GetString("DATA.unreadable"), bad);
        EXPECT_FALSE(store.HasKey(kSaveKey));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        // A second bad save does not overwrite the first one kept aside.
        store.SetString(kSaveKey, "also bad");
        EXPECT_FALSE(ReadSave(store));
        EXPECT_EQ(store.GetString("DATA.unreadable"), bad);
        EXPECT_EQ(store.GetString("DATA.unreadable-2"), "also bad");
    }
}

TEST(SaveStore, WrittenSaveReadsBack) {
    SettingsStore store;
    SaveData d = SaveData::NewGame();
    d.Money = 321;
    d.Inventory = {6, 2, 10};
    WriteSave(store, d);
    EXPECT_EQ(ReadSave(store), d);
}

}  // namespace
}  // namespace ll
