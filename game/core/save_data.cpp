#include "game/core/save_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/items.h"

namespace ll {
namespace {

using Json = nlohmann::ordered_json;

// A whole number in the 32-bit range; one written with a decimal point counts when it is whole.
// Anything else (out of range, above the 64-bit range, another kind) is not read.
bool ToInt(const Json& v, int& out) {
    if (v.is_number_unsigned()) {
        const uint64_t n = v.get<uint64_t>();
        if (n > static_cast<uint64_t>(INT32_MAX)) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

void Warn(const char* member) {
    Log::Warning(std::string("Saved game member ") + member + " is missing or unreadable; using the new-game value");
}

// One reader a member kind; each leaves the member at its new-game value when the stored one
// will not do.
void ReadMember(const Json& v, const char* name, bool& out) {
    if (v.is_boolean())
        out = v.get<bool>();
    else
        Warn(name);
}

void ReadMember(const Json& v, const char* name, int& out) {
    if (!ToInt(v, out)) Warn(name);
}

// A duration in seconds, held to [0, kMaxTimeSpent].
void ReadMember(const Json& v, const char* name, double& out) {
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        Warn(name);
        return;
    }
    const double t = v.get<double>();
    out = static_cast<float>(std::clamp(t, 0.0, static_cast<double>(kMaxTimeSpent)));
    if (t < 0 || t > kMaxTimeSpent) {
        char line[160];
        std::snprintf(line, sizeof line, "Saved game member %s is %g, out of range; using %g", name, t, out);
        Log::Warning(line);
    }
}

// A list of whole numbers, cut to its first kMaxInventory entries; one bad entry rejects the list.
void ReadMember(const Json& v, const char* name, std::vector<int>& out) {
    if (!v.is_array()) {
        Warn(name);
        return;
    }
    std::vector<int> codes;
    if (v.size() > kMaxInventory)
        Log::Warning(std::string("Saved game member ") + name + " has " + std::to_string(v.size()) +
                     " entries; keeping the first " + std::to_string(kMaxInventory));
    for (const Json& e : v) {
        if (codes.size() == kMaxInventory) break;
        int n = 0;
        if (!ToInt(e, n)) {
            Warn(name);
            return;
        }
        codes.push_back(n);
    }
    out = std::move(codes);
}

template <class T>
void WriteMember(Json& j, const char* name, const T& v) {
    j[name] = v;
}

// Play time is stored as a float, as it always was.
void WriteMember(Json& j, const char* name, double v) {
    const float f = static_cast<float>(v);
    j[name] = std::isfinite(f) ? f : 0.0f;
}

}  // namespace

SaveData SaveData::NewGame() {
    SaveData d;
#define LL_NEW_GAME_VALUE(type, name, newGame, noSave) d.name = newGame;
    LL_SAVED_FIELDS(LL_NEW_GAME_VALUE)
#undef LL_NEW_GAME_VALUE
    return d;
}

SaveData SaveData::NoSave() {
    SaveData d;
#define LL_NO_SAVE_VALUE(type, name, newGame, noSave) d.name = noSave;
    LL_SAVED_FIELDS(LL_NO_SAVE_VALUE)
#undef LL_NO_SAVE_VALUE
    return d;
}

std::string SaveData::ToJson() const {
    Json j;
    ForEachSaved(*this, [&j](const char* name, const auto& v) { WriteMember(j, name, v); });
    return j.dump(4);
}

std::optional<SaveData> SaveData::FromJson(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    SaveData d = NewGame();
    ForEachSaved(d, [&j](const char* name, auto& v) {
        if (auto it = j.find(name); it != j.end())
            ReadMember(*it, name, v);
        else
            Warn(name);
    });
    if (d.Progress < kFirstProgress || d.Progress > kLastProgress) {
        const int nearest = std::clamp(d.Progress, kFirstProgress, kLastProgress);
        Log::Warning("Saved game member Progress is " + std::to_string(d.Progress) + ", which no chapter has; using " +
                     std::to_string(nearest));
        d.Progress = nearest;
    }
    return d;
}

std::optional<SaveData> ReadSave(SettingsStore& store) {
    const std::string text = store.GetString(kSaveKey, "");
    if (text.empty()) {
        Log::Warning("Save file not found!");
        return std::nullopt;
    }
    std::optional<SaveData> d = SaveData::FromJson(text);
    if (!d) {
        // Keep what was there: a later build, or a person, may still recover it.
        std::string aside = std::string(kSaveKey) + ".unreadable";
        for (int n = 2; store.HasKey(aside) && store.GetString(aside) != text; ++n)
            aside = std::string(kSaveKey) + ".unreadable-" + std::to_string(n);
        store.SetString(aside, text);
        store.DeleteKey(kSaveKey);
        Log::Warning("The saved game could not be read; it is kept as " + aside + " and a new game starts");
    }
    return d;
}

void WriteSave(SettingsStore& store, const SaveData& data) { store.SetString(kSaveKey, data.ToJson()); }

}  // namespace ll
