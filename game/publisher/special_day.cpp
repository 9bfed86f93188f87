/*
 * Parses the holiday calendar from JSON and finds entries by comparing date text. Read keeps the
 * entries in input order, and both lookups go through DateKey, so the date strings must have
 * exactly its format.
 */
#include "game/publisher/special_day.h"

#include <cstdint>
#include <cstdio>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/publisher/area_ad_mgr.h"

namespace ll {

std::string DateKey(const DateTime& dt) {
    char text[32];
    // Month and day are zero-padded: 2024, 2, 4 gives "2024-02-04", which an entry written
    // "2024-2-4" would not match.
    std::snprintf(text, sizeof text, "%d-%02d-%02d", dt.year, dt.month, dt.day);
    return text;
}

const SpecialDay* SpecialDayList::FindInfo(const DateTime& dt) const {
    const std::string key = DateKey(dt);
    for (const SpecialDay& d : specialDays)
        if (d.date == key) return &d;
    return nullptr;
}

const SpecialDay* SpecialDayList::FindInfo(int64_t timeStamp) const { return FindInfo(AreaAdMgr::GetDateTime(timeStamp)); }

namespace {

template <class T>
void ReadField(const nlohmann::json& o, const char* key, T& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else {
        if (it->is_number_integer()) {
            const int64_t v = it->template get<int64_t>();
            // Checked before narrowing: 3000000000 leaves the default in place instead of wrapping
            // to a negative number.
            if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<T>(v);
        }
    }
}

}  // namespace

std::optional<SpecialDayList> SpecialDayList::Read(std::string_view json, std::string* error) {
    // With exceptions turned off, malformed text yields a discarded value, which is tested below.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    auto fail = [&](const char* why) -> std::optional<SpecialDayList> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not an object");
    auto list = j.find("specialDays");
    if (list == j.end() || !list->is_array()) return fail("no list of special days");
    SpecialDayList out;
    for (const auto& e : *list) {
        // One bad element does not reject the calendar, while an object without usable fields is
        // still added with its defaults.
        if (!e.is_object()) continue;
        SpecialDay d;
        ReadField(e, "holiday", d.holiday);
        ReadField(e, "name", d.name);
        ReadField(e, "wage", d.wage);
        ReadField(e, "after", d.after);
        ReadField(e, "date", d.date);
        ReadField(e, "rest", d.rest);
        out.specialDays.push_back(std::move(d));
    }
    return out;
}

}  // namespace ll
