/*
 * Translates stored setting numbers into engine values and puts them into a ScreenState. The
 * lookups return an empty result for a number outside their range, and ApplyStoredPicture then
 * skips that field. A preset takes effect by having its row copied over the individual keys, so
 * StorePresetRow must run before ApplyStoredPicture. The two AtStart functions read the row
 * directly instead and write nothing to the store.
 */
#include "game/settings/graphics_settings.h"

#include <array>
#include <utility>

#include "engine/core/engine.h"
#include "game/settings/settings_keys.h"

namespace ll {

std::optional<int> FrameRateLimitFor(int maxFps) {
    static constexpr std::array<int, 4> kLimits = {30, 60, 120, 0};
    if (maxFps < 0 || maxFps > 3) return std::nullopt;
    return kLimits[maxFps];
}

std::optional<int> TextureLimitFor(int textureQuality) {
    if (textureQuality < 0 || textureQuality > 3) return std::nullopt;
    // Quality runs opposite to the limit: 3 drops no mip levels, 0 drops three.
    return 3 - textureQuality;
}

std::optional<AntiAliasing> AntiAliasingFor(int antiAliasing) {
    if (antiAliasing < 0 || antiAliasing > 3) return std::nullopt;
    // The cast relies on the enum being numbered in the setting's order; reordering it would
    // change the meaning of stored values.
    return static_cast<AntiAliasing>(antiAliasing);
}

std::optional<ShadowRow> ShadowRowFor(int shadowQuality) {
    static constexpr std::array<ShadowRow, 4> kRows = {{
        {ShadowQuality::Low, 20, 0},
        {ShadowQuality::Medium, 40, 2},
        {ShadowQuality::High, 70, 2},
        {ShadowQuality::VeryHigh, 150, 4},
    }};
    if (shadowQuality < 0 || shadowQuality > 3) return std::nullopt;
    return kRows[shadowQuality];
}

void ApplyShadowRow(const ShadowRow& row, ScreenState& screen) {
    screen.shadows = row.quality;
    screen.shadowDistance = row.distance;
}

std::optional<float> BrightnessFor(int brightness) {
    if (brightness < 1 || brightness > 10) return std::nullopt;
    // Linear around 7: a stored 10 gives 1.24 and a stored 1 gives 0.52.
    return 1.0f + 0.08f * static_cast<float>(brightness - 7);
}

const PresetRow* PresetRowFor(int preset) {
    // Ambient occlusion is on in every preset, the low one included.
    static constexpr std::array<PresetRow, 4> kPresets = {{
        {0, 0, 1, 0, 0, 0, 0, false, 0, 0, 0, 50},
        {1, 1, 1, 0, 1, 1, 1, true, 1, 1, 0, 70},
        {2, 2, 1, 1, 1, 2, 1, true, 1, 1, 1, 85},
        {3, 3, 1, 1, 1, 3, 1, true, 1, 1, 1, 100},
    }};
    if (preset < 1 || preset > 4) return nullptr;
    // Presets count from 1 and the table from 0, so preset 3 is the row with render scale 85. The
    // table is static, so the pointer stays valid after the return.
    return &kPresets[preset - 1];
}

bool StorePresetRow(SettingsStore& store, int preset) {
    const PresetRow* row = PresetRowFor(preset);
    // Leaves before any write, so the individual keys of a custom choice survive.
    if (!row) return false;
    // Each key must match the one its reader uses. LensFlareRowShown is left out, so it is
    // available only from the row itself.
    const std::pair<const char*, int> values[] = {
        {"TextureQuality", row->TextureQuality}, {"AntiAliasing", row->AntiAliasing},
        {"AmbientOcclusion", row->AmbientOcclusion}, {"ScreenSpaceReflections", row->ScreenSpaceReflections},
        {"Volumetric", row->Volumetric}, {"ShadowQuality", row->ShadowQuality},
        {"Bloom", row->Bloom}, {"LensFlare", row->LensFlare},
        {"DepthOfField", row->DepthOfField}, {"MotionBlur", row->MotionBlur},
        {"RenderScale", row->RenderScale},
    };
    for (auto [key, value] : values) store.SetInt(key, value);
    return true;
}

float StoredRenderScale(const SettingsStore& store) {
    const int percent = store.GetInt("RenderScale", 100);
    // Clamped as a whole percent before the division: a stored 10 becomes 0.25 and 150 becomes
    // 1.0.
    return static_cast<float>(percent < 25 ? 25 : (percent > 100 ? 100 : percent)) / 100.0f;
}

void ApplyEffectSwitches(int bloom, int depthOfField, int chromaticAberration, int filmNoise, int jitter, int bleed,
                         ScreenState& screen) {
    // Values other than 0 and 1 leave the flag untouched, so a caller can pass a stored number
    // without checking it.
    auto set = [](bool& flag, int value) {
        if (value == 0 || value == 1) flag = value == 1;
    };
    ScreenState::Effects& e = screen.effects;
    set(e.bloom, bloom);
    set(e.depthOfField, depthOfField);
    set(e.chromaticAberration, chromaticAberration);
    set(e.filmNoise, filmNoise);
    set(e.jitter, jitter);
    set(e.colourBleed, bleed);
}

void ApplyStoredPicture(const SettingsStore& store, ScreenState& screen) {
    if (auto t = TextureLimitFor(ReadSetting(store, "TextureQuality"))) screen.textureLimit = *t;
    if (auto row = ShadowRowFor(ReadSetting(store, "ShadowQuality"))) ApplyShadowRow(*row, screen);
    if (auto aa = AntiAliasingFor(ReadSetting(store, "AntiAliasing"))) screen.antiAliasing = *aa;
    if (auto b = BrightnessFor(ReadSetting(store, "Brightness"))) screen.brightness = *b;
    // Unlike the fields above, this one is assigned on every call, because the clamp turns any
    // stored number into a usable scale.
    screen.renderScale = StoredRenderScale(store);
    ApplyEffectSwitches(ReadSetting(store, "Bloom"), ReadSetting(store, "DepthOfField"),
                        ReadSetting(store, "ChromaticAberration"), ReadSetting(store, "FilmNoise"),
                        ReadSetting(store, "Jitter"), ReadSetting(store, "Bleed"), screen);
}

std::optional<int> TextureLimitAtStart(const SettingsStore& store, int firstRunPreset) {
    // A nonzero firstRunPreset takes precedence, since the store does not hold that preset yet.
    // With preset 2 the row has texture quality 1, giving a limit of 2.
    const int preset = firstRunPreset != 0 ? firstRunPreset : ReadSetting(store, "GraphicsPreset");
    if (const PresetRow* row = PresetRowFor(preset)) return TextureLimitFor(row->TextureQuality);
    return TextureLimitFor(ReadSetting(store, "TextureQuality"));
}

void EffectsAtStart(const SettingsStore& store, ScreenState& screen, int firstRunPreset) {
    const int preset = firstRunPreset != 0 ? firstRunPreset : ReadSetting(store, "GraphicsPreset");
    const PresetRow* row = PresetRowFor(preset);
    // Of the six switches only bloom and depth of field belong to a preset row; the other four
    // come from the store whatever the preset. Without a row, all six do.
    ApplyEffectSwitches(row ? row->Bloom : ReadSetting(store, "Bloom"), row ? row->DepthOfField : ReadSetting(store, "DepthOfField"),
                        ReadSetting(store, "ChromaticAberration"), ReadSetting(store, "FilmNoise"), ReadSetting(store, "Jitter"),
                        ReadSetting(store, "Bleed"), screen);
}

void StoredPictureSettings::Start() {
    SettingsStore& store = Prefs();
    // Must precede the next call, which reads the keys written here. For a custom preset nothing
    // is written and the player's own values are applied.
    StorePresetRow(store, ReadSetting(store, "GraphicsPreset"));
    ApplyStoredPicture(store, Screen());
}

}  // namespace ll
