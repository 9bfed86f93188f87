#pragma once
// What each stored display and graphics value becomes for the engine, and the preset table.
// The menu applies these at every scene start and from each step; the benchmark room applies the
// picture-quality part at its start, so it measures the player's preset.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/settings_store.h"
#include "engine/render/screen.h"

namespace ll {

// "MaxFPS" 0..3: 30, 60, 120, no limit (0). nullopt for any other value, which changes nothing.
std::optional<int> FrameRateLimitFor(int maxFps);
// "TextureQuality" 0..3: mip levels dropped, 3 - t.
std::optional<int> TextureLimitFor(int textureQuality);
// "AntiAliasing" 0..3: none, FXAA, SMAA, TAA.
std::optional<AntiAliasing> AntiAliasingFor(int antiAliasing);

// "ShadowQuality" 0..3: every level draws shadows; the higher ones have a finer map and reach further.
struct ShadowRow {
    ShadowQuality quality;
    float distance;  // metres
    int cascades;
};
std::optional<ShadowRow> ShadowRowFor(int shadowQuality);
void ApplyShadowRow(const ShadowRow& row, ScreenState& screen);

// "Brightness" 1..10: 7 is the picture as drawn; each step is 8 % of it. Outside the range: nullopt.
std::optional<float> BrightnessFor(int brightness);

// One row of the graphics presets (1 low .. 4 very high); the values the preset writes.
struct PresetRow {
    int TextureQuality, AntiAliasing, AmbientOcclusion, ScreenSpaceReflections, Volumetric, ShadowQuality, Bloom;
    bool LensFlareRowShown;
    int LensFlare, DepthOfField, MotionBlur;
    // Percent of the screen's lines the 3D picture is drawn at (stored as "RenderScale"): the lower
    // presets buy their speed here, the menus stay sharp. A custom choice keeps the last preset's.
    int RenderScale;
};
// The stored "RenderScale" (percent, 25..100, default 100) as a fraction.
float StoredRenderScale(const SettingsStore& store);
// nullptr for 0 (custom, writes nothing) and any value outside 1..4.
const PresetRow* PresetRowFor(int preset);
// Stores the row of a preset 1..4 (false, nothing written, for custom or an unknown value). A preset
// always stands for its row, so a preset stored from the command line means its row too.
bool StorePresetRow(SettingsStore& store, int preset);

// The picture the player chose: texture limit, shadows, anti-aliasing, brightness and the effect
// switches (bloom, depth of field, chromatic aberration, film noise, jitter, colour bleed). A value
// outside its list leaves the engine's setting as it was.
void ApplyStoredPicture(const SettingsStore& store, ScreenState& screen);
// The texture limit ApplyStoredPicture will set once the menu has read the settings (a stored
// preset 1..4 stands for its row; firstRunPreset, when not 0, is the preset the first run is about
// to store), or nullopt when it will leave the limit as it is. Set at scene start, so the surface
// images are made once, at their final size, by the first frame.
std::optional<int> TextureLimitAtStart(const SettingsStore& store, int firstRunPreset = 0);
// The effect switches the settings bring a tenth of a second in, for the first frame: each effect
// the first frame draws with and the next drops costs the software driver a program it throws away.
void EffectsAtStart(const SettingsStore& store, ScreenState& screen, int firstRunPreset = 0);
// The effect switches alone (0 off, 1 on, anything else unchanged).
void ApplyEffectSwitches(int bloom, int depthOfField, int chromaticAberration, int filmNoise, int jitter, int bleed,
                         ScreenState& screen);

// For scenes without the menu (the benchmark room): the stored preset's row and picture at scene start.
class StoredPictureSettings : public Component {
public:
    void Start() override;
};

}  // namespace ll
