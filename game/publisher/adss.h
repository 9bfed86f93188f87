#pragma once
// The one bridge to the publisher's host application: asks it for adverts, the exit, data
// clearing and the start signal by method name, and takes its reward call-back. It is a service of
// the whole run, not of a scene, so a reward advert started in one scene can still pay out after a
// scene change. Every call is fire-and-forget: nothing the game does waits for the host.
// The standard advert is asked for by the menus (through the hub's menu refresh, the pause and
// items screens, restart and quit), by the earnings statement, and by the code lock when it is
// opened and when it is closed: ShowCustomAd() is all the lock needs.
#include <cstdint>
#include <functional>
#include <string>

namespace ll {

class HostBridge;

class ADSS {
public:
    // The object name the host calls back on: ADSS.RVCallBack.
    static constexpr const char* kObjectName = "ADSS";

    // The bridge of this run (made on first use).
    static ADSS& Ins();

    // The reward to grant when the host reports a finished reward advert. Kept after it runs: every
    // further report grants it again.
    std::function<void()> rewardCallback;
    // Alternates the standard advert and the reward video; shared by the whole run.
    static int32_t ADTypeNum;

    // Calls the host's method of that name with no arguments; any failure is the host's business.
    void ShowAD(const std::string& ADName);
    void ShowCustomAd();       // "ShowAD_YS", the standard advert
    void ShowAD_JL();          // "ShowAD_JL", a reward advert
    void ShowRewardVideoAd();  // the same
    void ShowJlVideo();        // "ShowJLVideo"
    void ShowAD_Panel();       // "ShowAD_Panel"
    void GameExit();           // "GameExit"
    void CleanPackageData();   // "CleanPackageData"
    void StartGame();          // "StartGame"
    // Custom, video, custom, video ... from a fresh start.
    void ShowDiffrentAD();
    // The host's report of a finished reward advert.
    void RVCallBack();

    // A fresh run (tests): no reward, the alternation from the start.
    static void ResetForTests();

private:
    ADSS() = default;
    // Listens on the bridge in use now (a test may install another one).
    HostBridge& Bridge();
};

}  // namespace ll
