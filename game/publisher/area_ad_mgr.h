#pragma once
// The region and holiday service of the publisher layer. It answers what an advert policy may ask:
// is the player in one of the listed cities (by IP location, one request a run), is it free time
// (evening, night or weekend) and is today a working day by the official holiday calendar. The
// clock is the device clock read as Beijing time (exact on a device set to UTC+8). Nothing in the
// game consults the answers yet; they are kept for the run and never stored.
//
// The IP-location address is the stored text "IPLocationEndpoint", empty by default: then no
// request is sent, as a desktop game does not send its player's address anywhere unasked. The
// request goes through the frame loop's web client and never holds up a frame.
#include <cstdint>
#include <string>

#include "game/publisher/address_response.h"
#include "game/publisher/date_time.h"
#include "game/publisher/special_day.h"

namespace ll {

struct HttpResponse;

class AreaAdMgr {
public:
    static constexpr const char* kEndpointSetting = "IPLocationEndpoint";
    static constexpr int kTimeoutMs = 4000;
    static constexpr size_t kMaxAnswerBytes = 64 * 1024;
    // Free time: before 7:00 or from 20:00.
    static constexpr int kFreeUntilHour = 7;
    static constexpr int kFreeFromHour = 20;

    static AreaAdMgr& Ins();

    bool 是禁区 = false;             // the located city is one of the listed cities
    bool 禁区判断 = false;           // the IP-location request was started (once a run)
    bool gotSpecialDayInfo = false;  // the calendar is prepared (once a run)
    static SpecialDayList specialDayList;
    static const std::string holidayMsg;

    void RequestAdress();
    void RequestSpecialDay();
    void CreateInstance();

    // Seconds from 1970-01-01 08:00:00 to the device's local date-time now, rounded.
    static int32_t bjNow();
    static int32_t GetTimeStamp(const DateTime& dt);
    // The device's local date-time of 1970-01-01 00:00 UTC plus the seconds.
    static DateTime GetDateTime(int64_t timeStamp);
    // The same for a decimal text; text that is not a number is logged and read as 0.
    static DateTime GetDateTime(const std::string& timeStamp);
    static bool IsFreeTime(const DateTime& dt);
    static bool IsFreeTime(int64_t timeStamp);
    static bool IsWeekendIn(const DateTime& dt);
    static bool IsWeekendIn(int64_t timeStamp);
    static bool InFreeTime();
    static bool IsWeekend();
    static bool IsWorkDay();

    // Handles the IP-location answer: logs the city and sets 是禁区; a failed or unreadable answer
    // is logged as an error and leaves it false.
    void TakeAddress(const HttpResponse& response);
    bool RequestPending() const { return pending_; }

    // A fresh run (tests).
    static void ResetForTests();

private:
    AreaAdMgr() = default;
    void AddressFailed(const std::string& why);
    bool pending_ = false;
};

}  // namespace ll
