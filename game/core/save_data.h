#pragma once
// The one saved game: a record kept as indented JSON under the stored key "DATA".
// Members are written in this order and read by name, so a record in any order loads the same.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/settings_store.h"
#include "game/core/items.h"

namespace ll {

// Every saved member, in the record's order: its type, its name (the same in the stored record),
// its value in a new game and its value in a scene played with no save at all (the hub's start).
// The record's members, its reader and writer, the hub's copy and the state report all come from
// this one list: adding a saved field is one line here plus its test. A double is a duration in
// seconds, summed in double on the hub and stored as a float. TrashMax and MopMax are the bag's
// and the mop's capacities, TrashUp and MopUp the prices of their next upgrades; F<room> is a
// room's furniture level and F<room>Up the price of its next one. A list value here can hold one
// entry at most (a comma would split the macro's arguments).
#define LL_SAVED_FIELDS(X)                         \
    X(bool, DollTaken, false, false)               \
    X(int, Money, 100, 50)                         \
    X(int, Progress, 1, 0)                         \
    X(double, TimeSpent, 0, 0)                     \
    X(int, TrashMax, 6, 4)                         \
    X(int, TrashUp, 45, 45)                        \
    X(int, MopMax, 4, 4)                           \
    X(int, MopUp, 50, 50)                          \
    X(int, FLiving, 1, 0)                          \
    X(int, FKitchen, 1, 0)                         \
    X(int, FBathroom, 1, 0)                        \
    X(int, FBedroom, 1, 0)                         \
    X(int, FLivingUp, 80, 0)                       \
    X(int, FKitchenUp, 80, 0)                      \
    X(int, FBathroomUp, 80, 0)                     \
    X(int, FBedroomUp, 80, 0)                      \
    X(std::vector<int>, Inventory, {items::kMoney}, {})

// A record made without values has every number 0 and no inventory.
struct SaveData {
#define LL_SAVED_MEMBER(type, name, newGame, noSave) type name{};
    LL_SAVED_FIELDS(LL_SAVED_MEMBER)
#undef LL_SAVED_MEMBER

    // The record a new game starts from: $100, scene 1, the money entry (6) in the inventory,
    // a bag of 6 (next upgrade $45), a mop of 4 ($50), every room's furniture at level 1 ($80).
    static SaveData NewGame();
    // What the hub holds in a scene played with no save: $50, progress 0, a bag and a mop of 4.
    static SaveData NoSave();

    std::string ToJson() const;
    // nullopt when the text is not a JSON object. Members that are missing or of the wrong kind
    // take their new-game values (each logged as a warning); a progress no chapter has becomes the
    // nearest one that does, play time is held to [0, kMaxTimeSpent] and the inventory to its first
    // kMaxInventory entries (each logged).
    static std::optional<SaveData> FromJson(std::string_view text);

    bool operator==(const SaveData&) const = default;
};

// Calls f(name, member) for every saved member in the record's order; Data is SaveData or
// const SaveData.
template <class Data, class F>
void ForEachSaved(Data& d, F&& f) {
#define LL_SAVED_VISIT(type, name, newGame, noSave) f(#name, d.name);
    LL_SAVED_FIELDS(LL_SAVED_VISIT)
#undef LL_SAVED_VISIT
}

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
