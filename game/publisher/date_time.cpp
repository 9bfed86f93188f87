/*
 * Converts between calendar dates, seconds since 1970 and the device's local time by integer
 * arithmetic. DaysFromCivil and FromSecondsSinceEpoch are inverses built on years that start in
 * March, which puts the leap day last. DeviceClock supplies the moment and the zone offset, each
 * replaceable through a static, and hands local seconds to DateTime. Divisions that may meet
 * moments before 1970 go through FloorDiv.
 */
#include "game/publisher/date_time.h"

#include <chrono>
#include <ctime>

namespace ll {

std::function<int64_t()> DeviceClock::nowMs;
std::optional<int> DeviceClock::utcOffsetSeconds;

namespace {

// Rounds down where C++ division rounds towards zero: -1 / 86400 is 0, but the remainder is
// non-zero and the signs differ, so the result is -1, the day before.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The system zone's offset at a moment (daylight saving included).
int SystemOffsetSeconds(int64_t utcSeconds) {
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // If the system cannot convert the moment, the offset is 0 and local time equals UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

int64_t DaysFromCivil(int year, int month, int day) {
    // January and February belong to the previous March-based year. 1970-01-01 gives y 1969, era
    // 4, yoe 369, mp 10, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    // The fraction gives the days before month mp, counted from March: 0 for March, 31 for April,
    // 61 for May.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int DateTime::DayOfWeek() const {
    const int64_t d = DaysFromCivil(year, month, day);
    // d % 7 may be as low as -6; adding 11 (4 for Thursday plus 7) keeps it positive. Day 0 gives
    // 4, day -1 gives 3, Wednesday.
    return static_cast<int>(((d % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

int64_t DateTime::SecondsSinceEpoch() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSecondsSinceEpoch(int64_t seconds) {
    // For -1 second, days is -1 and rest 86399, which yields 1969-12-31 23:59:59.
    const int64_t days = FloorDiv(seconds, 86400);
    const int64_t rest = seconds - days * 86400;
    // Civil from days (the inverse of DaysFromCivil).
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The correction terms take out the leap days, so that the last day of a leap year does not
    // slip into the next year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    DateTime dt;
    dt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Turns the March-based month back: 0 is March, 9 December, 10 January; the year below gains
    // one for January and February.
    dt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    dt.year = static_cast<int>(yoe + era * 400 + (dt.month <= 2));
    dt.hour = static_cast<int>(rest / 3600);
    dt.minute = static_cast<int>(rest % 3600 / 60);
    dt.second = static_cast<int>(rest % 60);
    return dt;
}

int64_t DeviceClock::NowMs() {
    if (nowMs) return nowMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DeviceClock::LocalMsSinceEpoch(int64_t utcMs) {
    // A fixed offset wins; otherwise the zone is asked for this very moment, so a summer date gets
    // its summer offset even in winter.
    const int offset = utcOffsetSeconds ? *utcOffsetSeconds : SystemOffsetSeconds(FloorDiv(utcMs, 1000));
    return utcMs + static_cast<int64_t>(offset) * 1000;
}

DateTime DeviceClock::LocalFromUtcMs(int64_t ms) {
    return DateTime::FromSecondsSinceEpoch(FloorDiv(LocalMsSinceEpoch(ms), 1000));
}

}  // namespace ll
