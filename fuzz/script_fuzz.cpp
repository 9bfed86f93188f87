// Arbitrary bytes as an input script: the parser must never crash, a rejected script says which
// line, and an accepted one has its steps in time order with sane times and durations.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ll::ScriptParseResult r = ll::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.ok()) {
        if (!r.steps.empty() || r.error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    double last = -INFINITY;
    for (const ll::ScriptStep& s : r.steps) {
        if (!std::isfinite(s.at) || !std::isfinite(s.duration) || !std::isfinite(s.value) || s.at < last) std::abort();
        last = s.at;
    }
    return 0;
}
