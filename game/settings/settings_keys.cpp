/*
 * Holds the table of stored settings and the small integer rules that read and step them. A read
 * by name looks up the row and asks the store with that row's default; a step looks up the same
 * row and stops at its max or min. Nothing here keeps state, so calls may come in any order. The
 * two graphics-memory functions form a chain of their own: megabytes become rounded thousands, and
 * those choose a preset from 1 to 4.
 */
#include "game/settings/settings_keys.h"

#include <array>
#include <cmath>
#include <string>

#include "game/core/pause.h"

namespace ll {
namespace {

// Columns are key, default, min, max and field. The size must equal the row count: a larger one
// would add rows with an empty key. ScreenRes defaults to 999, which marks "no choice made" and is
// not a list index.
constexpr std::array<SettingKey, 35> kKeys = {{
    {"Initial", 0, 0, 1},
    {"Language", 0, 0, 11, &Pause::Language},
    {"WalkByDefault", 0, 0, 1, &Pause::Walk},
    {"Crouch", 1, 0, 1, &Pause::Crouch},
    {"TCrosshair", 1, 0, 1, &Pause::TCrosshair},
    {"CharaBody", 1, 0, 1, &Pause::CharaBody},
    {"FOV", 60, 45, 75, &Pause::FOV},
    {"MouseSensitivity", 4, 1, 10, &Pause::MouseSensitivity},
    {"FOVToMouse", 4, 1, 10, &Pause::FOVToMouse},
    {"CameraSmooth", 4, 1, 10, &Pause::CameraSmooth},
    {"CameraWobble", 1, 0, 1, &Pause::CameraWobble},
    {"VolumeMaster", 10, 0, 10, &Pause::VolumeMaster},
    {"VolumeBGM", 10, 0, 10, &Pause::VolumeBGM},
    {"VolumeSE", 10, 0, 10, &Pause::VolumeSE},
    {"VolumeMenu", 5, 0, 10, &Pause::VolumeMenu},
    {"WindowMode", 1, 0, 1, &Pause::WindowMode},
    {"ScreenRes", 999, 0, 999, &Pause::CurrentResolutionIndex},
    {"MaxFPS", 3, 0, 3, &Pause::MaxFPS},
    {"VSync", 1, 0, 1, &Pause::VSync},
    {"Brightness", 7, 1, 10, &Pause::Brightness},
    {"GraphicsPreset", 4, 0, 4, &Pause::GraphicsPreset},
    {"TextureQuality", 3, 0, 3, &Pause::TextureQuality},
    {"AntiAliasing", 3, 0, 3, &Pause::AntiAliasing},
    {"AmbientOcclusion", 1, 0, 1, &Pause::AmbientOcclusion},
    {"ScreenSpaceReflections", 1, 0, 1, &Pause::ScreenSpaceReflections},
    {"Volumetric", 1, 0, 1, &Pause::Volumetric},
    {"ShadowQuality", 3, 0, 3, &Pause::ShadowQuality},
    {"Bloom", 1, 0, 1, &Pause::Bloom},
    {"LensFlare", 1, 0, 1, &Pause::LensFlare},
    {"ChromaticAberration", 1, 0, 1, &Pause::ChromaticAberration},
    {"FilmNoise", 0, 0, 1, &Pause::FilmNoise},
    {"DepthOfField", 1, 0, 1, &Pause::DepthOfField},
    {"MotionBlur", 1, 0, 1, &Pause::MotionBlur},
    {"Jitter", 0, 0, 1, &Pause::Jitter},
    {"Bleed", 0, 0, 1, &Pause::Bleed},
}};

}  // namespace

std::span<const SettingKey> SettingKeys() { return kKeys; }

// The pointer refers to the constant table, so it stays valid; an unknown key gives null.
const SettingKey* FindSettingKey(std::string_view key) {
    for (const SettingKey& k : kKeys)
        if (k.key == key) return &k;
    return nullptr;
}

int ReadSetting(const SettingsStore& store, const SettingKey& key) {
    return store.GetInt(std::string(key.key), key.defaultValue);
}

int ReadSetting(const SettingsStore& store, std::string_view key) {
    const SettingKey* k = FindSettingKey(key);
    // A key that is not in the table reads as 0 when nothing is stored, so a misspelt one raises
    // no error.
    return store.GetInt(std::string(key), k ? k->defaultValue : 0);
}

int StepSetting(int value, std::string_view key, bool up) {
    const SettingKey* k = FindSettingKey(key);
    // Without a row there is no range to stop at, so the value comes back unchanged.
    if (!k) return value;
    return up ? StepUp(value, k->max) : StepDown(value, k->min);
}

// With max 75, 74 becomes 75, while 75 and 80 stay as they are.
int StepUp(int value, int max) { return value < max ? value + 1 : value; }
int StepDown(int value, int min) { return value > min ? value - 1 : value; }
int Toggle(int value) { return value == 0 ? 1 : (value == 1 ? 0 : value); }

// 2135 MB gives 213.5, rounds to 214 and returns 2.14; 2145 MB gives 214.5 and also rounds to 214.
float ThousandsOfMegabytes(long long megabytes) {
    // MB / 1000 x 100 is MB / 10, which is exact in floating point, so a true half (2135 MB) stays a
    // half and nearbyint sends it to the even neighbour under the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(megabytes) / 10.0) * 0.01);
}

// The limits are strict: 4096 MB arrives as 4.1 and gives 3, while exactly 3 gives 2.
int PresetForGraphicsMemory(float thousands) {
    if (thousands > 5) return 4;
    if (thousands > 3) return 3;
    if (thousands > 1) return 2;
    return 1;
}

}  // namespace ll
