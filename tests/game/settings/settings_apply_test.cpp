// The stored settings as a player meets them: what the engine, the controller and the mixer run
// with after a scene starts, the graphics presets, every step at both ends of its range, and a
// change made on the settings screen that is on disk at once and still there after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "engine/audio/audio_mixer.h"
#include "engine/fps/first_person_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/interaction/ui.h"
#include "game/settings/graphics_settings.h"
#include "game/settings/settings_keys.h"
#include "game/settings/settings_navigator.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

constexpr int kRoom = test::kPlainRoom;  // a plain gameplay room with the player

// Loads a scene with chosen stored settings and lets the tests read what arrived in the engine,
// the controller and the mixer. The helpers are public because the case tables call them through a
// SettingsApplyTest reference, which the class made by TEST_F could not do with protected members.
class SettingsApplyTest : public test::GameTest {
public:
    using GameTest::pause;
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    // Puts the global screen state back to a known 1920 x 1080 display at 60 Hz. It does not touch
    // the stored settings; tests that run several cases clear or overwrite those themselves.
    static void Fresh() {
        Screen() = ScreenState{};
        Screen().width = 1920;
        Screen().height = 1080;
        // The list holds two entries the menu must drop: 1280 x 720 at 30 Hz, whose rate differs
        // from the display's, and 2560 x 1440, which is larger than the display.
        Screen().resolutions = {{1920, 1080, 60}, {1600, 900, 60}, {1280, 720, 60}, {1280, 720, 30}, {2560, 1440, 60}};
        Screen().display = {1920, 1080, 60};
    }
    // The plain room has its own loader; other scenes go by build index, with 0 for the title.
    // Stored settings must be in place before this call, because they are read as the scene
    // starts.
    void Start(int index = kRoom) {
        if (index == kRoom) LoadPlainRoom();
        else Load(index);
        StepSeconds(0.3);  // the settings are read 0.1 s after the start
    }
    FirstPersonController& fps() { return *scene().FindWithTag("Player")->Get<FirstPersonController>(); }
    float Mixer(const char* name) {
        // A value that no test expects, so a name the mixer does not know fails the check if
        // GetFloat leaves the variable alone.
        float db = 99;
        AudioMixer::Main().GetFloat(name, db);
        return db;
    }
};

// Each stored key lands in its own menu field at scene start: every key is stored at a value
// unlike its default at once, so two keys read into one field, or a key read into none, show.
TEST_F(SettingsApplyTest, EveryStoredKeyReachesItsOwnMenuField) {
    // Picks the lowest value unless that is the default, and then one above it: a key with minimum
    // 0 gets 1 if its default is 0, and 0 if its default is anything else.
    auto unlike = [](const SettingKey& k) { return k.defaultValue == k.min ? k.min + 1 : k.min; };
    Prefs().SetInt("Initial", 1);  // a first run would take the language from the system
    for (const SettingKey& k : SettingKeys())
        if (k.field) Prefs().SetInt(std::string(k.key), unlike(k));
    Start();
    int fields = 0;
    for (const SettingKey& k : SettingKeys()) {
        if (!k.field) continue;
        ++fields;
        // The key holds a pointer to a Pause member, so this reads the very field the key claims
        // to fill.
        EXPECT_EQ(pause().*k.field, unlike(k)) << k.key;
    }
    // Keys without a field are skipped above, so a key that lost its field would go unnoticed but
    // for this count. It has to change when a setting is added.
    EXPECT_EQ(fields, 34);  // all but "Initial"
}

TEST_F(SettingsApplyTest, EachStoredValueIsWhatTheGameRunsWith) {
    struct Case {
        const char* key;
        int value;
        std::function<void(SettingsApplyTest&)> check;
    };
    using T = SettingsApplyTest;
    // Several values are converted on the way. WalkByDefault is inverted, so 0 means walking.
    // Mouse sensitivity is 0.3 per step and FOVToMouse 0.1. A volume v becomes 20 * log10(v / 10)
    // decibels: 5 gives -6.02, 11 gives +0.83, and 0 is set to -144 because its logarithm does not
    // exist. Brightness fits 0.44 + 0.08 per step, from 0.52 at 1 to 1.24 at 10. Texture quality q
    // becomes the limit 3 - q. Out-of-range values such as MaxFPS 7 leave the engine's default
    // alone.
    const Case cases[] = {
        {"Crouch", 1, [](T& t) { EXPECT_TRUE(t.fps().toggleCrouch); }},
        {"Crouch", 0, [](T& t) { EXPECT_FALSE(t.fps().toggleCrouch); }},
        {"WalkByDefault", 0, [](T& t) { EXPECT_TRUE(t.fps().walkByDefault); }},
        {"WalkByDefault", 1, [](T& t) { EXPECT_FALSE(t.fps().walkByDefault); }},
        {"MouseSensitivity", 1, [](T& t) { EXPECT_FLOAT_EQ(t.fps().mouseSensitivity, 0.3f); }},
        {"MouseSensitivity", 10, [](T& t) { EXPECT_FLOAT_EQ(t.fps().mouseSensitivity, 3.0f); }},
        {"FOVToMouse", 1, [](T& t) { EXPECT_FLOAT_EQ(t.fps().fovToSensitivity, 0.1f); }},
        {"FOVToMouse", 10, [](T& t) { EXPECT_FLOAT_EQ(t.fps().fovToSensitivity, 1.0f); }},
        {"CameraSmooth", 1, [](T& t) { EXPECT_FLOAT_EQ(t.fps().cameraSmoothing, 1); }},
        {"CameraSmooth", 10, [](T& t) { EXPECT_FLOAT_EQ(t.fps().cameraSmoothing, 10); }},
        {"CameraWobble", 0, [](T& t) { EXPECT_FALSE(t.fps().headBob); }},
        {"CameraWobble", 1, [](T& t) { EXPECT_TRUE(t.fps().headBob); }},
        {"FOV", 45, [](T& t) {
             // The field of view goes to two places, the controller and the pause menu's
             // CameraZoom, and both have to agree.
             EXPECT_FLOAT_EQ(t.fps().baseFieldOfView, 45);
             EXPECT_FLOAT_EQ(t.pause().CameraZoom, 45);
         }},
        {"VolumeMaster", 0, [](T& t) { EXPECT_FLOAT_EQ(t.Mixer("VolMaster"), -144); }},
        {"VolumeBGM", 5, [](T& t) { EXPECT_NEAR(t.Mixer("VolBGM"), -6.02f, 0.01f); }},
        {"VolumeSE", 11, [](T& t) { EXPECT_NEAR(t.Mixer("VolSE"), 0.83f, 0.01f); }},
        {"VolumeMenu", 10, [](T& t) { EXPECT_FLOAT_EQ(t.Mixer("VolMenu"), 0); }},
        {"WindowMode", 0, [](T&) { EXPECT_EQ(Screen().mode, WindowMode::Windowed); }},
        {"WindowMode", 1, [](T&) { EXPECT_EQ(Screen().mode, WindowMode::FullScreenDesktop); }},
        {"ScreenRes", 2, [](T&) {
             // Full screen at 1280 x 720 on a 1080-line display: the 3D picture is drawn at 720 lines.
             EXPECT_NEAR(Screen().renderScale, 720.0f / 1080.0f, 1e-4f);
         }},
        {"MaxFPS", 0, [](T&) { EXPECT_EQ(Screen().frameRateLimit, 30); }},
        {"MaxFPS", 2, [](T&) { EXPECT_EQ(Screen().frameRateLimit, 120); }},
        {"MaxFPS", 3, [](T&) { EXPECT_EQ(Screen().frameRateLimit, 0); }},
        {"MaxFPS", 7, [](T&) { EXPECT_EQ(Screen().frameRateLimit, ScreenState{}.frameRateLimit); }},
        {"VSync", 0, [](T&) { EXPECT_FALSE(Screen().vsync); }},
        {"VSync", 2, [](T&) {
             EXPECT_TRUE(Screen().vsync);
             // The stored number is more than a switch: 0 turns vsync off and 2 also sets the
             // interval.
             EXPECT_EQ(Screen().vsyncInterval, 2);
         }},
        {"Brightness", 1, [](T&) { EXPECT_NEAR(Screen().brightness, 0.52f, 1e-5f); }},
        {"Brightness", 10, [](T&) { EXPECT_NEAR(Screen().brightness, 1.24f, 1e-5f); }},
        {"TextureQuality", 0, [](T&) { EXPECT_EQ(Screen().textureLimit, 3); }},
        {"TextureQuality", 3, [](T&) { EXPECT_EQ(Screen().textureLimit, 0); }},
        {"AntiAliasing", 1, [](T&) { EXPECT_EQ(Screen().antiAliasing, AntiAliasing::FXAA); }},
        {"AntiAliasing", 0, [](T&) { EXPECT_EQ(Screen().antiAliasing, AntiAliasing::None); }},
        {"ShadowQuality", 0, [](T&) {
             // The lowest level still draws shadows.
             EXPECT_EQ(Screen().shadows, ShadowQuality::Low);
             EXPECT_FLOAT_EQ(Screen().shadowDistance, 20);
         }},
        {"ShadowQuality", 3, [](T&) {
             EXPECT_EQ(Screen().shadows, ShadowQuality::VeryHigh);
             EXPECT_FLOAT_EQ(Screen().shadowDistance, 150);
         }},
        {"ShadowQuality", 5, [](T&) { EXPECT_EQ(Screen().shadows, ScreenState{}.shadows); }},
        {"Bloom", 0, [](T& t) {
             EXPECT_FALSE(Screen().effects.bloom);
             // The pointer is tested first, so a missing row fails the check and does not crash
             // the run. The row is disabled because a lens flare depends on bloom.
             EXPECT_TRUE(t.pause().LensFlareButton && t.pause().LensFlareButton->Disabled);
         }},
        {"DepthOfField", 0, [](T&) { EXPECT_FALSE(Screen().effects.depthOfField); }},
        {"ChromaticAberration", 0, [](T&) { EXPECT_FALSE(Screen().effects.chromaticAberration); }},
        {"FilmNoise", 1, [](T&) { EXPECT_TRUE(Screen().effects.filmNoise); }},
        {"FilmNoise", 0, [](T&) { EXPECT_FALSE(Screen().effects.filmNoise); }},
        {"Jitter", 1, [](T&) { EXPECT_TRUE(Screen().effects.jitter); }},
        {"Bleed", 1, [](T&) { EXPECT_TRUE(Screen().effects.colourBleed); }},
        {"GraphicsPreset", 1, [](T&) {
             // A preset stored on its own brings its row.
             EXPECT_EQ(Prefs().GetInt("TextureQuality", -1), 0);
             // The preset's texture quality of 0 was written to the store and then applied, giving
             // the limit 3 - 0 = 3.
             EXPECT_EQ(Screen().textureLimit, 3);
             EXPECT_EQ(Screen().shadows, ShadowQuality::Low);
             EXPECT_EQ(Screen().antiAliasing, AntiAliasing::None);
             EXPECT_FALSE(Screen().effects.bloom);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.value));
        Fresh();
        // A case leaves its keys behind, and a preset leaves a whole row of them, so the store is
        // emptied before the next value is tried alone.
        for (const std::string& k : Prefs().Keys()) Prefs().DeleteKey(k);
        // Custom, so that the preset does not overwrite the single value under test.
        if (std::string(c.key) != "GraphicsPreset") Prefs().SetInt("GraphicsPreset", 0);
        Prefs().SetInt(c.key, c.value);
        // Each case starts a new scene, since a value written straight to the store takes effect
        // when the next scene reads it.
        Start();
        c.check(*this);
    }
}

TEST_F(SettingsApplyTest, AnEmptyStoreStartsWithTheDefaults) {
    Start();
    EXPECT_FLOAT_EQ(fps().baseFieldOfView, 60);
    // The default step is 4, and 4 * 0.3 = 1.2. In the same way the master volume of 10 gives 0 dB
    // and the menu volume of 5 gives about -6.02 dB.
    EXPECT_FLOAT_EQ(fps().mouseSensitivity, 1.2f);
    EXPECT_TRUE(fps().toggleCrouch);
    EXPECT_TRUE(fps().walkByDefault);
    EXPECT_FLOAT_EQ(fps().cameraSmoothing, 4);
    EXPECT_FLOAT_EQ(Mixer("VolMaster"), 0);
    EXPECT_NEAR(Mixer("VolMenu"), -6.02f, 0.01f);
    EXPECT_EQ(Screen().mode, WindowMode::FullScreenDesktop);
    EXPECT_EQ(Screen().frameRateLimit, 0);
    EXPECT_TRUE(Screen().vsync);
    EXPECT_EQ(Screen().shadows, ShadowQuality::VeryHigh);
    EXPECT_EQ(pause().GraphicsPreset, 4);
    // The resolution list keeps the display's rate and size; the current size is chosen.
    ASSERT_EQ(pause().FilteredResolutions.size(), 3u);
    // Three of the five listed resolutions remain, in their old order, so the current 1920 x 1080
    // is at index 0.
    EXPECT_EQ(pause().CurrentResolutionIndex, 0);
}

TEST_F(SettingsApplyTest, TheSensitivityStepsTurnTheViewByDifferentAngles) {
    float turned[3] = {};
    const int steps[3] = {1, 4, 10};
    for (int i = 0; i < 3; ++i) {
        for (const std::string& k : Prefs().Keys()) Prefs().DeleteKey(k);
        // The sensitivity is the one value that differs between the passes, so the angles can be
        // compared as ratios.
        Prefs().SetInt("MouseSensitivity", steps[i]);
        Prefs().SetInt("CameraSmooth", 1);
        Start();
        StepSeconds(2.5);  // movement and look are handed over
        const float before = fps().TargetYaw();
        // The same full mouse movement is held for a single step and then let go, so each pass
        // measures one step's turn and the next pass starts with the axis at rest.
        engine_.input.SetAxis(InputSource::Script, AxisId::MouseX, 1.0f);
        Step();
        engine_.input.SetAxis(InputSource::Script, AxisId::MouseX, 0.0f);
        turned[i] = fps().TargetYaw() - before;
    }
    // The first angle is the divisor in the two checks below, so a view that does not turn has to
    // show up here.
    EXPECT_GT(turned[0], 0);
    // The angle grows in proportion to the step: 4 * 0.3 against 1 * 0.3 is a ratio of 4, and step
    // 10 gives 10.
    EXPECT_NEAR(turned[1] / turned[0], 4, 0.01f);
    EXPECT_NEAR(turned[2] / turned[0], 10, 0.01f);
}

TEST_F(SettingsApplyTest, PresetsWriteTheirRows) {
    // One preset and what it must bring: the values written to the store, whether the lens flare
    // row can be used, and the scale at which the 3D picture is drawn.
    struct Row {
        int preset, texture, aa, ao, ssr, volumetric, shadows, bloom, flare, dof, motion;
        bool flareRowShown;
        float renderScale;
    };
    // The rows do not simply rise from all off to all on: ambient occlusion is on even in the
    // lowest preset, and reflections and motion blur begin at the third. The lens flare row is
    // closed in the first alone, where bloom is off.
    const Row rows[] = {
        {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, false, 0.5f},
        {2, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, true, 0.7f},
        {3, 2, 2, 1, 1, 1, 2, 1, 1, 1, 1, true, 0.85f},
        {4, 3, 3, 1, 1, 1, 3, 1, 1, 1, 1, true, 1},
    };
    Start();
    Pause& p = pause();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.preset);
        // The menu field is the input here: ChangePreset reads it, stores it, writes the row and
        // applies it at once, with no scene start between.
        p.GraphicsPreset = r.preset;
        p.ChangePreset();
        const std::pair<const char*, int> stored[] = {
            {"GraphicsPreset", r.preset}, {"TextureQuality", r.texture}, {"AntiAliasing", r.aa},
            {"AmbientOcclusion", r.ao}, {"ScreenSpaceReflections", r.ssr}, {"Volumetric", r.volumetric},
            {"ShadowQuality", r.shadows}, {"Bloom", r.bloom}, {"LensFlare", r.flare},
            {"DepthOfField", r.dof}, {"MotionBlur", r.motion}};
        for (auto [key, value] : stored) EXPECT_EQ(Prefs().GetInt(key, -1), value) << key;
        // The menu field must follow the store, or the screen would show the old value and the
        // next step would start from it.
        EXPECT_EQ(p.TextureQuality, r.texture);
        EXPECT_EQ(Screen().textureLimit, 3 - r.texture);
        EXPECT_EQ(Screen().antiAliasing, static_cast<AntiAliasing>(r.aa));
        // The stored shadow levels start at 0 while the enum's Low is one above that, because the
        // lowest level still draws shadows. Stored 3 is therefore VeryHigh.
        EXPECT_EQ(Screen().shadows, static_cast<ShadowQuality>(r.shadows + 1));
        EXPECT_EQ(Screen().effects.bloom, r.bloom == 1);
        EXPECT_FLOAT_EQ(Screen().renderScale, r.renderScale);
        ASSERT_NE(p.LensFlareButton, nullptr);
        EXPECT_EQ(p.LensFlareButton->Disabled, !r.flareRowShown);
    }
    // Custom writes no row but still applies what is stored.
    Prefs().SetInt("TextureQuality", 1);
    p.TextureQuality = 1;
    p.GraphicsPreset = 0;
    p.ChangePreset();
    EXPECT_EQ(Prefs().GetInt("GraphicsPreset", -1), 0);
    // Still the 3 left by preset 4, the last row of the loop, which shows that custom wrote
    // nothing over it.
    EXPECT_EQ(Prefs().GetInt("ShadowQuality", -1), 3);
    // The texture quality of 1 stored by hand is applied as 3 - 1 = 2.
    EXPECT_EQ(Screen().textureLimit, 2);
}

// The surface images are made by the first frame at the texture limit of that moment: the limit the
// settings bring a tenth of a second in is already set then, or every scene makes them twice.
TEST_F(SettingsApplyTest, TheFirstFrameHasTheTextureLimitTheSettingsBring) {
    // An initial of 0 marks a first run and scene 0 is the title. In the first case the stored
    // texture quality of 3 contradicts preset 2, whose own row has 1, so the right limit is 2 and
    // not 0.
    struct Case {
        const char* what;
        int scene, initial, preset, textureQuality;
    } cases[] = {
        {"a preset stands for its row", kRoom, 1, 2, 3},
        {"custom keeps the stored quality", kRoom, 1, 0, 0},
        {"the title, a later run", 0, 1, 3, 0},
        {"the title, the first run picks a preset", 0, 0, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the limit left by the previous case could already be the right one when the
        // scene loads.
        Fresh();
        Prefs().SetInt("Initial", c.initial);
        Prefs().SetInt("GraphicsPreset", c.preset);
        Prefs().SetInt("TextureQuality", c.textureQuality);
        if (c.scene == kRoom) LoadPlainRoom();
        else Load(c.scene);
        // Read straight after loading, before a single step, which is what the first frame would
        // find.
        const int first = Screen().textureLimit;
        StepSeconds(0.3);
        EXPECT_EQ(first, Screen().textureLimit);
        // If the right limit were 0, a scene that applied nothing early would pass as well. The
        // first run is left out because the game picks the preset itself there and this table does
        // not fix which one.
        if (c.initial == 1) {
            EXPECT_NE(first, 0) << "each case's limit is other than the engine's own";
        }
    }
}

// Likewise the effects: one the first frame draws and the next drops costs a program thrown away.
TEST_F(SettingsApplyTest, TheFirstFrameHasTheEffectsTheSettingsBring) {
    // The third case stores bloom as 1 together with preset 1, whose row turns it off, so the
    // early effects must come from the preset and not from the single stored key.
    struct Case {
        const char* what;
        int scene, initial, preset, bloom, filmNoise;
    } cases[] = {
        {"custom, no film noise", kRoom, 1, 0, 1, 0},
        {"custom, film noise and no bloom", kRoom, 1, 0, 0, 1},
        {"a preset's row brings its bloom", kRoom, 1, 1, 1, 0},
        {"the title, the first run picks a preset", 0, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Prefs().SetInt("Initial", c.initial);
        Prefs().SetInt("GraphicsPreset", c.preset);
        Prefs().SetInt("Bloom", c.bloom);
        Prefs().SetInt("FilmNoise", c.filmNoise);
        if (c.scene == kRoom) LoadPlainRoom();
        else Load(c.scene);
        // This has to be a copy: Effects is part of the global screen state, and a reference would
        // show the later values and compare them with themselves.
        const ScreenState::Effects first = Screen().effects;
        StepSeconds(0.3);
        const ScreenState::Effects& later = Screen().effects;
        EXPECT_EQ(first.bloom, later.bloom);
        EXPECT_EQ(first.filmNoise, later.filmNoise);
        EXPECT_EQ(first.depthOfField, later.depthOfField);
        EXPECT_EQ(first.chromaticAberration, later.chromaticAberration);
    }
}

TEST_F(SettingsApplyTest, StepsStopAtTheEndsOfTheirRanges) {
    Start();
    Pause& p = pause();
    using Op = void (Pause::*)();
    // One press of a menu control: the operation, the field it changes, the key it is stored
    // under, and the value before and after.
    struct Case {
        const char* name;
        Op op;
        int Pause::*field;
        const char* key;
        int from, to;
        bool custom;  // the step turns the preset to custom
    };
    // Not every row stops at its limit in the same way. The effects volume of 12 lies above the
    // range and comes down by one, to 11. A preset of 0 is custom, and stepping down from it goes
    // to 1. A toggle meeting a value other than 0 or 1 leaves it alone. A quality step that cannot
    // move any further still turns the preset to custom.
    const Case cases[] = {
        {"master down to 0", &Pause::VolDownMaster, &Pause::VolumeMaster, "VolumeMaster", 1, 0, false},
        {"master stays at 0", &Pause::VolDownMaster, &Pause::VolumeMaster, "VolumeMaster", 0, 0, false},
        {"menu stays at 10", &Pause::VolUpMenu, &Pause::VolumeMenu, "VolumeMenu", 10, 10, false},
        {"music up", &Pause::VolUpBGM, &Pause::VolumeBGM, "VolumeBGM", 9, 10, false},
        {"effects above the range come down", &Pause::VolDownSE, &Pause::VolumeSE, "VolumeSE", 12, 11, false},
        {"view stays at 45", &Pause::FOVDown2, &Pause::FOV, "FOV", 45, 45, false},
        {"view stays at 75", &Pause::FOVUp2, &Pause::FOV, "FOV", 75, 75, false},
        {"mouse stays at 10", &Pause::MouseUp, &Pause::MouseSensitivity, "MouseSensitivity", 10, 10, false},
        {"mouse stays at 1", &Pause::MouseDown, &Pause::MouseSensitivity, "MouseSensitivity", 1, 1, false},
        {"factor stays at 10", &Pause::FOVUp, &Pause::FOVToMouse, "FOVToMouse", 10, 10, false},
        {"factor stays at 1", &Pause::FOVDown, &Pause::FOVToMouse, "FOVToMouse", 1, 1, false},
        {"smoothing stays at 10", &Pause::SmoothUp, &Pause::CameraSmooth, "CameraSmooth", 10, 10, false},
        {"smoothing stays at 1", &Pause::SmoothDown, &Pause::CameraSmooth, "CameraSmooth", 1, 1, false},
        {"frame limit stays at 3", &Pause::MaxFPSUp, &Pause::MaxFPS, "MaxFPS", 3, 3, false},
        {"frame limit stays at 0", &Pause::MaxFPSDown, &Pause::MaxFPS, "MaxFPS", 0, 0, false},
        {"brightness stays at 10", &Pause::BrightnessUp, &Pause::Brightness, "Brightness", 10, 10, false},
        {"brightness stays at 1", &Pause::BrightnessDown, &Pause::Brightness, "Brightness", 1, 1, false},
        {"texture stays at 3", &Pause::TextureUp, &Pause::TextureQuality, "TextureQuality", 3, 3, true},
        {"texture stays at 0", &Pause::TextureDown, &Pause::TextureQuality, "TextureQuality", 0, 0, true},
        {"anti-aliasing stays at 3", &Pause::AntiAliasingUp, &Pause::AntiAliasing, "AntiAliasing", 3, 3, true},
        {"anti-aliasing stays at 0", &Pause::AntiAliasingDown, &Pause::AntiAliasing, "AntiAliasing", 0, 0, true},
        {"shadows stay at 3", &Pause::ShadowsUp, &Pause::ShadowQuality, "ShadowQuality", 3, 3, true},
        {"shadows stay at 0", &Pause::ShadowsDown, &Pause::ShadowQuality, "ShadowQuality", 0, 0, true},
        {"preset stays at 4", &Pause::PresetUp, &Pause::GraphicsPreset, "GraphicsPreset", 4, 4, false},
        {"preset stays at 1", &Pause::PresetDown, &Pause::GraphicsPreset, "GraphicsPreset", 1, 1, false},
        {"custom steps down to low", &Pause::PresetDown, &Pause::GraphicsPreset, "GraphicsPreset", 0, 1, false},
        {"ambient occlusion", &Pause::ToggleAmbient, &Pause::AmbientOcclusion, "AmbientOcclusion", 1, 0, true},
        {"reflections", &Pause::ToggleSSR, &Pause::ScreenSpaceReflections, "ScreenSpaceReflections", 0, 1, true},
        {"volumetric", &Pause::ToggleVolumetric, &Pause::Volumetric, "Volumetric", 1, 0, true},
        {"depth of field", &Pause::ToggleDOF, &Pause::DepthOfField, "DepthOfField", 1, 0, true},
        {"motion blur", &Pause::ToggleMotionBlur, &Pause::MotionBlur, "MotionBlur", 0, 1, true},
        {"chromatic aberration", &Pause::ToggleChromaticAberration, &Pause::ChromaticAberration,
         "ChromaticAberration", 1, 0, false},
        {"film noise", &Pause::ToggleFilmNoise, &Pause::FilmNoise, "FilmNoise", 0, 1, false},
        {"jitter", &Pause::ToggleJitter, &Pause::Jitter, "Jitter", 0, 1, false},
        {"bleed", &Pause::ToggleBleed, &Pause::Bleed, "Bleed", 1, 0, false},
        {"a toggle leaves a stray value", &Pause::ToggleBleed, &Pause::Bleed, "Bleed", 4, 4, false},
        {"vsync", &Pause::ToggleVSync, &Pause::VSync, "VSync", 1, 0, false},
        {"window", &Pause::ToggleWindow, &Pause::WindowMode, "WindowMode", 1, 0, false},
        {"head bob", &Pause::ToggleCameraWobble, &Pause::CameraWobble, "CameraWobble", 1, 0, false},
        {"walking", &Pause::ToggleWalkByDefault, &Pause::Walk, "WalkByDefault", 0, 1, false},
        {"crouch", &Pause::ToggleCrouch, &Pause::Crouch, "Crouch", 1, 0, false},
        {"crosshair", &Pause::ToggleCrosshair, &Pause::TCrosshair, "TCrosshair", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preset is set to 3 in both the field and the store before each case, so a step that
        // turns it to custom shows as a change to 0.
        p.GraphicsPreset = 3;
        Prefs().SetInt("GraphicsPreset", 3);
        // Just the field is set and not the store, so the step itself has to write the result,
        // even when it stops at an end: the menu volume's default is 5, yet 10 is expected in the
        // store after a press at 10.
        p.*c.field = c.from;
        (p.*c.op)();
        EXPECT_EQ(p.*c.field, c.to);
        EXPECT_EQ(Prefs().GetInt(c.key, -99), c.to);
        // For the preset's own steps the line above has already checked this key, and its value is
        // neither 0 nor 3 in those cases.
        if (std::string(c.key) != "GraphicsPreset") {
            EXPECT_EQ(Prefs().GetInt("GraphicsPreset", -1), c.custom ? 0 : 3);
        }
    }
    // What the steps hand over at once.
    p.MouseSensitivity = 4;
    p.MouseUp();
    // The step goes from 4 to 5 and reaches the controller with no frame between: 5 * 0.3 = 1.5.
    EXPECT_FLOAT_EQ(fps().mouseSensitivity, 1.5f);
    p.FOV = 60;
    p.FOVUp2();
    EXPECT_FLOAT_EQ(fps().baseFieldOfView, 61);
    p.VolumeMaster = 1;
    p.VolDownMaster();
    // Going from 1 to 0 jumps to the silent level, the same -144 that a stored 0 gives at scene
    // start.
    EXPECT_FLOAT_EQ(Mixer("VolMaster"), -144);
    p.Crouch = 1;
    p.ToggleCrouch();
    EXPECT_FALSE(fps().toggleCrouch);
}

// Follows one pair through three presses: bloom off, lens flare while bloom is off, and bloom on
// again. The flare may be lit only while bloom is, and coming back on does not restore what was
// lost.
TEST_F(SettingsApplyTest, BloomTakesTheLensFlareWithIt) {
    Start();
    Pause& p = pause();
    p.Bloom = 1;
    p.LensFlare = 1;
    p.ToggleBloom();
    EXPECT_EQ(Prefs().GetInt("LensFlare", -1), 0);
    EXPECT_TRUE(p.LensFlareButton->Disabled);
    EXPECT_FALSE(Screen().effects.bloom);
    // With bloom off the lens flare does not come on, but the choice is stored and the preset is custom.
    Prefs().SetInt("GraphicsPreset", 2);
    // Switching bloom off may already have made the preset custom, so 2 was stored just before;
    // the 0 found below must come from this press.
    p.ToggleLensFlare();
    EXPECT_EQ(p.LensFlare, 0);
    EXPECT_EQ(Prefs().GetInt("LensFlare", -1), 0);
    EXPECT_EQ(Prefs().GetInt("GraphicsPreset", -1), 0);
    p.ToggleBloom();
    EXPECT_FALSE(p.LensFlareButton->Disabled);
    EXPECT_EQ(p.LensFlare, 0);  // back on, bloom leaves the lens flare off
    EXPECT_TRUE(Screen().effects.bloom);
}

// The stored key "SettingsMenu" decides whether the settings can be reached, and it is read at
// scene start, so each change is followed by a new Start. The title and the room keep the settings
// under different paths.
TEST_F(SettingsApplyTest, TheSettingsScreenIsHiddenUnlessAskedFor) {
    Start(0);
    EXPECT_FALSE(Active("Background/_Pause/Settings"));
    EXPECT_FALSE(Active("Background/_Settings"));
    Prefs().SetInt("SettingsMenu", 1);
    Start(0);
    EXPECT_TRUE(Active("Background/_Settings"));
    // Marks the first run as done, so the room starts as it would in a later session.
    Prefs().SetInt("Initial", 1);
    Start(kRoom);
    EXPECT_TRUE(Active("Background/_Pause/Settings"));
}

// A settings file on disk across two runs of the game.
class SettingsRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("lowlight-settings-" + std::to_string(::getpid()));
        // An earlier process may have had the same id and left its files, and a settings file
        // found there would spoil the first run.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Screen() = ScreenState{};
    }
    std::filesystem::path dir_;
};

// One run of the game on a given settings file. It is a GameTest used as a plain object inside
// another test, so the framework does not call SetUp, TearDown or TestBody on it, and the using
// lines open the protected helpers to the test that owns it.
class RunOnFile : public test::GameTest {
public:
    explicit RunOnFile(const std::filesystem::path& file) {
        // The store has to be replaced and loaded before a scene starts, because that is when the
        // settings are read.
        engine_.settings = SettingsStore(file);
        engine_.settings.Load();
    }
    // TestBody is pure virtual in the framework's Test class, so it needs a body before an object
    // can be made.
    void TestBody() override {}
    using GameTest::Click;
    using GameTest::Load;
    using GameTest::LoadPlainRoom;
    using GameTest::Press;
    using GameTest::StepSeconds;
    using GameTest::pause;
    using GameTest::scene;
    Engine& engine() { return engine_; }
};

// Changes two settings through the real screen, one by clicking and one by the stick, then ends
// the run and begins another on the same file. The inner block matters: the first engine is
// destroyed at its end, so the values can reach the second run only through the file.
TEST_F(SettingsRestartTest, AChangeOnTheScreenIsWrittenAtOnceAndOutlivesARestart) {
    const std::filesystem::path file = dir_ / "settings.json";
    {
        RunOnFile run(file);
        // Without this key the settings screen stays hidden, and the clicks below would have
        // nothing to work on.
        run.engine().settings.SetInt("SettingsMenu", 1);
        run.engine().settings.SetInt("Initial", 1);
        run.LoadPlainRoom();
        run.StepSeconds(2.5);
        run.Press(Action::ESC);
        run.Click("Background/_Pause/Settings");
        // Fatal, since the key presses and clicks that follow make sense only with the settings
        // panel open.
        ASSERT_TRUE(Pause::PanelInteractable(run.pause().UISettings));
        run.Press(Action::E);  // Q and E move between the tabs: Game -> Controls
        run.Press(Action::E);  // -> Camera
        // Tabs count from 0: Game, Controls, Camera.
        EXPECT_EQ(run.pause().SettingsTab, 2);
        // Two presses take the sensitivity from its default of 4 to 6, with its row found by path.
        run.Click("Background/_Settings/Camera Tab/Panel/Mouse Sensitivity/Option/Up");
        run.Click("Background/_Settings/Camera Tab/Panel/Mouse Sensitivity/Option/Up");
        EXPECT_EQ(run.pause().Obj().Find("Background/_Settings/Camera Tab/Panel/Mouse Sensitivity/Option/OptionText")
                      ->Get<Text>()->text, "6");
        // On disk already, before anything else happens.
        SettingsStore onDisk(file);
        // A second store reads the file by itself, so the check cannot be met by the value the
        // running game holds in memory.
        onDisk.Load();
        EXPECT_EQ(onDisk.GetInt("MouseSensitivity", -1), 6);
        // The stick and arrows work the same rows: down to the first row, then right.
        run.Press(Action::Q);  // -> Controls
        // Leaving the tab and coming back clears the picked row, so the first move down lands on
        // row 0.
        run.Press(Action::E);  // -> Camera again, nothing picked
        auto& nav = *run.pause().Obj().Find("Background/_Settings")->Get<SettingsNavigator>();
        run.engine().input.SetAxis(InputSource::Script, AxisId::Vertical, -1);
        run.StepSeconds(0.05);
        // The axis goes back to 0 and is given time to be seen there, so one push counts as one
        // move and the sideways push below starts from rest.
        run.engine().input.SetAxis(InputSource::Script, AxisId::Vertical, 0);
        run.StepSeconds(0.05);
        EXPECT_EQ(nav.Picked(), 0);  // the field of view
        run.engine().input.SetAxis(InputSource::Script, AxisId::Horizontal, 1);
        run.StepSeconds(0.05);
        run.engine().input.SetAxis(InputSource::Script, AxisId::Horizontal, 0);
        run.StepSeconds(0.05);
        // One move to the right on the field of view row is a single step up from the default: 60
        // + 1 = 61.
        EXPECT_EQ(run.engine().settings.GetInt("FOV", -1), 61);
    }
    RunOnFile again(file);
    again.LoadPlainRoom();
    // The settings are read a tenth of a second after the start, so the controller is checked
    // after that.
    again.StepSeconds(0.3);
    auto* fps = again.scene().FindWithTag("Player")->Get<FirstPersonController>();
    // Step 6 gives 1.8. The default would give 1.2, so a run that missed the file would fail here.
    EXPECT_FLOAT_EQ(fps->mouseSensitivity, 6 * 0.3f);
    EXPECT_FLOAT_EQ(fps->baseFieldOfView, 61);
}

}  // namespace
}  // namespace ll
