#include <gtest/gtest.h>

#include <thread>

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
    host.join();
    EXPECT_TRUE(policy.empty()) << "nothing runs on the host's thread";
    LogCapture log;
    bridge.Pump();
    EXPECT_EQ(policy, std::vector<std::string>{"-1"});
    EXPECT_EQ(email, std::vector<std::string>{"help"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "the unheard call-backs are logged";
    bridge.Pump();
    EXPECT_EQ(policy.size(), 1u);
}

}  // namespace
}  // namespace ll
