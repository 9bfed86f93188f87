/*
 * Passes the game's requests to the host by method name and brings the host's reward report back.
 * Requests go through ShowAD and Bridge, which makes sure the report has a listener before the
 * call leaves; the report runs RVCallBack and then rewardCallback. One object made on first use
 * serves the whole run.
 */
#include "game/publisher/adss.h"

#include "engine/platform/host_bridge.h"
#include "game/publisher/publisher_state.h"

namespace ll {

int32_t ADSS::ADTypeNum = 0;

// The static is initialised once and the object is never deleted, so the this captured by the
// listener stays valid.
ADSS& ADSS::Ins() {
    static ADSS* bridge = [] {
        auto* b = new ADSS();  // lives for the whole run, past every scene change
        b->Bridge();           // reachable by name from the start
        RegisterPublisherState();
        return b;
    }();
    return *bridge;
}

HostBridge& ADSS::Bridge() {
    HostBridge& host = HostBridge::Get();
    // Checked on every request because the current host bridge may have been exchanged; the test
    // also keeps one bridge from getting a second listener, which could grant a reward twice.
    if (!host.IsListening(kObjectName, "RVCallBack"))
        host.Listen(kObjectName, "RVCallBack", [this](const std::string&) { RVCallBack(); });
    return host;
}

void ADSS::ShowAD(const std::string& ADName) { Bridge().Call(ADName); }

void ADSS::ShowCustomAd() { ShowAD("ShowAD_YS"); }
void ADSS::ShowAD_JL() { ShowAD("ShowAD_JL"); }
void ADSS::ShowRewardVideoAd() { ShowAD("ShowAD_JL"); }
void ADSS::ShowJlVideo() { ShowAD("ShowJLVideo"); }
void ADSS::ShowAD_Panel() { ShowAD("ShowAD_Panel"); }
void ADSS::GameExit() { ShowAD("GameExit"); }
void ADSS::CleanPackageData() { ShowAD("CleanPackageData"); }
void ADSS::StartGame() { ShowAD("StartGame"); }

// From 0 the counter becomes 1, shows the custom advert and stays 1; the next call makes it 2,
// shows the video and wraps to 0.
void ADSS::ShowDiffrentAD() {
    ++ADTypeNum;
    if (ADTypeNum > 1)
        ShowJlVideo();
    else
        ShowCustomAd();
    ADTypeNum %= 2;
}

void ADSS::RVCallBack() {
    // Calling an empty std::function would throw, so a report with no reward set is ignored.
    if (rewardCallback) rewardCallback();
}

void ADSS::ResetForTests() {
    Ins().rewardCallback = nullptr;
    ADTypeNum = 0;
}

}  // namespace ll
