/*
 * Exercises small core services: the random generator, the address opener, log capture and scene
 * loading. LogCapture serves as the probe for refusals, since a refused call returns false and
 * also leaves a countable message.
 */
#include <gtest/gtest.h>

#include "engine/core/app_services.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

TEST(Random, IntegerRangesExcludeTheUpperBoundFloatRangesIncludeBoth) {
    Random r(7);
    bool sawLow = false;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow = sawLow || v == 0;
        const float f = r.Range(20.0f, 60.0f);
        ASSERT_GE(f, 20.0f);
        ASSERT_LE(f, 60.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty or reversed range has nothing to draw from, so the lower bound comes back.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_FLOAT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheSameSeedRepeats) {
    // Two generators with one seed must stay in step, which shows they share no hidden state.
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(AppServices, OnlyWebAddressesReachTheOpener) {
    AppServices app;
    std::vector<std::string> opened;
    app.opener = [&](const std::string& u) {
        opened.push_back(u);
        return true;
    };
    LogCapture log;
    EXPECT_TRUE(app.OpenURL("https://example.org/page?a=1&b=$(rm -rf ~)"));
    EXPECT_FALSE(app.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(app.OpenURL("-h"));
    EXPECT_FALSE(app.OpenURL("https://x\n--help"));
    // The first address alone reaches the callback. Another scheme, an option-like text and a line
    // break inside an https address are each refused with a warning, making three.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

TEST(Log, CaptureCollectsLevels) {
    LogCapture log;
    Log::Info("Game Saved!");
    Log::Warning("Save file not found!");
    Log::Error("bad");
    EXPECT_TRUE(log.Contains("Game Saved!"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

class SceneManagerTest : public test::EngineTest {};

TEST_F(SceneManagerTest, LoadsHappenAtTheStartOfTheNextFrame) {
    int built = 0;
    SceneRegistry::Get().Register(7, "seven", [&built](Scene& s) {
        ++built;
        s.Create("marker");
    });
    Scene* before = engine_.scenes.Active();
    // True means the load was accepted. The old scene stays active until the next frame starts, so
    // code that asks for a load can finish its own frame in it.
    EXPECT_TRUE(engine_.scenes.Load(7));
    EXPECT_EQ(engine_.scenes.Active(), before);
    EXPECT_EQ(built, 0);
    Step();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine_.scenes.ActiveBuildIndex(), 7);
    EXPECT_NE(engine_.scenes.Active()->Find("marker"), nullptr);
    LogCapture log;
    // An index without a registered scene is refused at once, with no frame needed to find out.
    EXPECT_FALSE(engine_.scenes.Load(99));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace ll
