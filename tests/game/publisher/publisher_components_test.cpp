// The publisher's bridge and scene components in small real scenes, with a recording host that
// plays the host's part (or a desktop host that never answers).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/host_bridge.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/publisher/adss.h"
#include "game/publisher/area_ad_mgr.h"
#include "game/publisher/email_manager.h"
#include "game/publisher/game_name.h"
#include "game/publisher/home_src.h"
#include "game/publisher/hw_zhu_xiao.h"
#include "game/publisher/more_game_manager.h"
#include "game/publisher/no_coin.h"
#include "game/publisher/policy_manager.h"
#include "game/publisher/show_ad.h"
#include "game/publisher/show_ys_ad.h"
#include "game/publisher/splansh_2024.h"
#include "game/publisher/vivo_start.h"

namespace ll {
namespace {

// Runs components in a real engine at a fixed step while the recording host keeps each call made
// to it. Play loads a scene and Step moves it on. A host answer is queued with host_->Post and
// reaches the scene at the next Step.
class PublisherTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    PublisherTest() : engine_(EngineOptions{{}, kStep}) {
        auto recording = std::make_unique<RecordingHostBridge>();
        // The pointer is taken before ownership moves to HostBridge, and it is usable as long as
        // this host stays installed.
        host_ = recording.get();
        HostBridge::Install(std::move(recording));
        ADSS::ResetForTests();
        AreaAdMgr::ResetForTests();
        // A static flag that a splash test sets, so it would otherwise carry over into the next
        // test.
        Splansh2024::isNoFirst = false;
    }
    ~PublisherTest() override {
        // The scene goes first, so that whatever its components do on closing still meets the
        // recording host. After the next line host_ must not be used.
        engine_.scenes.Unload();
        HostBridge::Install(nullptr);  // back to the desktop host
        ADSS::ResetForTests();
    }

    // Builds a scene from the function and steps into it.
    void Play(const std::string& name, std::function<void(Scene&)> build) {
        SceneRegistry::Get().RegisterNamed(name, std::move(build));
        // A failed ASSERT here leaves Play but not the calling test, which would then run on with
        // the scene it had before.
        ASSERT_TRUE(engine_.scenes.Load(name));
        Step();
    }
    // Messages are pumped before the frame, so an answer posted between steps is already delivered
    // when that frame runs.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            HostBridge::Get().Pump();
            engine_.Frame(kStep);
        }
    }
    // The added half rounds to the nearest frame: 1.9 s is 114 frames, and a quotient of 113.99
    // would otherwise be cut to 113.
    void StepSeconds(double s) { Step(static_cast<int>(s / kStep + 0.5)); }
    Scene& scene() { return *engine_.scenes.Active(); }
    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& c : HostBridge::Get().Calls()) out.push_back(c.method);
        return out;
    }

    Engine engine_;
    RecordingHostBridge* host_ = nullptr;
};

TEST_F(PublisherTest, TheAlternatingAdvertGoesCustomThenVideoFromAFreshStart) {
    ADSS& ads = ADSS::Ins();
    // An odd number of calls ends on the custom advert, which leaves ADTypeNum at 1 for the next
    // turn.
    for (int i = 0; i < 5; ++i) ads.ShowDiffrentAD();
    EXPECT_EQ(Methods(), (std::vector<std::string>{"ShowAD_YS", "ShowJLVideo", "ShowAD_YS", "ShowJLVideo", "ShowAD_YS"}));
    EXPECT_EQ(ADSS::ADTypeNum, 1);
    EXPECT_EQ(&ADSS::Ins(), &ads);
}

TEST_F(PublisherTest, EveryBridgeOperationCallsItsHostMethodByName) {
    ADSS& ads = ADSS::Ins();
    ads.ShowCustomAd();
    ads.ShowAD_JL();
    // ShowRewardVideoAd and ShowAD_JL reach the same host method, which is why "ShowAD_JL" is
    // expected twice in a row.
    ads.ShowRewardVideoAd();
    ads.ShowJlVideo();
    ads.ShowAD_Panel();
    ads.StartGame();
    ads.CleanPackageData();
    ads.GameExit();
    EXPECT_EQ(Methods(), (std::vector<std::string>{"ShowAD_YS", "ShowAD_JL", "ShowAD_JL", "ShowJLVideo", "ShowAD_Panel",
                                                   "StartGame", "CleanPackageData", "GameExit"}));
    for (const auto& c : HostBridge::Get().Calls()) EXPECT_TRUE(c.args.empty()) << c.method;
}

TEST_F(PublisherTest, AnAdvertShownOnEnableAsksForTheStandardOneThenTheAlternatingOne) {
    Play("ads", [](Scene& s) {
        auto& a = s.Create("Ad").AddComponent<ShowAD>();
        // The flags are set after AddComponent and still count for the first enable, so enabling
        // must not happen before the scene is built. The "Quiet" object keeps the defaults and
        // asks for nothing.
        a.isEnableShow = true;
        a.isDiffrentShow = true;
        s.Create("Quiet").AddComponent<ShowAD>();
    });
    // The second "ShowAD_YS" is the alternating advert's first turn, not a repeat of the standard
    // one. On the next enable that turn has moved on to "ShowJLVideo".
    EXPECT_EQ(Methods(), (std::vector<std::string>{"ShowAD_YS", "ShowAD_YS"}));
    scene().Find("Ad")->SetActive(false);
    scene().Find("Ad")->SetActive(true);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"ShowAD_YS", "ShowAD_YS", "ShowAD_YS", "ShowJLVideo"}));
}

TEST_F(PublisherTest, TheRewardIsGrantedOnlyWhenTheHostReportsItAndNeverAfterItsSceneIsGone) {
    Play("reward", [](Scene& s) { s.Create("Ad").AddComponent<ShowAD>(); });
    int rewards = 0;
    ADSS::Ins().RVCallBack();  // before any reward advert: nothing
    scene().Find("Ad")->Get<ShowAD>()->Show_JL([&rewards] { ++rewards; });
    EXPECT_EQ(Methods(), std::vector<std::string>{"ShowAD_JL"});
    EXPECT_EQ(rewards, 0) << "asking is not finishing";
    // Post only queues the report; the reward comes when Step pumps it.
    host_->Post(ADSS::kObjectName, "RVCallBack", "");
    Step();
    EXPECT_EQ(rewards, 1);
    host_->Post(ADSS::kObjectName, "RVCallBack", "");
    Step();
    EXPECT_EQ(rewards, 2) << "every further report grants it again";

    // Loading another scene takes the "Ad" object away while ADSS lives on, so a late report must
    // be logged and not run the stored callback.
    Play("after", [](Scene&) {});
    LogCapture log;
    host_->Post(ADSS::kObjectName, "RVCallBack", "");
    Step();
    EXPECT_EQ(rewards, 2);
    EXPECT_TRUE(log.Contains("after its scene closed"));
}

// One component that asks the host for its content. The name is the object's name, method is what
// it calls on the host, callBack is the method the host answers to, and add puts the needed
// components on the object.
struct EntryCase {
    const char* name;
    const char* method;
    const char* callBack;
    std::function<void(Object&)> add;
};

const std::vector<EntryCase>& Entries() {
    // The first two entries share the callback "setEmail", so an answer finds its target by object
    // name and not by callback alone.
    static const std::vector<EntryCase> cases = {
        {"GameLabel", "SetGameName", "setEmail", [](Object& o) { o.AddComponent<Text>(); o.AddComponent<GameName>(); }},
        {"Mail", "SetEmail", "setEmail", [](Object& o) { o.AddComponent<EmailManager>().EmailNum = &o.AddComponent<Text>(); }},
        {"Policy", "SetPolicy", "setPolicy", [](Object& o) { o.AddComponent<Button>(); o.AddComponent<PolicyManager>(); }},
        {"More", "SetMoreGame", "setMoreGame", [](Object& o) { o.AddComponent<Button>(); o.AddComponent<MoreGameManager>(); }},
        {"Cancel", "SetZhuXiao", "setZhuXiao", [](Object& o) { o.AddComponent<Button>(); o.AddComponent<HWZhuXiao>(); }},
    };
    return cases;
}

TEST_F(PublisherTest, EachHostEntryAsksOnEveryEnableAndHidesOnTheHostsNo) {
    Prefs().SetString(EmailManager::kMailDomainSetting, "@mail.example");
    Play("entries", [](Scene& s) {
        for (const EntryCase& c : Entries()) c.add(s.Create(c.name));
    });
    // Fatal, because the loop below indexes the calls by entry and would run past the end if one
    // were lacking.
    ASSERT_EQ(HostBridge::Get().Calls().size(), Entries().size());
    for (size_t i = 0; i < Entries().size(); ++i) {
        const EntryCase& c = Entries()[i];
        EXPECT_EQ(HostBridge::Get().Calls()[i].method, c.method);
        // The third argument is the same "-1" that hides the entry when the host sends it as an
        // answer.
        EXPECT_EQ(HostBridge::Get().Calls()[i].args, (std::vector<std::string>{c.name, c.callBack, "-1"}));
    }
    // The host answers by name: a value for each, then "-1".
    for (const EntryCase& c : Entries()) host_->Post(c.name, c.callBack, "kefu");
    Step();
    for (const EntryCase& c : Entries()) EXPECT_TRUE(scene().Find(c.name)->ActiveSelf()) << c.name;
    EXPECT_EQ(scene().Find("GameLabel")->Get<Text>()->text, "kefu");
    EXPECT_EQ(scene().Find("Mail")->Get<Text>()->text, "客服邮箱：kefu@mail.example");

    LogCapture log;
    for (const EntryCase& c : Entries()) host_->Post(c.name, c.callBack, "-1");
    Step();
    for (const EntryCase& c : Entries()) {
        EXPECT_FALSE(scene().Find(c.name)->ActiveSelf()) << c.name;
        EXPECT_TRUE(log.Contains(std::string("隐藏") + c.name)) << c.name;
    }
    // Shown again, each asks again.
    scene().Find("Policy")->SetActive(true);
    EXPECT_EQ(HostBridge::Get().Calls().back().method, "SetPolicy");
}

TEST_F(PublisherTest, WithAHostThatNeverAnswersEveryHostEntryStaysHidden) {
    // Set before Play, since the components ask as soon as the scene enables them.
    host_->answers = false;
    LogCapture log;
    Play("entries", [](Scene& s) {
        for (const EntryCase& c : Entries()) c.add(s.Create(c.name));
    });
    EXPECT_EQ(HostBridge::Get().Calls().size(), Entries().size()) << "the host is still asked";
    for (const EntryCase& c : Entries()) {
        EXPECT_FALSE(scene().Find(c.name)->ActiveSelf()) << c.name;
        EXPECT_TRUE(log.Contains(std::string("隐藏") + c.name)) << c.name;
    }
}

TEST_F(PublisherTest, TheEntryButtonsAreHookedOnceToTheirHostActions) {
    Play("entries", [](Scene& s) {
        for (const EntryCase& c : Entries()) c.add(s.Create(c.name));
    });
    // Each enable asks the host again and adds to the calls, so the count is taken after this
    // loop. A handler hooked twice would then give two calls for one click and break the exact
    // count of three.
    for (const char* name : {"Policy", "More", "Cancel"}) {
        scene().Find(name)->SetActive(false);
        scene().Find(name)->SetActive(true);  // a second enable adds no second handler
    }
    const size_t before = HostBridge::Get().Calls().size();
    for (const char* name : {"Policy", "More", "Cancel"}) scene().Find(name)->Get<Button>()->Click();
    const auto& calls = HostBridge::Get().Calls();
    ASSERT_EQ(calls.size(), before + 3);
    EXPECT_EQ(calls[before].method, "Policy");
    EXPECT_EQ(calls[before + 1].method, "MoreGame");
    EXPECT_EQ(calls[before + 2].method, "CleanPackageData");
    EXPECT_TRUE(scene().Find("Policy")->Get<PolicyManager>()->FirstEnable);
}

TEST_F(PublisherTest, EveryButtonUnderTheAdvertButtonsObjectAsksForTheStandardAdvert) {
    Play("buttons", [](Scene& s) {
        Object& root = s.Create("Buttons");
        root.AddComponent<showYSAd>();
        s.Create("A", &root).AddComponent<Button>();
        Object& hidden = s.Create("Hidden", &root);
        s.Create("B", &hidden).AddComponent<Button>();
        // Switched off while the scene is built, so button B is inactive when the list is made and
        // must be found all the same. "Elsewhere" lies outside the root and must not be.
        hidden.SetActive(false);
        s.Create("Elsewhere").AddComponent<Button>();
    });
    Step();
    ASSERT_EQ(scene().Find("Buttons")->Get<showYSAd>()->objs.size(), 2u);
    scene().Find("Buttons/A")->Get<Button>()->Click();
    scene().Find("Buttons/Hidden")->SetActive(true);
    scene().Find("Buttons/Hidden/B")->Get<Button>()->Click();
    scene().Find("Elsewhere")->Get<Button>()->Click();
    EXPECT_EQ(Methods(), (std::vector<std::string>{"ShowAD_YS", "ShowAD_YS"}));
}

TEST_F(PublisherTest, TheNoCoinNoticeGoesAwayAfterTwoSecondsOfRealTimeEachTimeItIsShown) {
    Play("notice", [](Scene& s) { s.Create("NoCoin").AddComponent<NoCoin>(); });
    Time().SetTimeScale(0);  // also over a paused menu
    // With the frame from Play, 115 frames or about 1.92 s have passed, just short of the two
    // seconds; the next 0.2 s brings it to about 2.12 s.
    StepSeconds(1.9);
    EXPECT_TRUE(scene().Find("NoCoin")->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(scene().Find("NoCoin")->ActiveSelf());
    scene().Find("NoCoin")->SetActive(true);
    StepSeconds(2.1);
    EXPECT_FALSE(scene().Find("NoCoin")->ActiveSelf());
    // The time scale is not part of the scene, so it is put back here or later tests would stand
    // still.
    Time().SetTimeScale(1);
}

TEST_F(PublisherTest, TheHomeScreenGoesOnAtTheLevelAfterTheStoredOne) {
    SceneRegistry::Get().RegisterNamed("1", [](Scene&) {});
    SceneRegistry::Get().RegisterNamed("4", [](Scene&) {});
    // A stored -1 means no key at all, which must lead to level 1 just as a stored 0 would; a
    // stored 3 leads to 4.
    for (auto [stored, next] : {std::pair{-1, "1"}, std::pair{3, "4"}}) {
        if (stored >= 0)
            Prefs().SetInt("Level", stored);
        else
            Prefs().DeleteKey("Level");
        Play("home", [](Scene& s) { s.Create("Home").AddComponent<homeSrc>(); });
        scene().Find("Home")->Get<homeSrc>()->开始游戏();
        Step();
        EXPECT_EQ(scene().Name(), next);
    }
}

TEST_F(PublisherTest, TheSplashStartsTheRegionRequestsAndShowsThePolicyOnlyTheFirstTime) {
    auto build = [](Scene& s) {
        Object& splash = s.Create("Splash");
        splash.AddComponent<Splansh2024>();
        s.Create("policy", &splash).SetActive(false);
    };
    LogCapture log;
    Play("splash", build);
    EXPECT_TRUE(AreaAdMgr::Ins().禁区判断);
    EXPECT_TRUE(AreaAdMgr::Ins().gotSpecialDayInfo);
    EXPECT_TRUE(log.Contains("!isNoFirst"));
    // The policy appears after three seconds: 2.9 s plus the frame from Play is still short of
    // that, and 0.2 s more is past it.
    StepSeconds(2.9);
    EXPECT_FALSE(scene().Find("Splash/policy")->ActiveSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(log.Contains("policyShow"));
    EXPECT_TRUE(scene().Find("Splash/policy")->ActiveSelf());

    // The objects are built anew, but the static isNoFirst set by the first visit remains. The
    // wait below runs past the three seconds to show that no delayed policy is still on its way.
    Play("splash again", build);
    EXPECT_FALSE(scene().Find("Splash")->ActiveSelf()) << "a second visit hides the splash at once";
    StepSeconds(3.5);
    EXPECT_FALSE(scene().Find("Splash/policy")->ActiveSelf());
}

TEST_F(PublisherTest, TheStoreStartOpensThePolicySceneAndAgreeingGoesToTheMenu) {
    // m_index = 1 marks the start inside the policy scene. With the default it would load "Policy"
    // again after two seconds, which the three-second wait below would catch.
    SceneRegistry::Get().RegisterNamed("Policy", [](Scene& s) { s.Create("Start").AddComponent<VivoStart>().m_index = 1; });
    // The menu is loaded by build index, so the name given here does not matter.
    SceneRegistry::Get().Register(VivoStart::kMenuBuildIndex, "menu for the test", [](Scene&) {});
    Play("start", [](Scene& s) { s.Create("Start").AddComponent<VivoStart>(); });
    StepSeconds(1.9);
    EXPECT_EQ(scene().Name(), "start");
    StepSeconds(0.2);
    EXPECT_EQ(scene().Name(), "Policy");
    StepSeconds(3);
    EXPECT_EQ(scene().Name(), "Policy") << "the policy scene's own start does not open it again";
    scene().Find("Start")->Get<VivoStart>()->Refuse();
    Step();
    EXPECT_EQ(scene().Name(), "Policy");
    LogCapture log;
    scene().Find("Start")->Get<VivoStart>()->Agree();
    Step();
    EXPECT_TRUE(log.Contains(" SceneManager.LoadScene(Menu)"));
    EXPECT_EQ(scene().BuildIndex(), VivoStart::kMenuBuildIndex);
}

}  // namespace
}  // namespace ll
