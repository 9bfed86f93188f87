#pragma once
// Every stored setting with its default and range, and the rules every step operation follows.
#include <span>
#include <string_view>

#include "engine/core/settings_store.h"

namespace ll {

class Pause;

// A stored setting: its key, its value when nothing is stored, its range, and the menu's working
// copy that every scene start reads it into (none for "Initial"). These are the only defaults:
// the menu's fields start from them and every reader of the store falls back to them.
struct SettingKey {
    std::string_view key;
    int defaultValue;
    int min;
    int max;
    int Pause::*field = nullptr;
};

// In the order the menu reads them at scene start ("Initial" and "Language" first).
std::span<const SettingKey> SettingKeys();
const SettingKey* FindSettingKey(std::string_view key);

// The stored value, or the key's default when absent. A stored value outside the range is returned
// unchanged: the step operations walk it back one step at a time.
int ReadSetting(const SettingsStore& store, const SettingKey& key);
int ReadSetting(const SettingsStore& store, std::string_view key);
// One step up or down within the key's range (StepUp, StepDown).
int StepSetting(int value, std::string_view key, bool up);

// Up and Down move by one within the range and stop at its ends; a value already past an end is
// not moved further out. Toggle turns 0 into 1 and 1 into 0 and leaves anything else alone.
int StepUp(int value, int max);
int StepDown(int value, int min);
int Toggle(int value);

// Graphics memory in thousands of megabytes with two decimals, halves to the even neighbour.
float ThousandsOfMegabytes(long long megabytes);
// The first run's graphics preset from graphics memory in thousands of megabytes:
// more than 5 very high (4), more than 3 high (3), more than 1 medium (2), else low (1).
int PresetForGraphicsMemory(float thousands);

}  // namespace ll
