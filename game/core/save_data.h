#pragma once
// The one saved game: a record kept as indented JSON under the stored key "DATA".
// Members are written in this order and read by name, so a record in any order loads the same.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/settings_store.h"

namespace ll {

struct SaveData {
    bool DollTaken = false;
    int Money = 0;
    int Progress = 0;
    float TimeSpent = 0;
    int TrashMax = 0;
    int TrashUp = 0;
    int MopMax = 0;
    int MopUp = 0;
    int FLiving = 0;
    int FKitchen = 0;
    int FBathroom = 0;
    int FBedroom = 0;
    int FLivingUp = 0;
    int FKitchenUp = 0;
    int FBathroomUp = 0;
    int FBedroomUp = 0;
    std::vector<int> Inventory;

    // The record a new game starts from: $100, scene 1, the money entry (6) in the inventory,
    // a bag of 6 (next upgrade $45), a mop of 4 ($50), every room's furniture at level 1 ($80).
    static SaveData NewGame();

    std::string ToJson() const;
    // nullopt when the text is not a JSON object. Members that are missing or of the wrong kind
    // take their new-game values (each logged as a warning); a progress no chapter has becomes the
    // nearest one that does, play time is held to [0, kMaxTimeSpent] and the inventory to its first
    // kMaxInventory entries (each logged).
    static std::optional<SaveData> FromJson(std::string_view text);

    bool operator==(const SaveData&) const = default;
};

inline constexpr const char* kSaveKey = "DATA";
// The progress numbers a save can hold: a new game starts at the first day, the last night
// saves itself.
inline constexpr int kFirstProgress = 1;
inline constexpr int kLastProgress = 14;
// Sane limits for what a save may hold: play time in seconds (about 2800 hours) and the number of
// inventory entries (the whole game hands out a few dozen).
inline constexpr float kMaxTimeSpent = 1e7f;
inline constexpr size_t kMaxInventory = 256;

// Reads the saved game. No "DATA": the warning "Save file not found!" and nullopt. Unreadable text:
// a warning, the text kept under "DATA.unreadable" (never silently lost), and nullopt.
std::optional<SaveData> ReadSave(SettingsStore& store);
void WriteSave(SettingsStore& store, const SaveData& data);

}  // namespace ll
