// Arbitrary bytes as the settings file on disk, loaded the way the game loads it at start: the
// store reads the file, the menu reads every setting and the saved game is read from "DATA".
// Nothing may crash, a change must be written as valid UTF-8 JSON, and after a restart every value
// reads back as it was (kept values included).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "engine/core/utf8.h"
#include "game/core/save_data.h"
#include "game/settings/settings_keys.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path dir = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("ll-settings-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ll::Log::SetQuiet(true);
    const fs::path file = Folder() / "settings.json";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Folder(), ec)) fs::remove_all(e.path(), ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    ll::SettingsStore store(file);
    store.beforeReplace = nullptr;
    store.Load();
    for (const ll::SettingKey& k : ll::SettingKeys()) (void)ll::ReadSetting(store, k.key);
    const std::optional<ll::SaveData> save = ll::ReadSave(store);
    if (save && (save->Progress < ll::kFirstProgress || save->Progress > ll::kLastProgress ||
                 save->Inventory.size() > ll::kMaxInventory || !(save->TimeSpent >= 0) ||
                 save->TimeSpent > ll::kMaxTimeSpent))
        std::abort();

    // A change is written: the file is UTF-8 JSON, and a restart reads back the same values.
    store.SetInt("Language", store.GetInt("Language", 0) == 1 ? 2 : 1);
    const std::string written = ReadAll(file);
    if (fs::exists(file) && store.Writable()) {
        if (!ll::IsValidUtf8(written)) std::abort();
        if (nlohmann::json::parse(written, nullptr, false).is_discarded()) std::abort();
        ll::SettingsStore again(file);
        again.Load();
        if (again.All() != store.All() || again.Keys() != store.Keys()) std::abort();
    }
    ll::Log::Clear();
    return 0;
}
