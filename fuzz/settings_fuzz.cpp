// Feeds arbitrary bytes to the stored-settings reader: it must never crash, and whatever it accepts
// must read back through the typed getters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ll::Log::SetQuiet(true);
    ll::SettingsStore store;
    if (store.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size)))
        for (const std::string& key : store.Keys()) {
            (void)store.GetInt(key, 0);
            (void)store.GetString(key, "");
        }
    ll::Log::Clear();
    return 0;
}
