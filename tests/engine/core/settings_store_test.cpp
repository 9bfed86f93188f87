#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

namespace ll {
namespace {
namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() {
        dir = fs::temp_directory_path() / ("ll-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
    }
    ~SettingsStoreTest() override { fs::remove_all(dir); }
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
    SettingsStore again(file);
    again.Load();
    EXPECT_EQ(again.GetInt("Language", 0), 3);
    EXPECT_EQ(again.GetInt("FOV", 0), -7);
    EXPECT_EQ(again.GetString("DATA"), "{\n  \"Money\": 50\n}");
    EXPECT_EQ(again.GetInt("Missing", 42), 42);
    EXPECT_EQ(again.GetInt("DATA", 9), 9);  // a text key read as a number gives the default
    again.DeleteKey("FOV");
    SettingsStore third(file);
    third.Load();
    EXPECT_FALSE(third.HasKey("FOV"));
}

TEST_F(SettingsStoreTest, ACorruptFileIsSetAsideAndDefaultsLoad) {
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
    s.beforeReplace = [] { throw std::runtime_error("power cut"); };
    EXPECT_THROW(s.SetInt("Language", 5), std::runtime_error);
    EXPECT_EQ(Read(file), before);
    SettingsStore reread(file);
    reread.Load();
    EXPECT_EQ(reread.GetInt("Language", 0), 2);
}

TEST_F(SettingsStoreTest, WrongKindsOfValuesAreIgnoredNotFatal) {
    {
        std::ofstream out(file);
        out << R"({"A": 1, "B": 1.5, "C": [1], "D": "x", "E": 99999999999})";
    }
    LogCapture log;
    SettingsStore s(file);
    s.Load();
    EXPECT_EQ(s.GetInt("A"), 1);
    EXPECT_FALSE(s.HasKey("B"));
    EXPECT_FALSE(s.HasKey("C"));
    EXPECT_EQ(s.GetString("D"), "x");
    EXPECT_FALSE(s.HasKey("E"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

}  // namespace
}  // namespace ll
