/*
 * Checks the plain settings functions without a scene. Reading a key gives its default when
 * nothing is stored, stepping and toggling work on bare integers, and a memory size is rounded
 * before a graphics preset is chosen from it. Many cases sit at or beyond the edges of a range,
 * where an odd value is kept and not clamped.
 */
#include <gtest/gtest.h>

#include "game/settings/settings_keys.h"

namespace ll {
namespace {

TEST(SettingKeys, AnEmptyStoreReadsEveryDefault) {
    SettingsStore empty;
    const std::pair<const char*, int> expected[] = {
        {"FOV", 60}, {"MouseSensitivity", 4}, {"VolumeMaster", 10}, {"VolumeMenu", 5}, {"WindowMode", 1},
        {"MaxFPS", 3}, {"VSync", 1}, {"GraphicsPreset", 4}, {"Crouch", 1}, {"FilmNoise", 0}, {"ScreenRes", 999},
        {"Initial", 0}, {"Language", 0}};
    for (auto [key, value] : expected) EXPECT_EQ(ReadSetting(empty, key), value) << key;
    // Only thirteen keys are read above, so the size check is what notices a key being added or
    // removed.
    EXPECT_EQ(SettingKeys().size(), 35u);
}

TEST(SettingKeys, StoredValuesOutsideTheRangeAreUsedUnchanged) {
    SettingsStore store;
    store.SetInt("FOV", 200);
    EXPECT_EQ(ReadSetting(store, "FOV"), 200);
}

TEST(SettingSteps, UpDownStopAtTheEndsAndWalkBackFromOutside) {
    struct Case {
        int value, min, max, up, down;
    };
    const Case cases[] = {
        {5, 1, 10, 6, 4}, {10, 1, 10, 10, 9}, {1, 1, 10, 2, 1},
        {12, 1, 10, 12, 11},  // above the range: not raised further, lowered one step
        {-3, 0, 10, -2, -3},  // below the range: raised one step, not lowered further
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepUp(c.value, c.max), c.up) << c.value;
        EXPECT_EQ(StepDown(c.value, c.min), c.down) << c.value;
    }
}

TEST(SettingSteps, ToggleLeavesOddValuesAlone) {
    EXPECT_EQ(Toggle(0), 1);
    EXPECT_EQ(Toggle(1), 0);
    EXPECT_EQ(Toggle(2), 2);
    EXPECT_EQ(Toggle(-1), -1);
}

TEST(GraphicsMemory, FirstRunPresetAndRounding) {
    struct Case {
        long long mb;
        float thousands;
        int preset;
    };
    // The preset follows the rounded figure: 3001 MB becomes 3.0 and stays at preset 2, while 3010
    // MB becomes 3.01 and moves to 3.
    const Case cases[] = {
        {2048, 2.05f, 2}, {1000, 1.0f, 1}, {3000, 3.0f, 2}, {3001, 3.0f, 2}, {3010, 3.01f, 3},
        {8192, 8.19f, 4}, {5000, 5.0f, 3}, {0, 0.0f, 1},
        {2125, 2.12f, 2},  // 212.5 hundredths: the half goes to the even neighbour
        {2135, 2.14f, 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ThousandsOfMegabytes(c.mb), c.thousands, 1e-6) << c.mb;
        EXPECT_EQ(PresetForGraphicsMemory(ThousandsOfMegabytes(c.mb)), c.preset) << c.mb;
    }
}

}  // namespace
}  // namespace ll
