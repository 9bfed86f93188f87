#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"

namespace ll {
namespace {

TEST(AudioClip, UnusableDataGivesAShortSilenceAndAWarning) {
    struct Case {
        const char* what;
        size_t samples;
        int channels;
        int rate;
    };
    const Case cases[] = {{"empty", 0, 1, 44100}, {"three channels", 300, 3, 44100},
                          {"odd stereo", 301, 2, 44100}, {"rate too low", 300, 1, 100}};
    for (const Case& c : cases) {
        LogCapture log;
        ClipRef clip = AudioClip::Make(c.what, std::vector<float>(c.samples, 0.5f), c.channels, c.rate);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_EQ(clip->Channels(), 1) << c.what;
        EXPECT_GT(clip->Length(), 0.0f) << c.what;
        EXPECT_EQ(synth::Peak(clip->FloatSamples()), 0.0f) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.what;
    }
}

TEST(AudioClip, SamplesAreKeptInRangeAndLengthFollowsTheRate) {
    ClipRef clip = AudioClip::Make("hot", {2.0f, -3.0f, NAN, 0.25f}, 2, 8000);
    const std::span<const int16_t> pcm = clip->Pcm16();
    EXPECT_EQ(std::vector<int16_t>(pcm.begin(), pcm.end()), (std::vector<int16_t>{32767, -32767, 0, 8192}));
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f / 8000);
}

// Clips keep 16-bit PCM: a level comes back within half a 16-bit step, and a clip's float copy
// made into a clip again (as the sound bank's workers do) gives the very same samples.
TEST(AudioClip, SixteenBitSamplesRoundOnceAndSurviveAFloatRoundTrip) {
    std::vector<float> levels;
    for (int i = -1000; i <= 1000; ++i) levels.push_back(std::sin(static_cast<float>(i) * 0.37f) * 0.9f);
    levels.push_back(1.0f);
    levels.push_back(-1.0f);
    const ClipRef clip = AudioClip::Make("sine", levels, 1, 44100);
    ASSERT_EQ(clip->SampleCount(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i)
        ASSERT_NEAR(clip->Sample(i), levels[i], 0.5f / AudioClip::kPcmScale + 1e-7f) << i;
    const ClipRef again = AudioClip::Make("sine again", clip->FloatSamples(), 1, 44100);
    EXPECT_TRUE(std::ranges::equal(again->Pcm16(), clip->Pcm16()));
}

TEST(ClipSynth, RmsNormalisingEvensLoudnessWithoutClipping) {
    synth::Pcm quiet(8000, 1, 1), spiky(8000, 1, 1);
    for (size_t f = 0; f < quiet.Frames(); ++f) {
        quiet.At(f) = 0.01f * std::sin(f * 0.1f);
        spiky.At(f) = f % 400 == 0 ? 1.0f : 0.001f;
    }
    synth::NormaliseRms(quiet, 0.2f);
    synth::NormaliseRms(spiky, 0.2f);
    EXPECT_NEAR(synth::Rms(quiet.samples), 0.2f, 0.01f);
    EXPECT_LT(synth::Peak(spiky.samples), 0.99f);
}

TEST(ClipSynth, ASeamlessLoopJoinsItsEndToItsStartWithoutAJump) {
    // 97.3 Hz does not fit the buffer a whole number of times: cut plainly, the loop would click.
    synth::Pcm pcm(8000, 2, 2.0f);
    for (size_t f = 0; f < pcm.Frames(); ++f)
        for (int c = 0; c < 2; ++c) pcm.At(f, c) = 0.5f * std::sin(synth::kTau * 97.3f * f / 8000);
    synth::MakeSeamless(pcm, 0.25f);
    EXPECT_EQ(pcm.Frames(), 14000u);
    const float step = std::fabs(pcm.At(0) - pcm.At(pcm.Frames() - 1));
    const float typical = 0.5f * synth::kTau * 97.3f / 8000;  // largest step inside the sine
    EXPECT_LE(step, typical * 1.05f);
}

TEST(ClipSynth, NoiseRepeatsForASeedAndStaysInRange) {
    synth::Noise a(9), b(9);
    for (int i = 0; i < 1000; ++i) {
        const float x = a.White();
        ASSERT_EQ(x, b.White());
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
    }
}

}  // namespace
}  // namespace ll

namespace ll {
namespace {

TEST(ClipSynth, FastSineFollowsTheSineOverManyPeriodsAndBothSigns) {
    float worst = 0;
    for (float c = -3.0f; c <= 3.0f; c += 0.00137f)
        worst = std::max(worst, std::fabs(synth::FastSine(c) - std::sin(synth::kTau * c)));
    EXPECT_LT(worst, 0.002f);
}

}  // namespace
}  // namespace ll
