/*
 * Tests the settings file through its whole life: loading, writing, corruption, interrupted
 * writes, odd values, bad bytes and unreadable files. A store is built on a path, Load must come
 * before use, and a change is written to disk by the call that makes it. Tests therefore open a
 * second store on the same path, or read the raw file, to see what really arrived. Each test works
 * in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "engine/core/utf8.h"

namespace ll {
namespace {
namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() {
        // Process id and test name keep parallel runs apart. Leftovers of an earlier run under the
        // same name are removed first, since some tests look at everything in the folder.
        dir = fs::temp_directory_path() / ("ll-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
    }
    ~SettingsStoreTest() override { fs::remove_all(dir); }
    // Returns the whole file as bytes; a file that cannot be opened gives an empty string.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir, file;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    {
        SettingsStore s(file);
        s.Load();
        s.SetInt("Language", 3);
        s.SetString("DATA", "{\n  \"Money\": 50\n}");
        s.SetInt("FOV", -7);
    }
    // The first store is gone by now, so these values can only come from the file.
    SettingsStore again(file);
    again.Load();
    EXPECT_EQ(again.GetInt("Language", 0), 3);
    EXPECT_EQ(again.GetInt("FOV", 0), -7);
    EXPECT_EQ(again.GetString("DATA"), "{\n  \"Money\": 50\n}");
    EXPECT_EQ(again.GetInt("Missing", 42), 42);
    EXPECT_EQ(again.GetInt("DATA", 9), 9);  // a text key read as a number gives the default
    again.DeleteKey("FOV");
    // The store that deleted the key is still alive, so the deletion must already be on disk
    // without help from a destructor.
    SettingsStore third(file);
    third.Load();
    EXPECT_FALSE(third.HasKey("FOV"));
}

TEST_F(SettingsStoreTest, ACorruptFileIsSetAsideAndDefaultsLoad) {
    // In turn: an object cut short, valid JSON whose top level is not an object, bytes that are
    // not JSON, and an empty file. None may be loaded in part, so Language reads 0 even where 3
    // was legible.
    for (const char* bad : {"{\"Language\": 3", "[1,2,3]", "\xff\xfe garbage", ""}) {
        {
            std::ofstream out(file, std::ios::trunc);
            out << bad;
        }
        LogCapture log;
        SettingsStore s(file);
        s.Load();
        EXPECT_EQ(s.GetInt("Language", 0), 0) << bad;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << bad;
        EXPECT_FALSE(fs::exists(file)) << bad;
        size_t asides = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("settings.json.corrupt-")) ++asides;
        // Copies from earlier rounds stay in the folder, so the count is a lower bound.
        EXPECT_GE(asides, 1u);
        // Writing again makes a fresh file and leaves the set-aside copy alone.
        s.SetInt("Language", 1);
        EXPECT_TRUE(fs::exists(file));
    }
}

TEST_F(SettingsStoreTest, AWriteInterruptedBeforeTheReplaceLeavesTheOldFile) {
    SettingsStore s(file);
    s.Load();
    s.SetInt("Language", 2);
    const std::string before = Read(file);
    // The hook runs inside SetInt, before the new content takes the old file's place; throwing
    // there stands in for a crash at that moment.
    s.beforeReplace = [] { throw std::runtime_error("power cut"); };
    EXPECT_THROW(s.SetInt("Language", 5), std::runtime_error);
    EXPECT_EQ(Read(file), before);
    // A fresh store shows that the old file is not just unchanged but still loads, with 2 and not
    // 5.
    SettingsStore reread(file);
    reread.Load();
    EXPECT_EQ(reread.GetInt("Language", 0), 2);
}

// What the store cannot read stays in the file through later writes; what is plainly meant is read.
TEST_F(SettingsStoreTest, OtherKindsOfValuesAreKeptAndPlainOnesRead) {
    {
        std::ofstream out(file);
        out << R"({"A": 1, "B": 1.5, "C": [1], "D": "x", "E": 99999999999, "F": true, "FOV": 72.0,
                   "Money": 18446744073709551516, "Huge": 123456789012345678901234, "DATA": {"Money": 5, "Progress": 3}})";
    }
    LogCapture log;
    SettingsStore s(file);
    s.Load();
    EXPECT_EQ(s.GetInt("A"), 1);
    EXPECT_EQ(s.GetInt("B"), 2) << "a decimal reads as the nearest integer";
    EXPECT_EQ(s.GetInt("FOV"), 72);
    EXPECT_EQ(s.GetString("D"), "x");
    struct Unread {
        const char* key;
        const char* written;
    } unread[] = {{"C", "[1]"}, {"E", "99999999999"}, {"F", "true"}, {"Money", "18446744073709551516"}, {"Huge", "1.2345678901234569e+23"}};
    for (const Unread& u : unread) {
        SCOPED_TRACE(u.key);
        EXPECT_TRUE(s.HasKey(u.key));
        EXPECT_EQ(s.GetInt(u.key, -3), -3) << "out of range or another kind: the default, never a wrapped value";
        EXPECT_TRUE(log.Contains(std::string("Stored setting ") + u.key));
    }
    // Parsing without exceptions turns bad text into a discarded value, which fails the comparison
    // below instead of ending the test. Comparing parsed values also ignores spacing.
    const auto data = nlohmann::json::parse(s.GetString("DATA"), nullptr, false);
    EXPECT_EQ(data, nlohmann::json::parse(R"({"Money": 5, "Progress": 3})")) << "an object reads as its text";

    // Another setting changes: nothing that was there is dropped.
    s.SetInt("Language", 2);
    const auto written = nlohmann::json::parse(Read(file));
    // Setting Language rewrote the file, so this shows that values the getters refused were
    // carried through.
    for (const Unread& u : unread) EXPECT_EQ(written[u.key].dump(), u.written) << u.key;
    EXPECT_EQ(written["FOV"], 72);
    EXPECT_EQ(written["Language"], 2);
    // A value the game sets replaces the one it could not read.
    s.SetInt("F", 0);
    EXPECT_EQ(nlohmann::json::parse(Read(file))["F"], 0);
}

// Texts that leave the game are UTF-8 whatever came in: a value typed with bad bytes, or a file
// holding some, never stops the game and never loses the other settings.
TEST_F(SettingsStoreTest, BytesThatAreNotUtf8AreReplacedNotFatal) {
    {
        SettingsStore s(file);
        s.Load();
        s.SetInt("Language", 3);
        // The halves join into C3 A9, a valid two-byte character, which must survive. FE and the
        // pair C0 AF can never occur in UTF-8, and the key has a bad byte as well.
        s.SetString("Name\xff", std::string("caf\xc3") + "\xa9 \xfe\xc0\xaf end");
        const std::string text = Read(file);
        EXPECT_TRUE(IsValidUtf8(text));
        EXPECT_TRUE(IsValidUtf8(s.GetString("Name\xff")));
        EXPECT_NE(text.find("caf\xc3\xa9"), std::string::npos) << "valid characters stay";
    }
    {
        std::ofstream out(file, std::ios::trunc);
        // The bad bytes sit inside a quoted text, so the structure around them is intact and the
        // file is repaired, not set aside as corrupt.
        out << "{\"Language\": 4, \"Title\": \"bad \xff\xfe bytes\"}";
    }
    LogCapture log;
    SettingsStore s(file);
    s.Load();
    EXPECT_EQ(s.GetInt("Language"), 4);
    // EF BF BD is the replacement character U+FFFD; two bad bytes give two of them.
    EXPECT_EQ(s.GetString("Title"), "bad \xEF\xBF\xBD\xEF\xBF\xBD bytes");
    EXPECT_TRUE(log.Contains("not UTF-8"));
    s.SetInt("Language", 1);
    EXPECT_TRUE(IsValidUtf8(Read(file)));
}

// A file that is there but cannot be read is not corrupt: it stays where it is, untouched, and
// the game runs on defaults without writing over it, saying so once.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsLeftAlone) {
    // make puts the obstacle in place and undo clears it, so the next case starts from an empty
    // folder.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    } cases[] = {
        {"a folder in its place", [&] { fs::create_directories(file / "inside"); }, [&] { fs::remove_all(file); }},
        {"no permission to read",
         [&] {
             { std::ofstream(file) << R"({"Language": 3})"; }
             // The stream above is a temporary and is closed by now, so the content is on disk
             // before the rights are taken away.
             fs::permissions(file, fs::perms::none);
         },
         [&] { fs::remove(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        if (std::string(c.what) == "no permission to read" && ::access(file.c_str(), R_OK) == 0) {
            c.undo();  // the superuser reads anything: nothing to test here
            continue;
        }
        LogCapture log;
        SettingsStore s(file);
        s.Load();
        EXPECT_FALSE(s.Writable());
        EXPECT_EQ(s.GetInt("Language", 7), 7);
        // Both sets come on a store that may not write; they must add no warning to the one from
        // Load.
        s.SetInt("Language", 1);
        s.SetString("DATA", "{}");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("cannot be read"));
        EXPECT_TRUE(fs::exists(file));
        // The listing does not descend into folders, so in the first case too the single entry
        // expected is the path itself.
        for (auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path(), file) << "nothing set aside or written";
        c.undo();
    }
}

TEST_F(SettingsStoreTest, ATemporaryFileLeftByACrashIsRemovedAtStart) {
    { std::ofstream(file) << R"({"Language": 3})"; }
    fs::path temp = file;
    // += appends to the name without a separator, giving settings.json.tmp beside the real file.
    temp += ".tmp";
    { std::ofstream(temp) << R"({"Language": 5, "half)"; }
    SettingsStore s(file);
    s.Load();
    EXPECT_FALSE(fs::exists(temp));
    // The leftover holds a cut-off text with 5, so reading 3 shows that it was discarded and not
    // taken as the newer version.
    EXPECT_EQ(s.GetInt("Language"), 3);
}

}  // namespace
}  // namespace ll
