/*
 * Pins how the mixer turns menu steps and named decibel levels into linear gains. Levels go in by
 * name through SetFloat and come back by group, either as decibels or as a gain that already
 * includes the master level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace ll {
namespace {

TEST(AudioMixer, SettingsStepsMapToDecibelsLikeTheAudioMenuShowsThem) {
    // A step is a tenth of full amplitude, so the value is 20*log10(step/10): 5 gives -6.02 and 11
    // gives +0.83. Zero and below have no logarithm and land on the -144 floor.
    const std::pair<int, float> rows[] = {{10, 0.0f}, {9, -0.92f}, {5, -6.02f}, {3, -10.46f},
                                          {1, -20.0f}, {11, 0.83f}, {0, -144.0f}, {-3, -144.0f}};
    for (auto [step, db] : rows) EXPECT_NEAR(AudioMixer::StepToDecibels(step), db, 0.01f) << "step " << step;
}

TEST(AudioMixer, GroupsMultiplyWithMasterAndSilenceIsExact) {
    AudioMixer m;
    m.SetFloat("VolMaster", -6.0206f);
    m.SetFloat("VolSE", -6.0206f);
    // -6.0206 dB halves the amplitude, so SE under Master is 0.5 * 0.5 = 0.25, while Master is not
    // multiplied by itself.
    EXPECT_NEAR(m.GroupGain(MixerGroup::SE), 0.25f, 1e-4f);
    EXPECT_NEAR(m.GroupGain(MixerGroup::BGM), 0.5f, 1e-4f);
    EXPECT_NEAR(m.GroupGain(MixerGroup::Master), 0.5f, 1e-4f);
    m.SetFloat("VolMenu", -144);
    EXPECT_EQ(m.GroupGain(MixerGroup::Menu), 0.0f);
    float db = 0;
    ASSERT_TRUE(m.GetFloat("VolMenu", db));
    EXPECT_EQ(db, -144.0f);
}

TEST(AudioMixer, UnknownNamesAndNonNumbersAreLoggedAndKeepTheLevel) {
    AudioMixer m;
    LogCapture log;
    m.SetFloat("VolSE", -3);
    EXPECT_FALSE(m.SetFloat("VolVoice", -10));
    EXPECT_FALSE(m.SetFloat("VolSE", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(m.SetFloat("VolBGM", -1e9f));
    EXPECT_TRUE(m.SetFloat("VolMaster", 1e9f));
    float db = 0;
    EXPECT_FALSE(m.GetFloat("volse", db));
    // The two refused sets warn; the two clamped ones and the wrongly cased lookup add nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_EQ(m.Decibels(MixerGroup::SE), -3.0f);
    EXPECT_EQ(m.Decibels(MixerGroup::BGM), AudioMixer::kSilentDb);
    EXPECT_EQ(m.Decibels(MixerGroup::Master), AudioMixer::kMaxDb);
}

}  // namespace
}  // namespace ll
