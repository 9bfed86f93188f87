// The video page's steps: display mode, resolution, frame-rate limit, vertical sync, brightness,
// the graphics preset and each quality and effect option. Every step stores its key at once; the
// quality options turn the preset to custom; the page's caption and preview follow.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/dropdown.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/ui.h"
#include "game/settings/graphics_settings.h"
#include "game/settings/settings_keys.h"

namespace ll {

// Switches the row's control and nothing else; the LensFlare value is left for the caller to set
// and store.
void Pause::LensFlareRow(bool shown) {
    if (!LensFlareButton) return;
    if (shown) LensFlareButton->TurnOn();
    else LensFlareButton->TurnOff();
}

// Preset 0 means custom. ApplySettings expands the stored preset into its whole row at scene
// start, so keeping the old number there would bring the old row back over the option just
// changed.
void Pause::MakeCustom() {
    GraphicsPreset = 0;
    Prefs().SetInt("GraphicsPreset", 0);
}

// Call this after the option has been stored: VideoTabImg reads the value back from the store, and
// an earlier call would show the old picture. A negative picture leaves the preview alone.
void Pause::VideoStepDone(int picture) {
    if (Zudevede && picture >= 0) Zudevede->VideoTabImg(picture);
    Retranslate(false);
}

void Pause::SetResolution(int ResolutionIndex) {
    // The index counts within FilteredResolutions, not the full Resolutions list, and an index
    // outside it changes nothing.
    if (ResolutionIndex < 0 || ResolutionIndex >= static_cast<int>(FilteredResolutions.size())) return;
    CurrentResolutionIndex = ResolutionIndex;
    // Stored before the size is applied, because ApplyRenderScale reads ScreenRes and takes 999 to
    // mean that no resolution was chosen.
    Prefs().SetInt("ScreenRes", ResolutionDropdown ? ResolutionDropdown->Value() : ResolutionIndex);
    ApplyResolution(FilteredResolutions[ResolutionIndex]);
}

// WindowMode has to change first, since both ApplyResolution and ApplyRenderScale branch on it. A
// value other than 0 or 1 is kept and stored again.
void Pause::ToggleWindow() {
    if (WindowMode == 0) {
        WindowMode = 1;
        Screen().mode = ll::WindowMode::FullScreenDesktop;
    } else if (WindowMode == 1) {
        WindowMode = 0;
        Screen().mode = ll::WindowMode::Windowed;
    }
    // The chosen resolution follows into the new mode (its size windowed, its lines full screen).
    Prefs().SetInt("WindowMode", WindowMode);
    if (CurrentResolutionIndex >= 0 && CurrentResolutionIndex < static_cast<int>(FilteredResolutions.size()) &&
        ReadSetting(Prefs(), "ScreenRes") != 999)
        ApplyResolution(FilteredResolutions[CurrentResolutionIndex]);
    // Needed even when no resolution was chosen, as the block above is then skipped. With a stored
    // scale of 1 and 720 lines chosen on a 1080-line display, full screen gives about 0.67 and
    // windowed gives 1.
    ApplyRenderScale();
    VideoStepDone(-1);
}

void Pause::ToggleVSync() {
    VSync = Toggle(VSync);
    Screen().vsync = VSync != 0;
    // The setting doubles as the interval: 0 with sync off, 1 with it on.
    Screen().vsyncInterval = VSync;
    Prefs().SetInt("VSync", VSync);
    VideoStepDone(-1);
}

// A MaxFPS value that yields no limit leaves the engine's current one in place. ApplySettings uses
// this too, so it must not store anything.
void Pause::ChangeMaxFPS() {
    if (auto limit = FrameRateLimitFor(MaxFPS)) Screen().frameRateLimit = *limit;
}

void Pause::MaxFPSUp() {
    // At either end of the range the step returns the same value, and the rest then repeats
    // harmlessly with it.
    MaxFPS = StepSetting(MaxFPS, "MaxFPS", true);
    ChangeMaxFPS();
    Prefs().SetInt("MaxFPS", MaxFPS);
    VideoStepDone(-1);
}

void Pause::MaxFPSDown() {
    MaxFPS = StepSetting(MaxFPS, "MaxFPS", false);
    ChangeMaxFPS();
    Prefs().SetInt("MaxFPS", MaxFPS);
    VideoStepDone(-1);
}

// The number has its own label, written directly, so this step goes without VideoStepDone.
// Brightness is not part of a preset row either, and the preset keeps its number.
void Pause::BrightnessUp() {
    Brightness = StepSetting(Brightness, "Brightness", true);
    Prefs().SetInt("Brightness", Brightness);
    WriteNumber(NumBrightness, Brightness);
    if (auto b = BrightnessFor(Brightness)) Screen().brightness = *b;
}

void Pause::BrightnessDown() {
    Brightness = StepSetting(Brightness, "Brightness", false);
    Prefs().SetInt("Brightness", Brightness);
    WriteNumber(NumBrightness, Brightness);
    if (auto b = BrightnessFor(Brightness)) Screen().brightness = *b;
}

// From custom (0) the first step up is 1, and further steps stop at 4.
void Pause::PresetUp() {
    GraphicsPreset = StepSetting(GraphicsPreset, "GraphicsPreset", true);
    ChangePreset();
}

// The lower end here is 1, not the 0 in the settings table, so stepping down cannot land on
// custom: 2 goes to 1, and 1 stays.
void Pause::PresetDown() {
    // From custom the next step down is the low preset.
    GraphicsPreset = GraphicsPreset == 0 ? 1 : StepDown(GraphicsPreset, 1);
    ChangePreset();
}

// Copies a preset's row into both the store and the menu's fields, then applies the fields to the
// engine. Chromatic aberration, film noise, jitter and bleed are not copied, so the player's own
// choices for them survive a preset change. LoadSettings also calls this on the first run, before
// the fields have been read from the store.
void Pause::ChangePreset() {
    SettingsStore& p = Prefs();
    if (const PresetRow* row = PresetRowFor(GraphicsPreset)) {
        StorePresetRow(p, GraphicsPreset);
        TextureQuality = row->TextureQuality;
        AntiAliasing = row->AntiAliasing;
        AmbientOcclusion = row->AmbientOcclusion;
        ScreenSpaceReflections = row->ScreenSpaceReflections;
        Volumetric = row->Volumetric;
        ShadowQuality = row->ShadowQuality;
        Bloom = row->Bloom;
        LensFlare = row->LensFlare;
        DepthOfField = row->DepthOfField;
        MotionBlur = row->MotionBlur;
        LensFlareRow(row->LensFlareRowShown);
        ApplyEffects();
        ApplyRenderScale();
    }
    p.SetInt("GraphicsPreset", GraphicsPreset);
    // These three work from the fields, so they must follow the copying above. They also run when
    // the preset has no row, and then apply the current values again.
    ChangeAA();
    ChangeTexture();
    ChangeShadows();
    Retranslate(false);
}

// When the quality maps to no limit, the previous limit stays; ChangeAA and ChangeShadows treat
// their values the same way.
void Pause::ChangeTexture() {
    if (auto t = TextureLimitFor(TextureQuality)) Screen().textureLimit = *t;
}

void Pause::ChangeAA() {
    if (auto aa = AntiAliasingFor(AntiAliasing)) Screen().antiAliasing = *aa;
}

void Pause::ChangeShadows() {
    if (auto row = ShadowRowFor(ShadowQuality)) ApplyShadowRow(*row, Screen());
}

// All six switches go over together, so the other five fields must be current even when one option
// changes. Ambient occlusion, reflections, volumetric light, lens flare and motion blur are not
// among them.
void Pause::ApplyEffects() {
    ApplyEffectSwitches(Bloom, DepthOfField, ChromaticAberration, FilmNoise, Jitter, Bleed, Screen());
}

// The quality steps share one order: mark custom, step, apply, store, then refresh the page. The
// number given to VideoStepDone is the option's place in the preview table, here 1 for textures.
void Pause::TextureUp() {
    MakeCustom();
    TextureQuality = StepSetting(TextureQuality, "TextureQuality", true);
    ChangeTexture();
    Prefs().SetInt("TextureQuality", TextureQuality);
    VideoStepDone(1);
}

void Pause::TextureDown() {
    MakeCustom();
    TextureQuality = StepSetting(TextureQuality, "TextureQuality", false);
    ChangeTexture();
    Prefs().SetInt("TextureQuality", TextureQuality);
    VideoStepDone(1);
}

void Pause::AntiAliasingUp() {
    MakeCustom();
    AntiAliasing = StepSetting(AntiAliasing, "AntiAliasing", true);
    ChangeAA();
    Prefs().SetInt("AntiAliasing", AntiAliasing);
    VideoStepDone(0);
}

void Pause::AntiAliasingDown() {
    MakeCustom();
    AntiAliasing = StepSetting(AntiAliasing, "AntiAliasing", false);
    ChangeAA();
    Prefs().SetInt("AntiAliasing", AntiAliasing);
    VideoStepDone(0);
}

// Has no engine call: the choice is stored and shown. ToggleSSR and ToggleVolumetric work the same
// way.
void Pause::ToggleAmbient() {
    MakeCustom();
    AmbientOcclusion = Toggle(AmbientOcclusion);
    Prefs().SetInt("AmbientOcclusion", AmbientOcclusion);
    VideoStepDone(3);
}

void Pause::ToggleSSR() {
    MakeCustom();
    ScreenSpaceReflections = Toggle(ScreenSpaceReflections);
    Prefs().SetInt("ScreenSpaceReflections", ScreenSpaceReflections);
    VideoStepDone(4);
}

void Pause::ToggleVolumetric() {
    MakeCustom();
    Volumetric = Toggle(Volumetric);
    Prefs().SetInt("Volumetric", Volumetric);
    VideoStepDone(5);
}

void Pause::ShadowsUp() {
    MakeCustom();
    ShadowQuality = StepSetting(ShadowQuality, "ShadowQuality", true);
    // Applies from the field, so it has to come after the step.
    ChangeShadows();
    Prefs().SetInt("ShadowQuality", ShadowQuality);
    VideoStepDone(2);
}

void Pause::ShadowsDown() {
    MakeCustom();
    ShadowQuality = StepSetting(ShadowQuality, "ShadowQuality", false);
    ChangeShadows();
    Prefs().SetInt("ShadowQuality", ShadowQuality);
    VideoStepDone(2);
}

// From bloom 1 and flare 1, one press gives 0 and 0, and a second gives 1 and 0. The flare row is
// usable again then, but the player has to switch the flare back on.
void Pause::ToggleBloom() {
    MakeCustom();
    if (Bloom == 1) {
        // Lens flares are part of the bloom: off with it, and left off when it comes back.
        Bloom = 0;
        LensFlare = 0;
        LensFlareRow(false);
    } else if (Bloom == 0) {
        Bloom = 1;
        LensFlareRow(true);
    }
    ApplyEffects();
    Prefs().SetInt("Bloom", Bloom);
    // Stored along with bloom because switching bloom off clears it; otherwise the next scene
    // start would read the old flare value back.
    Prefs().SetInt("LensFlare", LensFlare);
    VideoStepDone(6);
}

void Pause::ToggleLensFlare() {
    MakeCustom();
    // With bloom off the flare keeps its value, and that same value is stored again.
    if (Bloom == 1) LensFlare = Toggle(LensFlare);
    Prefs().SetInt("LensFlare", LensFlare);
    VideoStepDone(7);
}

// No MakeCustom here: this option is outside the preset rows, so changing it does not make the
// chosen preset untrue. Film noise, jitter and bleed follow the same rule.
void Pause::ToggleChromaticAberration() {
    ChromaticAberration = Toggle(ChromaticAberration);
    ApplyEffects();
    Prefs().SetInt("ChromaticAberration", ChromaticAberration);
    VideoStepDone(8);
}

void Pause::ToggleDOF() {
    MakeCustom();
    // Depth of field does belong to the preset rows, hence the turn to custom above.
    DepthOfField = Toggle(DepthOfField);
    ApplyEffects();
    Prefs().SetInt("DepthOfField", DepthOfField);
    VideoStepDone(9);
}

// Part of the preset rows but not one of the ApplyEffects switches, so it is stored without an
// engine call.
void Pause::ToggleMotionBlur() {
    MakeCustom();
    MotionBlur = Toggle(MotionBlur);
    Prefs().SetInt("MotionBlur", MotionBlur);
    VideoStepDone(10);
}

void Pause::ToggleFilmNoise() {
    FilmNoise = Toggle(FilmNoise);
    ApplyEffects();
    Prefs().SetInt("FilmNoise", FilmNoise);
    VideoStepDone(11);
}

void Pause::ToggleJitter() {
    Jitter = Toggle(Jitter);
    ApplyEffects();
    Prefs().SetInt("Jitter", Jitter);
    VideoStepDone(12);
}

void Pause::ToggleBleed() {
    Bleed = Toggle(Bleed);
    ApplyEffects();
    Prefs().SetInt("Bleed", Bleed);
    // 13 is the last place in the preview table; a higher number would hide the preview.
    VideoStepDone(13);
}

}  // namespace ll
