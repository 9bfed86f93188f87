// Arbitrary bytes as the IP-location service's answer and as a holiday calendar: the readers must
// never crash, and the city flag is set only for an accepted answer naming a listed city.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "game/publisher/area_ad_mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ll::Log::SetQuiet(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto answer = ll::AddressResponseBody::Read(text, why);
    ll::AreaAdMgr& area = ll::AreaAdMgr::Ins();
    area.TakeAddress(ll::HttpResponse{ll::HttpResult::Ok, 200, text, {}});
    if (!answer && area.是禁区) std::abort();
    if (answer) {
        const std::string& c = answer->data.city;
        if (area.是禁区 != (c == "深圳市" || c == "成都市" || c == "南京市")) std::abort();
    }
    (void)ll::SpecialDayList::Read(text);
    ll::Log::Clear();
    return 0;
}
