/*
 * Start launches the region requests, then a static flag picks between hiding the splash and
 * scheduling the policy panel.
 */
#include "game/publisher/splansh_2024.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/publisher/area_ad_mgr.h"

namespace ll {

bool Splansh2024::isNoFirst = false;

void Splansh2024::Start() {
    AreaAdMgr& area = AreaAdMgr::Ins();
    // Both requests come before the early return, so they are also made on a visit that hides the
    // splash.
    area.RequestAdress();
    area.RequestSpecialDay();
    if (isNoFirst) {
        Obj().SetActive(false);
        return;
    }
    // Set before the wait, so leaving the scene during the delay still counts as shown.
    isNoFirst = true;
    Log::Info("!isNoFirst");
    StartRoutine(policyShow());
}

Routine Splansh2024::policyShow() {
    co_await WaitReal(kPolicyDelaySeconds);  // real time: the splash does not follow the time scale
    Log::Info("policyShow");
    if (Object* policy = Obj().Find("policy"))
        policy->SetActive(true);
    else
        Log::Warning(Obj().Path() + ": the splash has no \"policy\" panel to show");
}

}  // namespace ll
