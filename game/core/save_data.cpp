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

// The integer members with their JSON names.
template <class F>
void ForEachInt(SaveData& d, F&& f) {
    f("Money", d.Money);
    f("Progress", d.Progress);
    f("TrashMax", d.TrashMax);
    f("TrashUp", d.TrashUp);
    f("MopMax", d.MopMax);
    f("MopUp", d.MopUp);
    f("FLiving", d.FLiving);
    f("FKitchen", d.FKitchen);
    f("FBathroom", d.FBathroom);
    f("FBedroom", d.FBedroom);
    f("FLivingUp", d.FLivingUp);
    f("FKitchenUp", d.FKitchenUp);
    f("FBathroomUp", d.FBathroomUp);
    f("FBedroomUp", d.FBedroomUp);
}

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

}  // namespace

SaveData SaveData::NewGame() {
    SaveData d;
    d.Money = 100;
    d.Progress = 1;
    d.TimeSpent = 0;
    d.TrashMax = 6;
    d.TrashUp = 45;
    d.MopMax = 4;
    d.MopUp = 50;
    d.FLiving = d.FKitchen = d.FBathroom = d.FBedroom = 1;
    d.FLivingUp = d.FKitchenUp = d.FBathroomUp = d.FBedroomUp = 80;
    d.Inventory = {items::kMoney};
    return d;
}

std::string SaveData::ToJson() const {
    Json j;
    j["DollTaken"] = DollTaken;
    j["Money"] = Money;
    j["Progress"] = Progress;
    j["TimeSpent"] = std::isfinite(TimeSpent) ? TimeSpent : 0.0f;
    j["TrashMax"] = TrashMax;
    j["TrashUp"] = TrashUp;
    j["MopMax"] = MopMax;
    j["MopUp"] = MopUp;
    j["FLiving"] = FLiving;
    j["FKitchen"] = FKitchen;
    j["FBathroom"] = FBathroom;
    j["FBedroom"] = FBedroom;
    j["FLivingUp"] = FLivingUp;
    j["FKitchenUp"] = FKitchenUp;
    j["FBathroomUp"] = FBathroomUp;
    j["FBedroomUp"] = FBedroomUp;
    j["Inventory"] = Inventory;
    return j.dump(4);
}

std::optional<SaveData> SaveData::FromJson(std::string_view text) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    SaveData d = NewGame();
    if (auto it = j.find("DollTaken"); it != j.end() && it->is_boolean())
        d.DollTaken = it->get<bool>();
    else
        Warn("DollTaken");
    if (auto it = j.find("TimeSpent"); it != j.end() && it->is_number() && std::isfinite(it->get<double>())) {
        const double t = it->get<double>();
        d.TimeSpent = static_cast<float>(std::clamp(t, 0.0, static_cast<double>(kMaxTimeSpent)));
        if (t < 0 || t > kMaxTimeSpent) {
            char line[160];
            std::snprintf(line, sizeof line, "Saved game member TimeSpent is %g, out of range; using %g", t,
                          static_cast<double>(d.TimeSpent));
            Log::Warning(line);
        }
    } else {
        Warn("TimeSpent");
    }
    ForEachInt(d, [&](const char* name, int& v) {
        auto it = j.find(name);
        int n = 0;
        if (it != j.end() && ToInt(*it, n))
            v = n;
        else
            Warn(name);
    });
    if (d.Progress < kFirstProgress || d.Progress > kLastProgress) {
        const int nearest = std::clamp(d.Progress, kFirstProgress, kLastProgress);
        Log::Warning("Saved game member Progress is " + std::to_string(d.Progress) + ", which no chapter has; using " +
                     std::to_string(nearest));
        d.Progress = nearest;
    }
    if (auto it = j.find("Inventory"); it != j.end() && it->is_array()) {
        std::vector<int> items;
        bool ok = true;
        if (it->size() > kMaxInventory)
            Log::Warning("Saved game member Inventory has " + std::to_string(it->size()) + " entries; keeping the first " +
                         std::to_string(kMaxInventory));
        for (const Json& e : *it) {
            if (items.size() == kMaxInventory) break;
            int n = 0;
            if (!ToInt(e, n)) {
                ok = false;
                break;
            }
            items.push_back(n);
        }
        if (ok)
            d.Inventory = std::move(items);
        else
            Warn("Inventory");
    } else {
        Warn("Inventory");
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
