#include "game/settings/settings_keys.h"

#include <array>
#include <cmath>
#include <string>

namespace ll {
namespace {

constexpr std::array<SettingKey, 35> kKeys = {{
    {"Initial", 0, 0, 1},
    {"Language", 0, 0, 11},
    {"WalkByDefault", 0, 0, 1},
    {"Crouch", 1, 0, 1},
    {"TCrosshair", 1, 0, 1},
    {"CharaBody", 1, 0, 1},
    {"FOV", 60, 45, 75},
    {"MouseSensitivity", 4, 1, 10},
    {"FOVToMouse", 4, 1, 10},
    {"CameraSmooth", 4, 1, 10},
    {"CameraWobble", 1, 0, 1},
    {"VolumeMaster", 10, 0, 10},
    {"VolumeBGM", 10, 0, 10},
    {"VolumeSE", 10, 0, 10},
    {"VolumeMenu", 5, 0, 10},
    {"WindowMode", 1, 0, 1},
    {"ScreenRes", 999, 0, 999},
    {"MaxFPS", 3, 0, 3},
    {"VSync", 1, 0, 1},
    {"Brightness", 7, 1, 10},
    {"GraphicsPreset", 4, 0, 4},
    {"TextureQuality", 3, 0, 3},
    {"AntiAliasing", 3, 0, 3},
    {"AmbientOcclusion", 1, 0, 1},
    {"ScreenSpaceReflections", 1, 0, 1},
    {"Volumetric", 1, 0, 1},
    {"ShadowQuality", 3, 0, 3},
    {"Bloom", 1, 0, 1},
    {"LensFlare", 1, 0, 1},
    {"ChromaticAberration", 1, 0, 1},
    {"FilmNoise", 0, 0, 1},
    {"DepthOfField", 1, 0, 1},
    {"MotionBlur", 1, 0, 1},
    {"Jitter", 0, 0, 1},
    {"Bleed", 0, 0, 1},
}};

}  // namespace

std::span<const SettingKey> SettingKeys() { return kKeys; }

const SettingKey* FindSettingKey(std::string_view key) {
    for (const SettingKey& k : kKeys)
        if (k.key == key) return &k;
    return nullptr;
}

int ReadSetting(const SettingsStore& store, std::string_view key) {
    const SettingKey* k = FindSettingKey(key);
    return store.GetInt(std::string(key), k ? k->defaultValue : 0);
}

int StepUp(int value, int max) { return value < max ? value + 1 : value; }
int StepDown(int value, int min) { return value > min ? value - 1 : value; }
int Toggle(int value) { return value == 0 ? 1 : (value == 1 ? 0 : value); }

float ThousandsOfMegabytes(long long megabytes) {
    // MB / 1000 x 100 is MB / 10, which is exact in floating point, so a true half (2135 MB) stays a
    // half and nearbyint sends it to the even neighbour under the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(megabytes) / 10.0) * 0.01);
}

int PresetForGraphicsMemory(float thousands) {
    if (thousands > 5) return 4;
    if (thousands > 3) return 3;
    if (thousands > 1) return 2;
    return 1;
}

}  // namespace ll
