#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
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

// A loop written frame by frame into 16-bit PCM is the loop the buffer recipe makes: same length,
// same samples to a step or two, the same RMS, and it says when it was made too loud to hold.
TEST(ClipSynth, ALoopWrittenStraightTo16BitIsTheOneTheBufferRecipeMakes) {
    struct Case {
        const char* what;
        int channels;
        float seconds, tail, level;
    };
    const Case cases[] = {{"stereo", 2, 3.0f, 0.5f, 1.0f}, {"mono", 1, 2.0f, 0.4f, 3.0f}, {"too short to fold", 1, 0.5f, 0.3f, 1.0f}};
    constexpr int kRate = 8000;
    const auto source = [](size_t f, int c) {
        const float t = static_cast<float>(f) / kRate;
        return 0.5f * std::sin(synth::kTau * (110.0f + 30.0f * static_cast<float>(c)) * t) + 0.2f + 0.1f * std::sin(t * 3);
    };
    for (const Case& c : cases) {
        synth::Pcm p(kRate, c.channels, c.seconds);
        for (size_t f = 0; f < p.Frames(); ++f)
            for (int ch = 0; ch < c.channels; ++ch) p.At(f, ch) = c.level * source(f, ch);
        // The buffer recipe's end: DC out, the tail folded, evened to the RMS.
        for (int ch = 0; ch < c.channels; ++ch) {
            synth::Biquad hp = synth::Biquad::HighPass(kRate, 25, 0.7f);
            for (size_t f = 0; f < p.Frames(); ++f) p.At(f, ch) = hp.Process(p.At(f, ch));
        }
        synth::MakeSeamless(p, c.tail);
        synth::NormaliseRms(p, 0.125f);

        synth::LoopWriter w(kRate, c.channels, c.seconds, c.tail, 8);
        std::vector<float> frames;
        for (size_t f = 0; f < w.Frames(); ++f)
            for (int ch = 0; ch < c.channels; ++ch) frames.push_back(c.level * source(f, ch));
        w.Push(frames.data(), w.Frames() / 2);  // in two pieces, as a generator hands them over
        w.Push(frames.data() + (w.Frames() / 2) * c.channels, w.Frames() - w.Frames() / 2);
        EXPECT_FALSE(w.Saturated()) << c.what;
        const std::vector<int16_t> pcm = w.Finish(0.125f);
        ASSERT_EQ(pcm.size(), p.samples.size()) << c.what;
        int worst = 0;
        for (size_t i = 0; i < pcm.size(); ++i)
            worst = std::max(worst, std::abs(pcm[i] - AudioClip::ToPcm(p.samples[i])));
        EXPECT_LE(worst, 3) << c.what;
    }
    synth::LoopWriter cramped(kRate, 1, 1.0f, 0.2f, 1);
    const std::vector<float> loud(cramped.Frames(), 1.5f);
    cramped.Push(loud.data(), loud.size());
    EXPECT_TRUE(cramped.Saturated()) << "a level past the headroom is caught, not silently clipped";
}

constexpr int kLoopRate = 8000;

TEST(ClipSynth, ALoopMadeInBlocksIsSampleForSampleTheWholeBuffersLoop) {
    // Music is made a block at a time, twice (to measure, then to write): blocks that do not
    // divide its length, a room whose echoes cross from one block to the next, and the fold at
    // the loop point must all come out as the whole buffer's recipe makes them.
    struct Case {
        const char* what;
        int channels;
        float seconds, tail;
        size_t block;
    };
    const Case cases[] = {{"stereo", 2, 3.0f, 0.5f, 333},
                          {"mono", 1, 2.05f, 0.4f, 1024},
                          {"one frame at a time", 2, 0.3f, 0.1f, 1},
                          {"too short to fold", 1, 0.5f, 0.3f, 700}};
    // A sound with state that runs across blocks: seeded noise, a tone, and a room.
    const auto newSource = [](int channels) {
        return [channels]() -> synth::BlockMaker {
            auto noise = std::make_shared<synth::Noise>(5);
            auto room = std::make_shared<synth::RoomReverb>(kLoopRate, channels, 0.5f, 0.8f, 3);
            return [=](float* frames, size_t first, size_t count) {
                for (size_t f = 0; f < count; ++f)
                    for (int c = 0; c < channels; ++c)
                        frames[f * channels + c] += 0.3f * noise->White() +
                                                    0.4f * std::sin(synth::kTau * 150.0f * (first + f) / kLoopRate) + 0.1f;
                room->Process(frames, count);
            };
        };
    };
    for (const Case& c : cases) {
        synth::Pcm p(kLoopRate, c.channels, c.seconds);
        newSource(c.channels)()(p.samples.data(), 0, p.Frames());
        for (int ch = 0; ch < c.channels; ++ch) {
            synth::Biquad hp = synth::Biquad::HighPass(kLoopRate, 25, 0.7f);
            for (size_t f = 0; f < p.Frames(); ++f) p.At(f, ch) = hp.Process(p.At(f, ch));
        }
        synth::MakeSeamless(p, c.tail);
        synth::NormaliseRms(p, 0.125f);

        const std::vector<int16_t> pcm = synth::WriteLoop(kLoopRate, c.channels, synth::Pcm(kLoopRate, c.channels, c.seconds).Frames(),
                                                          c.tail, 0.125f, newSource(c.channels), c.block);
        ASSERT_EQ(pcm.size(), p.samples.size()) << c.what;
        int worst = 0;
        for (size_t i = 0; i < pcm.size(); ++i)
            worst = std::max(worst, std::abs(pcm[i] - AudioClip::ToPcm(p.samples[i])));
        EXPECT_LE(worst, 1) << c.what;
    }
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
