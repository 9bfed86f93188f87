// Where the game asks the host for its standard advert, played through the real menus of real
// scenes with a recording host: each moment asks as often as it should, and the state report
// lists the calls in order.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/state_report.h"
#include "engine/platform/host_bridge.h"
#include "game/cleaning/end_screen.h"
#include "game/publisher/adss.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

class AdvertCallSitesTest : public test::GameTest {
protected:
    AdvertCallSitesTest() {
        auto recording = std::make_unique<RecordingHostBridge>();
        recording->answers = false;
        host_ = recording.get();
        HostBridge::Install(std::move(recording));
        ADSS::ResetForTests();
        Prefs().SetInt("Initial", 1);
    }
    ~AdvertCallSitesTest() override {
        engine_.scenes.Unload();
        HostBridge::Install(nullptr);
    }
    size_t Adverts() const {
        size_t n = 0;
        for (const auto& c : HostBridge::Get().Calls()) n += c.method == "ShowAD_YS";
        return n;
    }
    // Runs one step of play and checks how many adverts it asked for.
    void Expect(const char* what, size_t adverts, const std::function<void()>& play) {
        SCOPED_TRACE(what);
        const size_t before = Adverts();
        play();
        EXPECT_EQ(Adverts() - before, adverts);
    }
    RecordingHostBridge* host_ = nullptr;
};

TEST_F(AdvertCallSitesTest, TheMenusOfAJobSiteAskAtEveryMomentOfTheList) {
    LoadPlainRoom();
    hub().Save.Progress = kPlainRoom;  // as a saved game at this chapter would
    StepSeconds(4);      // movement and the pause are handed over
    EXPECT_EQ(Adverts(), 0u) << "a scene's start asks for nothing";
    Expect("the pause menu opens", 1, [&] { Press(Action::ESC); });
    Expect("back from the pause list resumes", 1, [&] { Press(Action::MouseRight); });
    Expect("the items and notes open", 1, [&] { Press(Action::Tab); });
    Expect("Tab again resumes", 1, [&] { Press(Action::Tab); });
    Expect("pause, then the quit question", 1, [&] {
        Press(Action::ESC);
        Click("Background/_Pause/Quit");
    });
    Expect("back from a question", 1, [&] { Press(Action::MouseRight); });
    Expect("no to a question", 1, [&] {
        Click("Background/_Pause/Quit");
        Click("Background/_Quit/No");
    });
    Expect("resuming by the pause key", 1, [&] { Press(Action::ESC); });
    Press(Action::ESC);
    Expect("a restart: once, just before the scene loads", 1, [&] {
        Click("Background/_Pause/Restart");
        Click("Background/_Restart/Yes");
        ASSERT_TRUE(StepUntilNewScene());
        EXPECT_EQ(scene().BuildIndex(), kPlainRoom);
    });
    StepSeconds(4);
    Press(Action::ESC);
    ASSERT_TRUE(pause().IsPaused);
    Expect("a quit to the title: the farewell refresh and once before loading", 2, [&] {
        Click("Background/_Pause/Quit");
        Click("Background/_Quit/Yes");
        ASSERT_TRUE(StepUntilScene(0));
    });
    const size_t total = Adverts();
    EXPECT_EQ(total, 13u);  // with the two pauses before the restart and the quit

    // The state report lists every call in order, with its time.
    const nlohmann::ordered_json report = StateReport::Get().Collect();
    ASSERT_TRUE(report.contains("publisher"));
    const auto& calls = report["publisher"]["calls"];
    ASSERT_EQ(calls.size(), HostBridge::Get().Calls().size());
    double last = 0;
    for (const auto& c : calls) {
        EXPECT_EQ(c["method"], "ShowAD_YS");
        EXPECT_TRUE(c["args"].empty());
        EXPECT_GE(c["time"].get<double>(), last);
        last = c["time"];
    }
    EXPECT_EQ(report["publisher"]["host"], "recording");
}

TEST_F(AdvertCallSitesTest, TheTitleAndTheDeathScreenAskOnTheirWayBack) {
    Load(0);
    StepSeconds(2.5);
    Press(Action::MouseLeft);  // past the prompt
    ASSERT_TRUE(Active("Background/_Pause"));
    Expect("escape on the title list: the advert and the refresh", 2, [&] { Press(Action::ESC); });
    Expect("back to the title list", 1, [&] { Press(Action::MouseRight); });

    LoadPlainRoom();
    StepSeconds(2.5);
    pause().Pauseable = false;
    Expect("the death screen itself", 0, [&] { pause().YouDead(); });
    Expect("back from the restart question on the death screen", 1, [&] {
        Click("Background/_Dead/Restart");
        Press(Action::MouseRight);
    });
}

TEST_F(AdvertCallSitesTest, TheEarningsStatementAsksOnceAsItAppears) {
    Load(2);
    StepSeconds(1);
    EndScreen* screen = scene().FindComponent<EndScreen>(true);
    ASSERT_NE(screen, nullptr);
    screen->Earning = 100;
    Expect("the statement", 1, [&] {
        screen->StartCount();
        StepSeconds(8);
    });
}

}  // namespace
}  // namespace ll
