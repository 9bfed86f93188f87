// The holiday calendar and the time questions, on a device clock set by the test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "game/publisher/area_ad_mgr.h"

namespace ll {
namespace {

// Seconds east of UTC, 28800 in all. SetNow defaults to it, so device time and Beijing time agree
// unless a test passes another offset.
constexpr int kBeijing = 8 * 3600;

// The calendar and the device clock are static state that outlives a test, so the fixture prepares
// both before each test and puts them back afterwards.
class CalendarTest : public ::testing::Test {
protected:
    CalendarTest() {
        // The reset has to come first: the calendar is prepared once a run, so after an earlier
        // test the request below would otherwise do nothing.
        AreaAdMgr::ResetForTests();
        DeviceClock::utcOffsetSeconds = kBeijing;
        AreaAdMgr::Ins().RequestSpecialDay();
    }
    ~CalendarTest() override {
        DeviceClock::nowMs = nullptr;
        DeviceClock::utcOffsetSeconds.reset();
        AreaAdMgr::ResetForTests();
    }
    // The device clock stands at this local date-time.
    static void SetNow(const DateTime& local, int offsetSeconds = kBeijing) {
        DeviceClock::utcOffsetSeconds = offsetSeconds;
        // Taking the offset off the local seconds gives UTC: 10:00 on 2024-02-04 counts as
        // 1707040800, less 28800 is 1707012000, times 1000 for milliseconds.
        const int64_t utcMs = (local.SecondsSinceEpoch() - offsetSeconds) * 1000;
        // Captured by copy because the function outlives this call. Time then stands still until
        // the clock is set again.
        DeviceClock::nowMs = [utcMs] { return utcMs; };
    }
};

TEST_F(CalendarTest, TheBuiltInCalendarHoldsThe2024DaysOffAndMakeUpDays) {
    const auto& days = AreaAdMgr::specialDayList.specialDays;
    ASSERT_EQ(days.size(), 38u);
    std::set<std::string> off, work;
    // Dropping the five characters "2024-" leaves month and day. A set would hide a date held
    // twice, but 30 days off and 8 make-up days add up to the 38 entries asserted above, which
    // rules out duplicates.
    for (const SpecialDay& d : days) (d.holiday ? off : work).insert(d.date.substr(5));
    const std::set<std::string> expectedOff = {
        "01-01", "02-10", "02-11", "02-12", "02-13", "02-14", "02-15", "02-16", "02-17", "04-04",
        "04-05", "04-06", "05-01", "05-02", "05-03", "05-04", "05-05", "06-08", "06-09", "06-10",
        "09-15", "09-16", "09-17", "10-01", "10-02", "10-03", "10-04", "10-05", "10-06", "10-07"};
    const std::set<std::string> expectedWork = {"02-04", "02-18", "04-07", "04-28", "05-11", "09-14", "09-29", "10-12"};
    EXPECT_EQ(off, expectedOff);
    EXPECT_EQ(work, expectedWork);
    for (const SpecialDay& d : days) EXPECT_TRUE(d.date.starts_with("2024-")) << d.date;
    const SpecialDay& first = days.front();
    EXPECT_TRUE(first.holiday);
    EXPECT_EQ(first.name, "元旦");
    EXPECT_EQ(first.wage, 3);
    EXPECT_EQ(first.date, "2024-01-01");
    EXPECT_EQ(first.rest, 1);
    EXPECT_TRUE(AreaAdMgr::Ins().gotSpecialDayInfo);

    // The text itself is the service's answer: code 0 and the entries keyed by month and day.
    const nlohmann::json j = nlohmann::json::parse(AreaAdMgr::holidayMsg);
    EXPECT_EQ(j["code"], 0);
    EXPECT_EQ(j["holiday"].size(), 38u);
    for (auto& [key, entry] : j["holiday"].items()) EXPECT_EQ(entry["date"], "2024-" + key);
}

TEST_F(CalendarTest, TheCalendarIsPreparedOnceARun) {
    LogCapture log;
    AreaAdMgr::Ins().RequestSpecialDay();
    AreaAdMgr::Ins().CreateInstance();
    EXPECT_EQ(AreaAdMgr::specialDayList.specialDays.size(), 38u);
    // The fixture's own request ran before this capture began, so the message could show here only
    // if the calendar were prepared a second time.
    EXPECT_FALSE(log.Contains("工作日获取成功"));
    AreaAdMgr::ResetForTests();
    AreaAdMgr::Ins().RequestSpecialDay();
    EXPECT_TRUE(log.Contains("工作日获取成功,今天是工作日:"));
}

TEST_F(CalendarTest, FindInfoMatchesTheDateWrittenWithTwoDigitMonthAndDay) {
    const SpecialDayList& list = AreaAdMgr::specialDayList;
    const SpecialDay* newYear = list.FindInfo(DateTime{2024, 1, 1, 23, 59, 59});
    ASSERT_NE(newYear, nullptr);
    EXPECT_EQ(newYear->name, "元旦");
    const SpecialDay* makeUp = list.FindInfo(AreaAdMgr::GetTimeStamp({2024, 2, 4, 10, 0, 0}));
    ASSERT_NE(makeUp, nullptr);
    EXPECT_FALSE(makeUp->holiday);
    EXPECT_EQ(list.FindInfo(DateTime{2024, 3, 13}), nullptr);
    EXPECT_EQ(list.FindInfo(DateTime{2023, 10, 1}), nullptr) << "other years are not in the calendar";
    // Without the leading zeros the key would be "2024-2-4" and miss the calendar's entry.
    EXPECT_EQ(DateKey({2024, 2, 4}), "2024-02-04");
    EXPECT_EQ(DateKey({2024, 10, 12}), "2024-10-12");
}

// The three answers follow different rules. A work day goes by the calendar first and by the
// weekday otherwise, and holds from 07:00 up to but not including 20:00. Free time is a weekend or
// an hour outside that span and ignores the calendar, so national day at 10:00 is neither. The
// weekend goes by the weekday alone, so a make-up Sunday morning is a work day and a weekend at
// once.
TEST_F(CalendarTest, TheGatingAnswersFollowTheCalendarTheHourAndTheWeekday) {
    const struct {
        const char* name;
        DateTime now;
        bool workDay, freeTime, weekend;
    } cases[] = {
        {"make-up working Sunday, morning", {2024, 2, 4, 10, 0, 0}, true, true, true},
        {"make-up working Sunday, evening", {2024, 2, 4, 21, 0, 0}, false, true, true},
        {"make-up working Saturday", {2024, 10, 12, 9, 30, 0}, true, true, true},
        {"national day, a Tuesday", {2024, 10, 1, 10, 0, 0}, false, false, false},
        {"new year's day, a Monday", {2024, 1, 1, 12, 0, 0}, false, false, false},
        {"plain Saturday", {2024, 3, 16, 10, 0, 0}, false, true, true},
        {"plain Sunday", {2024, 3, 17, 15, 0, 0}, false, true, true},
        {"plain Wednesday, 21:00", {2024, 3, 13, 21, 0, 0}, false, true, false},
        {"plain Wednesday, 10:00", {2024, 3, 13, 10, 0, 0}, true, false, false},
        {"plain Wednesday, 06:59", {2024, 3, 13, 6, 59, 0}, false, true, false},
        {"plain Wednesday, 07:00", {2024, 3, 13, 7, 0, 0}, true, false, false},
        {"plain Wednesday, 19:59", {2024, 3, 13, 19, 59, 59}, true, false, false},
        {"plain Wednesday, 20:00", {2024, 3, 13, 20, 0, 0}, false, true, false},
        {"another year's national day, a Wednesday", {2025, 10, 1, 10, 0, 0}, true, false, false},
        {"another year's national day, a Sunday", {2023, 10, 1, 10, 0, 0}, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(c.now);
        EXPECT_EQ(AreaAdMgr::GetDateTime(AreaAdMgr::bjNow()), c.now) << "on UTC+8 the clock reads Beijing time";
        EXPECT_EQ(AreaAdMgr::IsWorkDay(), c.workDay);
        EXPECT_EQ(AreaAdMgr::InFreeTime(), c.freeTime);
        EXPECT_EQ(AreaAdMgr::IsWeekend(), c.weekend);
    }
}

TEST_F(CalendarTest, AClockThatReadsZeroCountsAsAWorkingDayOutsideFreeTime) {
    // On a device on UTC, 08:00 on 1 January 1970 reads 0; read back it would be midnight (free time).
    SetNow({1970, 1, 1, 8, 0, 0}, 0);
    ASSERT_EQ(AreaAdMgr::bjNow(), 0);
    // Asserted first, so that the false from InFreeTime below must come from the treatment of a
    // zero clock and not from the hour.
    ASSERT_TRUE(AreaAdMgr::IsFreeTime(int64_t{0}));
    EXPECT_FALSE(AreaAdMgr::InFreeTime());
    EXPECT_FALSE(AreaAdMgr::IsWeekend());
    EXPECT_TRUE(AreaAdMgr::IsWorkDay());
}

TEST_F(CalendarTest, TimeStampsCountFromEightOClockOnTheFirstDayOf1970AndRoundToTheSecond) {
    EXPECT_EQ(AreaAdMgr::GetTimeStamp({1970, 1, 1, 8, 0, 0}), 0);
    EXPECT_EQ(AreaAdMgr::GetTimeStamp({2024, 2, 4, 10, 0, 0}), 1707012000);  // Unix time of 10:00 in Beijing
    for (const DateTime dt : {DateTime{2024, 2, 29, 23, 59, 59}, DateTime{1999, 12, 31, 0, 0, 1}, DateTime{2037, 6, 1, 12, 0, 0}})
        EXPECT_EQ(AreaAdMgr::GetDateTime(AreaAdMgr::GetTimeStamp(dt)), dt);
    EXPECT_EQ(AreaAdMgr::GetDateTime(std::string("1707012000")), (DateTime{2024, 2, 4, 10, 0, 0}));

    const int64_t at = int64_t{1707012000} * 1000;
    // Half a second rounds up. The last case, 501 ms before the second, is 499 ms past the
    // previous one and so rounds down to 1707011999.
    const struct {
        int64_t ms;
        int32_t expected;
    } rounding[] = {{at, 1707012000}, {at + 499, 1707012000}, {at + 500, 1707012001}, {at - 501, 1707011999}};
    for (const auto& r : rounding) {
        DeviceClock::nowMs = [ms = r.ms] { return ms; };
        EXPECT_EQ(AreaAdMgr::bjNow(), r.expected) << r.ms;
    }
}

TEST_F(CalendarTest, ATimeStampTextThatIsNotANumberIsLoggedAndReadAsZero) {
    // The whole text has to be a number: "12a" must not pass as 12, the leading space is refused,
    // and the last one is too large for 64 bits. The capture is made anew for each text, so one
    // warning means one for that text.
    for (const char* text : {"", "12a", "abc", " 5", "99999999999999999999999"}) {
        LogCapture log;
        EXPECT_EQ(AreaAdMgr::GetDateTime(std::string(text)), AreaAdMgr::GetDateTime(int64_t{0})) << text;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << text;
    }
}

TEST(DateTimeTest, WeekdaysAndDaysCountFromThe1970Epoch) {
    // Weekdays run from 0 for Sunday to 6 for Saturday. The dates include one before the epoch,
    // where the day count is negative, the leap day of 2000, and the day after 28 February 2100, a
    // century year without a leap day.
    const struct {
        DateTime dt;
        int weekday;
    } cases[] = {{{1970, 1, 1}, 4}, {{1969, 12, 31}, 3}, {{2000, 2, 29}, 2}, {{2024, 2, 4}, 0}, {{2024, 3, 16}, 6}, {{2100, 3, 1}, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.dt.DayOfWeek(), c.weekday) << DateKey(c.dt);
        EXPECT_EQ(DateTime::FromSecondsSinceEpoch(c.dt.SecondsSinceEpoch()), c.dt) << DateKey(c.dt);
    }
    // One second before the epoch needs division that rounds down; rounding towards zero would
    // land on the wrong day.
    EXPECT_EQ(DateTime::FromSecondsSinceEpoch(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
}

}  // namespace
}  // namespace ll
