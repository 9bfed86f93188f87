// Arbitrary bytes as the saved game: the reader must never crash, and a record it accepts must
// write and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ll::Log::SetQuiet(true);
    auto record = ll::SaveData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (record) {
        auto again = ll::SaveData::FromJson(record->ToJson());
        if (!again || !(*again == *record)) std::abort();
    }
    ll::Log::Clear();
    return 0;
}
