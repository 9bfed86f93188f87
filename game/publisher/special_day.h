#pragma once
// The holiday calendar: days off and make-up working days, looked up by date.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/publisher/date_time.h"

namespace ll {

struct SpecialDay {
    bool holiday = false;  // true: a day off; false: a make-up working day
    std::string name;
    int32_t wage = 0;      // the pay multiple
    bool after = false;
    std::string date;      // "2024-02-04"
    int32_t rest = 0;
};

struct SpecialDayList {
    std::vector<SpecialDay> specialDays;

    // The first entry for the date (year "-" two-digit month "-" two-digit day), or none.
    const SpecialDay* FindInfo(const DateTime& dt) const;
    const SpecialDay* FindInfo(int64_t timeStamp) const;

    // Reads {"specialDays":[...]}; fields that are missing or of another kind keep their
    // defaults. None (and the reason in error) if the text is not such an object.
    static std::optional<SpecialDayList> Read(std::string_view json, std::string* error = nullptr);
};

// "2024-02-04" for that date.
std::string DateKey(const DateTime& dt);

}  // namespace ll
