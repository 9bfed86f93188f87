#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/game_loop.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/render/light.h"
#include "game/chapters/flicker.h"
#include "scenes/sandbox.h"
#include "scenes/scene_list.h"

namespace ll {
namespace {
namespace fs = std::filesystem;

class RunTest : public ::testing::Test {
protected:
    RunTest() {
        dir = fs::temp_directory_path() / ("ll-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::setenv("LOWLIGHT_DATA_DIR", dir.c_str(), 1);
    }
    ~RunTest() override { fs::remove_all(dir); }
    nlohmann::json ReadJson(const fs::path& p) {
        std::ifstream in(p);
        return nlohmann::json::parse(in);
    }
    fs::path dir;
};

TEST_F(RunTest, HeadlessSandboxRunsItsTimeAndReportsState) {
    RunOptions o;
    o.headless = true;
    o.scene = "sandbox";
    o.seconds = 2;
    o.dumpStateFile = (dir / "state.json").string();
    o.settings = {{"Language", "3"}, {"Name", "x=y"}};
    ASSERT_EQ(RunGame(o), 0);
    auto j = ReadJson(dir / "state.json");
    EXPECT_EQ(j["sceneName"], "sandbox");
    EXPECT_EQ(j["frames"], 120);
    EXPECT_NEAR(j["time"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(j["settings"]["Language"], 3);
    EXPECT_EQ(j["settings"]["Name"], "x=y");
    EXPECT_TRUE(j["log"].is_array());
    // Settings given on the command line are stored for the next run.
    EXPECT_TRUE(fs::exists(dir / "settings.json"));
}

TEST_F(RunTest, TheKitScenesLoadAndRunHeadlessWithoutErrors) {
    for (const char* scene : {"showroom", "prop-turntable"}) {
        SCOPED_TRACE(scene);
        LogCapture log;
        RunOptions o;
        o.headless = true;
        o.scene = scene;
        o.seconds = 4;  // past the first prop's turn on the turntable
        EXPECT_EQ(RunGame(o), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

TEST_F(RunTest, ABadScriptLineStopsTheRunBeforeItStarts) {
    std::ofstream(dir / "bad.txt") << "at 0.5 press MouseLeft\nat 1 hold W\n";
    RunOptions o;
    o.headless = true;
    o.scene = "sandbox";
    o.seconds = 1;
    o.scriptFile = (dir / "bad.txt").string();
    LogCapture log;
    EXPECT_EQ(RunGame(o), 1);
    EXPECT_TRUE(log.Contains("line 2"));
}

// Bytes that are not UTF-8, in a setting from the command line or in a name a script looks for,
// never stop the game, and the report, the log and the settings file stay valid UTF-8.
TEST_F(RunTest, BytesThatAreNotUtf8NeverStopTheGame) {
    std::ofstream(dir / "names.txt") << "at 0.2 look-at \"Cra\xfe\xff te\"\nat 0.4 walk-to Lamp\xc3\n";
    RunOptions o;
    o.headless = true;
    o.scene = "sandbox";
    o.seconds = 1;
    o.scriptFile = (dir / "names.txt").string();
    o.dumpStateFile = (dir / "state.json").string();
    o.settings = {{"Name", "bad \xff\xfe"}, {"Key\xc0", "1"}};
    Log::SetFile((dir / "lowlight.log").string());
    RunGame(o);
    Log::SetFile("");
    std::ifstream in(dir / "state.json");
    const std::string report(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(IsValidUtf8(report));
    const auto j = nlohmann::json::parse(report, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["settings"]["Name"], "bad \xEF\xBF\xBD\xEF\xBF\xBD");
    for (const char* f : {"settings.json", "lowlight.log"}) {
        std::ifstream file(dir / f);
        const std::string text(std::istreambuf_iterator<char>(file), {});
        EXPECT_FALSE(text.empty()) << f;
        EXPECT_TRUE(IsValidUtf8(text)) << f;
    }
}

TEST_F(RunTest, AHeadlessRunAskedForScreenshotsIsRefusedAtStart) {
    RunOptions o;
    o.headless = true;
    o.scene = "sandbox";
    o.seconds = 1;
    o.screenshots = {{(dir / "shot.png").string(), 0.5}};
    o.dumpStateFile = (dir / "state.json").string();
    LogCapture log;
    EXPECT_EQ(RunGame(o), 1);
    EXPECT_TRUE(log.Contains("--screenshot"));
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
    EXPECT_FALSE(fs::exists(dir / "state.json")) << "refused before the run, not after it";
}

// A click goes to the element named or fails the run: never to whatever lies under it.
TEST_F(RunTest, AClickOnlyReachesAShownInteractableElement) {
    struct Case {
        const char* name;
        const char* click;
        int exitCode;
        const char* logged;
    };
    const Case cases[] = {
        {"the shown New Game button", "System/Pause/Background/_Pause/NewGame", 0, nullptr},
        // No saved game: Continue is hidden, and under it lies the list's background.
        {"the hidden Continue button", "System/Pause/Background/_Pause/Continue", 1, "Script line 3: cannot click"},
        // The confirmation panel is there but hidden until New Game is chosen.
        {"a button of a hidden panel", "System/Pause/Background/_NewGame/Yes", 1, "Script line 3: cannot click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "clicks.txt", std::ios::trunc)
            << "# past the prompt to the title list\n"
            << "at 2.6 press MouseLeft\n"
            << "at 3 click " << c.click << "\n";
        RunOptions o;
        o.headless = true;
        o.scene = "0";
        o.seconds = 4;
        o.settings = {{"Initial", "1"}};
        o.scriptFile = (dir / "clicks.txt").string();
        o.dumpStateFile = (dir / "state.json").string();
        LogCapture log;
        EXPECT_EQ(RunGame(o), c.exitCode);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // Whatever was asked, nothing started a new game behind the player's back.
        const auto state = ReadJson(dir / "state.json");
        EXPECT_EQ(state["scene"], 0);
        const bool asked = state["menu"]["shownPanels"] == nlohmann::json::array({"_NewGame"});
        EXPECT_EQ(asked, c.exitCode == 0) << "only the shown button asks whether to start a new game";
    }
}

TEST_F(RunTest, AnUnknownSceneIsAnError) {
    RunOptions o;
    o.headless = true;
    o.scene = "nowhere";
    o.seconds = 0.1;
    EXPECT_EQ(RunGame(o), 1);
}

TEST(Sandbox, TheLampFlickersByItsRoutineAndTheCrateTurns) {
    Engine engine(EngineOptions{{}, 1.0f / 60.0f});
    RegisterScenes();
    ASSERT_TRUE(engine.scenes.Load(std::string("sandbox")));
    engine.Frame(0);
    Scene& s = *engine.scenes.Active();
    auto* lamp = s.Find("Failing Lamp")->Get<Flicker>();
    ASSERT_NE(lamp, nullptr);
    const Light* light = s.Find("Failing Lamp")->Get<Light>();
    const Quat before = s.Find("Turning Crate")->Rotation();
    // Over 7 s (315 degrees of the crate's turn: far from where it started) the light keeps
    // taking new levels between the flicker's floor and its own intensity.
    std::set<float> levels;
    for (int i = 0; i < 14; ++i) {
        engine.Advance(0.5);
        levels.insert(light->intensity);
        EXPECT_GE(light->intensity, 0.05f);
        EXPECT_LE(light->intensity, 1.5f);
    }
    EXPECT_TRUE(lamp->isFlickering);
    EXPECT_GE(levels.size(), 10u);
    EXPECT_LT(glm::dot(before, s.Find("Turning Crate")->Rotation()), 0.999f);
}

}  // namespace
}  // namespace ll
