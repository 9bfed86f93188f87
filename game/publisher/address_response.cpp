/*
 * Turns the location service's text into a typed answer. Read checks from the outside in (JSON,
 * object, "data", "city") and leaves at the first failure with a reason in error. Only then is the
 * body filled, so a caller gets either nothing or an answer with a text city.
 */
#include "game/publisher/address_response.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace ll {

namespace {

// The type is tested before get, which would throw on a number or null; out then keeps what it
// held.
void ReadText(const nlohmann::json& o, const char* key, std::string& out) {
    if (auto it = o.find(key); it != o.end() && it->is_string()) out = it->get<std::string>();
}

}  // namespace

std::optional<AddressResponseBody> AddressResponseBody::Read(std::string_view json, std::string& error) {
    // The false turns exceptions off: malformed text gives a discarded value, tested next, instead
    // of a throw.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    auto data = j.find("data");
    if (data == j.end() || !data->is_object()) {
        error = "the answer has no \"data\" object";
        return std::nullopt;
    }
    auto city = data->find("city");
    if (city == data->end() || !city->is_string()) {
        error = "the answer has no city";
        return std::nullopt;
    }
    AddressResponseBody body;
    if (auto code = j.find("code"); code != j.end() && code->is_number_integer()) {
        const int64_t c = code->get<int64_t>();
        // Compared in 64 bits before narrowing: 4294967297 would otherwise be cut to 1, but here
        // code keeps its default 0. A non-zero code does not reject the answer.
        if (c >= INT32_MIN && c <= INT32_MAX) body.code = static_cast<int32_t>(c);
    }
    ReadText(*data, "country", body.data.country);
    ReadText(*data, "province", body.data.province);
    ReadText(*data, "ip", body.data.ip);
    body.data.city = city->get<std::string>();
    if (auto t = data->find("server_time"); t != data->end() && t->is_number_integer()) body.data.server_time = t->get<int64_t>();
    return body;
}

}  // namespace ll
