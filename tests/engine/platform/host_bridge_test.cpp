/*
 * These tests check the bridge between game and host in both directions: calls going out are
 * recorded and logged, and answers coming back are queued by Post until Pump hands them to the
 * listener registered under the same two names. The desktop bridge has no host behind it, while
 * the recording bridge lets a test play that part through onCall.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/host_bridge.h"

namespace ll {
namespace {

TEST(HostBridge, DesktopCallsAreLoggedWithTheirArguments) {
    DesktopHostBridge bridge;
    LogCapture log;
    bridge.Call("ShowAD_YS");
    bridge.Call("SetEmail", {"EmailNum", "setEmail", "-1"});
    bridge.Call("");
    // The call with the empty name is not recorded; it accounts for the single warning counted
    // below.
    ASSERT_EQ(bridge.Calls().size(), 2u);
    EXPECT_EQ(bridge.Calls()[1].args, (std::vector<std::string>{"EmailNum", "setEmail", "-1"}));
    EXPECT_TRUE(log.Contains("Host call: ShowAD_YS()"));
    EXPECT_TRUE(log.Contains("Host call: SetEmail(\"EmailNum\", \"setEmail\", \"-1\")"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(HostBridge, CallBacksWaitForThePumpAndFindTheirListenerByName) {
    DesktopHostBridge bridge;
    std::vector<std::string> policy, email;
    bridge.Listen("Policy", "setPolicy", [&](const std::string& v) { policy.push_back(v); });
    bridge.Listen("EmailNum", "setEmail", [&](const std::string& v) {
        email.push_back(v);
        bridge.Unlisten("EmailNum", "setEmail");  // a handler may let go of itself
    });
    std::thread host([&] {
        bridge.Post("Policy", "setPolicy", "-1");
        bridge.Post("EmailNum", "setEmail", "help");
        bridge.Post("EmailNum", "setEmail", "again");
        bridge.Post("Nobody", "setZhuXiao", "1");
    });
    // Joining first means the posts are all queued and the other thread is finished before the
    // vectors are read here.
    host.join();
    EXPECT_TRUE(policy.empty()) << "nothing runs on the host's thread";
    LogCapture log;
    bridge.Pump();
    EXPECT_EQ(policy, std::vector<std::string>{"-1"});
    // The handler removed itself on the first answer, so "again" finds no listener. Together with
    // "Nobody" that makes the two warnings.
    EXPECT_EQ(email, std::vector<std::string>{"help"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "the unheard call-backs are logged";
    bridge.Pump();
    EXPECT_EQ(policy.size(), 1u);
}

TEST(HostBridge, TheDesktopLogsEachKindOfCallOnceButRemembersEveryCallWithItsTime) {
    Engine engine(EngineOptions{{}, 0.125f});
    DesktopHostBridge bridge;
    EXPECT_FALSE(bridge.Answers()) << "no host on the desktop: nobody ever calls back";
    LogCapture log;
    bridge.Call("ShowAD_YS");
    engine.Frame(0);
    bridge.Call("ShowAD_YS");
    bridge.Call("SetPolicy", {"Policy", "setPolicy", "-1"});
    bridge.Call("ShowAD_YS");
    // Three ShowAD_YS calls share one line and SetPolicy adds the second, while the record below
    // keeps all four.
    EXPECT_EQ(log.Lines().size(), 2u);
    ASSERT_EQ(bridge.Calls().size(), 4u);
    EXPECT_EQ(bridge.Calls()[0].time, 0.0);
    EXPECT_EQ(bridge.Calls()[1].time, 0.125);
    EXPECT_EQ(bridge.Calls()[2].method, "SetPolicy");
    EXPECT_FALSE(engine.app.QuitRequested());
}

TEST(HostBridge, TheDesktopClosesTheGameOnExitAndRefusesToClearThePlayersData) {
    Engine engine;
    DesktopHostBridge bridge;
    LogCapture log;
    for (int i = 0; i < 2; ++i) bridge.Call("CleanPackageData");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "each refusal is logged";
    EXPECT_TRUE(log.Contains("CleanPackageData() refused"));
    EXPECT_FALSE(engine.app.QuitRequested());
    bridge.Call("GameExit");
    EXPECT_TRUE(engine.app.QuitRequested());
    // Refused calls are recorded too: two refusals and one exit.
    EXPECT_EQ(bridge.Calls().size(), 3u);
}

TEST(HostBridge, TheRecordingHostPlaysTheHostsPartAndKeepsTheLatestCalls) {
    RecordingHostBridge bridge;
    std::vector<std::string> answers;
    bridge.Listen("Mail", "setEmail", [&](const std::string& v) { answers.push_back(v); });
    bridge.onCall = [&](const HostBridge::CallRecord& c) {
        // Only calls with three arguments name a listener to answer, so the one-argument calls in
        // the loop below get no reply.
        if (c.args.size() == 3) bridge.Post(c.args[0], c.args[1], "kefu");
    };
    bridge.Call("SetEmail", {"Mail", "setEmail", "-1"});
    EXPECT_TRUE(answers.empty()) << "answers wait for the next pump";
    bridge.Pump();
    EXPECT_EQ(answers, std::vector<std::string>{"kefu"});
    for (size_t i = 0; i < HostBridge::kMaxRecorded + 5; ++i) bridge.Call("ShowAD_YS", {std::to_string(i)});
    EXPECT_EQ(bridge.Calls().size(), HostBridge::kMaxRecorded);
    // The SetEmail call came before the loop, so kMaxRecorded + 6 calls were made and the oldest 6
    // fell out.
    EXPECT_EQ(bridge.DroppedCalls(), 6u);
    EXPECT_EQ(bridge.Calls().back().args, std::vector<std::string>{std::to_string(HostBridge::kMaxRecorded + 4)});
}

}  // namespace
}  // namespace ll
