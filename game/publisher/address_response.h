#pragma once
// The IP-location service's answer: {"code":0,"data":{"country":..,"province":..,"city":..,
// "ip":..,"server_time":..}}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ll {

struct AddressData {
    std::string country, province, city, ip;
    int64_t server_time = 0;
};

struct AddressResponseBody {
    int32_t code = 0;
    AddressData data;

    // None (and why in error) unless the text is a JSON object whose "data" is an object with a
    // text "city"; the other fields keep their defaults when missing or of another kind.
    static std::optional<AddressResponseBody> Read(std::string_view json, std::string& error);
};

}  // namespace ll
