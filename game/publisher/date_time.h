#pragma once
// A calendar date and clock time as the device shows it (no zone attached), and the device's
// clock and zone behind a seam so that tests can stand anywhere in time.
#include <cstdint>
#include <functional>
#include <optional>

namespace ll {

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    // 0 Sunday .. 6 Saturday.
    int DayOfWeek() const;
    // Seconds from 1970-01-01 00:00:00 of the same calendar (no zone).
    int64_t SecondsSinceEpoch() const;
    static DateTime FromSecondsSinceEpoch(int64_t seconds);
    bool operator==(const DateTime&) const = default;
};

// Days from 1970-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day);

struct DeviceClock {
    // Milliseconds since 1970-01-01 00:00 UTC; unset: the system clock.
    static std::function<int64_t()> nowMs;
    // The device's zone as a fixed offset from UTC in seconds; unset: the system's zone.
    static std::optional<int> utcOffsetSeconds;

    static int64_t NowMs();
    // The device's local date-time of a moment given in milliseconds since 1970 UTC.
    static DateTime LocalFromUtcMs(int64_t ms);
    // The milliseconds within the second of that local time are kept apart for rounding.
    static int64_t LocalMsSinceEpoch(int64_t utcMs);
};

}  // namespace ll
