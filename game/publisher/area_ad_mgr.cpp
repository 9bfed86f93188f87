/*
 * Answers region and calendar questions from two sources prepared once a run. RequestAdress sends
 * a web request whose answer reaches TakeAddress later and sets 是禁区; RequestSpecialDay reads the
 * built-in calendar at once into specialDayList. The time questions start from bjNow, turn it back
 * into a date with GetDateTime and test hour and weekday; IsWorkDay also consults the list, so it
 * needs RequestSpecialDay to have run before it can know holidays.
 */
#include "game/publisher/area_ad_mgr.h"

#include <charconv>
#include <regex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "game/publisher/publisher_state.h"

namespace ll {

SpecialDayList AreaAdMgr::specialDayList;

namespace {

// Compared with the answer's city as whole strings, so a name without the final 市 does not match.
constexpr const char* kListedCities[] = {"深圳市", "成都市", "南京市"};
constexpr int64_t kBeijingOffsetSeconds = 8 * 3600;

}  // namespace

AreaAdMgr& AreaAdMgr::Ins() {
    // Never deleted, so the web call-back may hold this across scene changes.
    static AreaAdMgr* service = [] {
        RegisterPublisherState();
        return new AreaAdMgr();  // for the whole run, past every scene change
    }();
    return *service;
}

void AreaAdMgr::CreateInstance() {
    RequestAdress();
    RequestSpecialDay();
}

void AreaAdMgr::RequestAdress() {
    if (禁区判断) return;
    // Set before the address and client are checked, so a run without either has also used its one
    // attempt.
    禁区判断 = true;
    std::string endpoint = Engine::Exists() ? Prefs().GetString(kEndpointSetting, "") : "";
    if (endpoint.empty()) {
        Log::Info(std::string("IP location: no address is set (stored text \"") + kEndpointSetting +
                  "\"), so no request is sent");
        return;
    }
    HttpClient* web = HttpClient::Current();
    if (!web) {
        Log::Warning("IP location: no web client runs, so no request is sent");
        return;
    }
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    HttpOptions options;
    options.timeoutMs = kTimeoutMs;
    options.maxBytes = kMaxAnswerBytes;
    // Set before Get, so that an answer delivered during the call would clear it last and not
    // leave it stuck at true.
    pending_ = true;
    web->Get(endpoint + "/getIp", [this](const HttpResponse& r) { TakeAddress(r); }, options);
}

void AreaAdMgr::AddressFailed(const std::string& why) {
    是禁区 = false;
    Log::Error("Failed to get city address: " + why);
}

void AreaAdMgr::TakeAddress(const HttpResponse& r) {
    // Cleared before any exit, so failed and unreadable answers end the wait too.
    pending_ = false;
    if (r.result != HttpResult::Ok) {
        std::string why = HttpResultName(r.result);
        // A status of 0 is left out of the message.
        if (r.status) why += " (status " + std::to_string(r.status) + ")";
        if (!r.error.empty()) why += ": " + r.error;
        AddressFailed(why);
        return;
    }
    std::string unreadable;
    const std::optional<AddressResponseBody> answer = AddressResponseBody::Read(r.body, unreadable);
    if (!answer) {
        AddressFailed(unreadable);
        return;
    }
    const std::string& city = answer->data.city;
    Log::Info(city);
    // Cleared first, so the result depends on this answer alone.
    是禁区 = false;
    for (const char* listed : kListedCities)
        if (city == listed) 是禁区 = true;
}

void AreaAdMgr::RequestSpecialDay() {
    if (gotSpecialDayInfo) return;
    // Each entry object with its trailing comma, gathered into one list.
    static const std::regex entry("\\{\"holiday\"[^}]*\\},?");
    // The calendar text is an object keyed by month and day, while the reader is given an array
    // under "specialDays". The pattern skips the outer braces because those are not directly
    // followed by "holiday", and stops at the first closing brace, so entries must not nest
    // objects. The last entry has no comma, hence none is left before the closing bracket.
    std::string joined = "{\"specialDays\":[";
    for (auto it = std::sregex_iterator(holidayMsg.begin(), holidayMsg.end(), entry); it != std::sregex_iterator(); ++it)
        joined += it->str();
    joined += "]}";
    std::string why;
    if (std::optional<SpecialDayList> list = SpecialDayList::Read(joined, &why))
        specialDayList = std::move(*list);
    else
        Log::Error("The holiday calendar could not be read: " + why);
    // Set after a failed reading as well: the same built-in text would fail again. The list then
    // stays as it was.
    gotSpecialDayInfo = true;
    // IsWorkDay is asked only now, so the logged answer already takes the calendar into account.
    Log::Info(std::string("工作日获取成功,今天是工作日:") + (IsWorkDay() ? "True" : "False"));
}

// Takes 8 hours off the local clock, which gives true UTC seconds on a UTC+8 device. For the
// rounding, 1499 ms gives 1, 1500 gives 2 and -1500 gives -2.
int32_t AreaAdMgr::bjNow() {
    const int64_t localMs = DeviceClock::LocalMsSinceEpoch(DeviceClock::NowMs());
    const int64_t ms = localMs - kBeijingOffsetSeconds * 1000;
    // Rounded to the nearest second, halves away from zero.
    const int64_t seconds = ms >= 0 ? (ms + 500) / 1000 : -((-ms + 500) / 1000);
    return static_cast<int32_t>(seconds);
}

// Reads dt as Beijing time whatever the device's zone: 1970-01-01 08:00:00 gives 28800 - 28800 =
// 0.
int32_t AreaAdMgr::GetTimeStamp(const DateTime& dt) {
    return static_cast<int32_t>(dt.SecondsSinceEpoch() - kBeijingOffsetSeconds);
}

DateTime AreaAdMgr::GetDateTime(int64_t timeStamp) { return DeviceClock::LocalFromUtcMs(timeStamp * 1000); }

DateTime AreaAdMgr::GetDateTime(const std::string& timeStamp) {
    int64_t seconds = 0;
    const auto [end, ec] = std::from_chars(timeStamp.data(), timeStamp.data() + timeStamp.size(), seconds);
    // The end test catches trailing text: "12x" parses as 12 but stops early, so it counts as 0.
    // Empty text, a leading space and a number too large for 64 bits end up there as well.
    if (ec != std::errc() || end != timeStamp.data() + timeStamp.size() || timeStamp.empty()) {
        Log::Warning("A time stamp that is not a number was read as 0: \"" + timeStamp + "\"");
        seconds = 0;
    }
    return GetDateTime(seconds);
}

// 6:59 and 20:00 are free, 7:00 and 19:59 are not.
bool AreaAdMgr::IsFreeTime(const DateTime& dt) { return dt.hour < kFreeUntilHour || dt.hour >= kFreeFromHour; }
bool AreaAdMgr::IsFreeTime(int64_t timeStamp) { return IsFreeTime(GetDateTime(timeStamp)); }

bool AreaAdMgr::IsWeekendIn(const DateTime& dt) {
    const int day = dt.DayOfWeek();
    return day == 0 || day == 6;
}
bool AreaAdMgr::IsWeekendIn(int64_t timeStamp) { return IsWeekendIn(GetDateTime(timeStamp)); }

bool AreaAdMgr::InFreeTime() {
    const int32_t now = bjNow();
    // 0 is treated as having no time: InFreeTime and IsWeekend then say false and IsWorkDay says
    // true.
    if (now == 0) return false;
    const DateTime d = GetDateTime(now);
    return IsFreeTime(d) || IsWeekendIn(d);
}

bool AreaAdMgr::IsWeekend() {
    const int32_t now = bjNow();
    if (now == 0) return false;
    return IsWeekendIn(GetDateTime(now));
}

bool AreaAdMgr::IsWorkDay() {
    const int32_t now = bjNow();
    if (now == 0) return true;
    const DateTime d = GetDateTime(now);
    // A listed day overrides the weekend rule, but not the hours. A make-up Sunday (holiday false)
    // is a working day at 10:00 and no longer at 21:00; a listed holiday is not one at any hour.
    // Unlisted days fall through to hours and weekend.
    if (const SpecialDay* day = specialDayList.FindInfo(d)) return !IsFreeTime(d) && !day->holiday;
    return !InFreeTime();
}

void AreaAdMgr::ResetForTests() {
    AreaAdMgr& a = Ins();
    a.是禁区 = false;
    a.禁区判断 = false;
    a.gotSpecialDayInfo = false;
    a.pending_ = false;
    specialDayList = {};
}

}  // namespace ll
