/*
 * Forwards scene buttons and the enable moment to the shared ADSS object. A reward callback left
 * there can outlive this component, so the shared alive_ flag decides whether it may still run.
 */
#include "game/publisher/show_ad.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/publisher/adss.h"

namespace ll {

void ShowAD::OnEnable() {
    if (isEnableShow) ADSS::Ins().ShowCustomAd();
    if (isDiffrentShow) ADSS::Ins().ShowDiffrentAD();
}

// Cleared here because the flag's memory may last beyond this call, and then lock() alone would
// still succeed.
void ShowAD::OnDestroy() { *alive_ = false; }

void ShowAD::ShowYS() { ADSS::Ins().ShowCustomAd(); }
void ShowAD::ShowCustomAd() { ADSS::Ins().ShowCustomAd(); }
void ShowAD::ShowJlVideo() { ADSS::Ins().ShowJlVideo(); }
void ShowAD::CleanPackageData() { ADSS::Ins().CleanPackageData(); }
void ShowAD::StartGame() { ADSS::Ins().StartGame(); }

void ShowAD::Show_JL(std::function<void()> action) {
    // The bridge outlives the scene; the reward's targets do not.
    std::weak_ptr<bool> alive = alive_;
    // Stored before the advert is requested, so even an immediate finish finds this reward; it
    // replaces any earlier one.
    ADSS::Ins().rewardCallback = [alive, action = std::move(action)] {
        if (auto a = alive.lock(); a && *a) {
            if (action) action();
        } else {
            Log::Info("A reward advert finished after its scene closed; there is nothing to grant");
        }
    };
    ADSS::Ins().ShowAD_JL();
}

void ShowAD::首页() { Scenes().Load(std::string("Home")); }

}  // namespace ll
