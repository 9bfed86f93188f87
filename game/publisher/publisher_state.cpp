/*
 * Gathers the host bridge's call log, the advert counter and the region service's flags into one
 * JSON object. Registration hands over the function rather than a result, so the values are those
 * of the moment it is called.
 */
#include "game/publisher/publisher_state.h"

#include <nlohmann/json.hpp>

#include "engine/core/state_report.h"
#include "engine/platform/host_bridge.h"
#include "game/publisher/adss.h"
#include "game/publisher/area_ad_mgr.h"

namespace ll {

namespace {

// The ordered JSON type keeps keys in insertion order, so the statements below fix the layout of
// the section.
nlohmann::ordered_json PublisherSection() {
    using Json = nlohmann::ordered_json;
    const HostBridge& host = HostBridge::Get();
    Json calls = Json::array();
    for (const HostBridge::CallRecord& c : host.Calls())
        calls.push_back({{"method", c.method}, {"args", c.args}, {"time", c.time}});
    Json j;
    j["host"] = host.Name();
    j["calls"] = calls;
    // Written only for a nonzero count, so a missing key means no calls were dropped from the
    // list.
    if (host.DroppedCalls()) j["olderCallsDropped"] = host.DroppedCalls();
    j["adTypeNum"] = ADSS::ADTypeNum;
    const AreaAdMgr& area = AreaAdMgr::Ins();
    j["region"] = {{"requested", area.禁区判断},
                   {"pending", area.RequestPending()},
                   {"listedCity", area.是禁区},
                   {"calendarReady", area.gotSpecialDayInfo},
                   {"calendarDays", AreaAdMgr::specialDayList.specialDays.size()}};
    return j;
}

}  // namespace

void RegisterPublisherState() { StateReport::Get().Add("publisher", PublisherSection); }

}  // namespace ll
