// What a player would hear, measured: the mix is rendered into memory through OpenAL's
// loopback device and its level compared against the mixer, listener pause and loop settings.
#include <gtest/gtest.h>

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_baker.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

constexpr int kRate = 48000;

ClipRef Tone(float seconds, float freq = 440.0f) {
    synth::Pcm pcm(kRate, 1, seconds);
    for (size_t f = 0; f < pcm.Frames(); ++f) pcm.At(f) = 0.5f * std::sin(synth::kTau * freq * f / kRate);
    return pcm.ToClip("tone");
}

class LoopbackTest : public test::EngineTest {
protected:
    void SetUp() override {
        auto backend = OpenALBackend::OpenLoopback(kRate, voices_);
        if (!backend) GTEST_SKIP() << "OpenAL loopback is not available";
        loopback_ = backend.get();
        audio_ = std::make_unique<AudioSystem>(std::move(backend));
        engine_.AddSystem(audio_.get());
        AudioMixer::Main().Reset();
        Object& ears = scene().Create("Main Camera");
        ears.AddComponent<AudioListener>();
        buffer_.resize(kRate / 10 * 2);
    }
    void TearDown() override {
        if (audio_) engine_.RemoveSystem(audio_.get());
        AudioListener::pause = false;
        AudioMixer::Main().Reset();
    }

    AudioSource& MakeSource(ClipRef clip, bool loop = true, MixerGroup group = MixerGroup::SE) {
        Object& o = scene().Create("Speaker");
        AudioSource& s = o.AddComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        s.outputGroup = group;
        return s;
    }
    // One frame of the game, then 0.1 s of sound: the first half lets gain ramps settle, the RMS
    // of both channels over the second half is returned.
    float Listen() {
        Step();
        loopback_->Render(buffer_.data(), kRate / 20);
        loopback_->Render(buffer_.data(), kRate / 20);
        double sum = 0;
        for (size_t i = 0; i < kRate / 20 * 2; ++i) sum += static_cast<double>(buffer_[i]) * buffer_[i];
        return static_cast<float>(std::sqrt(sum / (kRate / 20 * 2)));
    }

    int voices_ = 32;
    OpenALBackend* loopback_ = nullptr;
    std::unique_ptr<AudioSystem> audio_;
    std::vector<float> buffer_;
};

struct MixerCase {
    const char* param;
    float decibels;
    MixerGroup group;
    float expectedRatio;
};

class MixerLevels : public LoopbackTest, public ::testing::WithParamInterface<MixerCase> {};

TEST_P(MixerLevels, ScaleTheAmplitudeOfTheirGroupOnly) {
    const MixerCase c = GetParam();
    AudioSource& s = MakeSource(Tone(1.0f), true, c.group);
    s.Play();
    const float full = Listen();
    ASSERT_GT(full, 0.05f);
    ASSERT_TRUE(AudioMixer::Main().SetFloat(c.param, c.decibels));
    const float after = Listen();
    if (c.expectedRatio == 0) {
        EXPECT_LT(after, 1e-6f);
    } else {
        EXPECT_NEAR(after / full, c.expectedRatio, 0.01f);
    }
    EXPECT_TRUE(s.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Loopback, MixerLevels,
                         ::testing::Values(MixerCase{"VolSE", -6.02f, MixerGroup::SE, 0.5f},
                                           MixerCase{"VolSE", -144.0f, MixerGroup::SE, 0.0f},
                                           MixerCase{"VolSE", -20.0f, MixerGroup::SE, 0.1f},
                                           MixerCase{"VolMaster", -6.02f, MixerGroup::BGM, 0.5f},
                                           MixerCase{"VolBGM", -144.0f, MixerGroup::SE, 1.0f},
                                           MixerCase{"VolMenu", -6.02f, MixerGroup::Menu, 0.5f}),
                         [](const ::testing::TestParamInfo<MixerCase>& info) {
                             return std::string(info.param.param).substr(3) + "_" + std::to_string(info.index);
                         });

TEST_F(LoopbackTest, TheDeviceKeepsNoEffectSendsAndASourceForEveryVoiceTheGameAsksFor) {
    // The game's rooms are in its sounds, so it asks for no effect sends (each send costs every
    // prepared voice of the library its mixing state); every voice may play a mono effect or a
    // stereo bed, so both kinds must cover all of them.
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    ASSERT_NE(device, nullptr);
    ALCint sends = -1, mono = 0, stereo = 0;
    alcGetIntegerv(device, ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(device, ALC_STEREO_SOURCES, 1, &stereo);
    EXPECT_EQ(sends, 0);
    EXPECT_EQ(loopback_->VoiceCount(), voices_);
    EXPECT_GE(mono, voices_);
    EXPECT_GE(stereo, voices_);
}

TEST_F(LoopbackTest, ListenerPauseHoldsOrdinarySourcesButNotOnesThatIgnoreIt) {
    AudioSource& world = MakeSource(Tone(1.0f));
    AudioSource& menu = MakeSource(Tone(1.0f, 660.0f));
    menu.ignoreListenerPause = true;
    world.Play();
    const float worldAlone = Listen();
    ASSERT_GT(worldAlone, 0.05f);

    AudioListener::pause = true;
    EXPECT_LT(Listen(), 1e-6f) << "a paused listener silences the world";
    menu.Play();
    EXPECT_GT(Listen(), 0.05f) << "the menu sound plays through the pause";
    menu.Stop();
    EXPECT_LT(Listen(), 1e-6f);

    AudioListener::pause = false;
    EXPECT_NEAR(Listen(), worldAlone, 0.01f) << "the world resumes where it was";
}

TEST_F(LoopbackTest, SourceStartedDuringThePauseWaitsForIt) {
    AudioListener::pause = true;
    AudioSource& s = MakeSource(Tone(0.2f), false);
    s.Play();
    EXPECT_LT(Listen(), 1e-6f);
    EXPECT_LT(s.Time(), 0.01f);
    AudioListener::pause = false;
    EXPECT_GT(Listen(), 0.05f);
}

TEST_F(LoopbackTest, LoopingSourceKeepsSoundingPastItsClipAndAOneShotEnds) {
    AudioSource& looped = MakeSource(Tone(0.05f), true);
    looped.Play();
    for (int i = 0; i < 5; ++i) ASSERT_GT(Listen(), 0.05f) << "pass " << i;
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_LT(looped.Time(), 0.05f);
    looped.Stop();

    AudioSource& once = MakeSource(Tone(0.05f), false);
    once.Play();
    Listen();
    EXPECT_LT(Listen(), 1e-6f);
    Step();
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(audio_->BusyVoices(), 0);
}

TEST_F(LoopbackTest, PlacedSourcesFallOffWithDistanceBeyondTheirMinimum) {
    AudioSource& s = MakeSource(Tone(1.0f));
    s.spatialBlend = 1;
    s.minDistance = 1;
    s.Obj().SetPosition({0, 0, 1});
    s.Play();
    const float near = Listen();
    s.Obj().SetPosition({0, 0, 2});
    EXPECT_NEAR(Listen() / near, 0.5f, 0.02f);
    s.Obj().SetPosition({0, 0, 4});
    EXPECT_NEAR(Listen() / near, 0.25f, 0.02f);
}

TEST_F(LoopbackTest, PlayOneShotLayersOverTheMainClipAndStopEndsBoth) {
    AudioSource& s = MakeSource(Tone(1.0f));
    s.Play();
    const float one = Listen();
    s.PlayOneShot(Tone(1.0f, 300.0f), 1.0f);
    EXPECT_GT(Listen(), one * 1.2f);
    s.Stop();
    EXPECT_LT(Listen(), 1e-6f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(LoopbackTest, AFasterRolloffKeepsAPlacedSoundLocal) {
    // A lamp's hum: full level within 0.6 m, then inverse distance steepened 2.5 times.
    AudioSource& s = MakeSource(Tone(1.0f));
    s.spatialBlend = 1;
    s.minDistance = 0.6f;
    s.rolloff = 2.5f;
    s.Obj().SetPosition({0, 0, 1});
    s.Play();
    const float near = Listen();
    s.Obj().SetPosition({0, 0, 8});
    const auto expected = [](float d) { return 0.6f / (0.6f + 2.5f * (d - 0.6f)); };
    EXPECT_NEAR(Listen() / near, expected(8) / expected(1), 0.01f);
    EXPECT_LT(20 * std::log10(Listen() / near), -20.0f) << "eight metres off it should be far quieter";
}

TEST_F(LoopbackTest, AClipStillBeingMadePlaysSilenceThenSoundsWhereTheLoopWouldBe) {
    ClipBaker baker(1);
    std::atomic<bool> go{false};
    constexpr size_t frames = kRate;  // one second of tone
    const ClipRef clip = baker.Bake("late tone", 1, kRate, frames, [&go] {
        while (!go.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::vector<float> s(frames);
        for (size_t f = 0; f < frames; ++f) s[f] = 0.5f * std::sin(synth::kTau * 440.0f * f / kRate);
        return s;
    });
    AudioSource& loop = MakeSource(clip, true);
    loop.Play();
    EXPECT_LT(Listen(), 1e-6f) << "nothing to play yet";
    EXPECT_TRUE(loop.IsPlaying());
    Step(17);  // 0.3 s of frames in all
    go = true;
    baker.WaitIdle();
    EXPECT_GT(Listen(), 0.15f) << "it sounds once made";
    // 18 frames of 1/60 s waited (0.3 s), then 0.1 s mixed since it started.
    EXPECT_NEAR(loop.Time(), 0.4f, 0.03f) << "a loop carries on where it would be";
    AudioSource& once = MakeSource(clip, false);
    once.Play();
    Step();
    EXPECT_LT(once.Time(), 0.1f) << "a ready clip starts at its beginning";
}

// Long clips stream in chunks: the sound must run through chunk edges and the loop point with
// no gap or jump, and the play head must follow it.
class StreamingTest : public LoopbackTest {
protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        if (loopback_) loopback_->SetStreamThreshold(0.25f);
    }
    // Steps frames of 1/60 s, mixing each one; returns the quietest frame's RMS and the largest
    // step between neighbouring samples.
    std::pair<float, float> PlayFor(float seconds, float& lastSample) {
        float quietest = 1, largestStep = 0;
        std::vector<float> frame(kRate / 60 * 2);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            loopback_->Render(frame.data(), kRate / 60);
            double sum = 0;
            for (size_t k = 0; k < frame.size(); k += 2) {
                sum += static_cast<double>(frame[k]) * frame[k];
                largestStep = std::max(largestStep, std::fabs(frame[k] - lastSample));
                lastSample = frame[k];
            }
            quietest = std::min(quietest, static_cast<float>(std::sqrt(sum / (frame.size() / 2))));
        }
        return {quietest, largestStep};
    }
};

TEST_F(StreamingTest, ALongLoopPlaysThroughChunksAndItsLoopPointWithoutAGap) {
    // 0.75 s of a 200 Hz tone that fits the clip exactly, so the loop itself is seamless.
    AudioSource& s = MakeSource(Tone(0.75f, 200.0f), true);
    s.Play();
    float last = 0;
    PlayFor(0.1f, last);  // past the start
    const auto [quietest, largestStep] = PlayFor(2.0f, last);
    EXPECT_GT(quietest, 0.1f) << "a frame went silent: the queue ran dry";
    const float sineStep = 0.5f * synth::kTau * 200.0f / kRate;
    EXPECT_LT(largestStep, sineStep * 1.6f) << "the wave jumps at a chunk edge";
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), std::fmod(2.1f, 0.75f), 0.05f);
}

TEST_F(StreamingTest, ALongClipWithoutLoopEndsAfterItsLength) {
    AudioSource& s = MakeSource(Tone(0.75f), false);
    s.Play();
    float last = 0;
    PlayFor(0.5f, last);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.5f, 0.05f);
    PlayFor(0.5f, last);
    Step();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_LT(Listen(), 1e-6f);
    EXPECT_EQ(audio_->BusyVoices(), 0);
}

TEST_F(StreamingTest, AStreamHeldByTheListenerPauseResumesWhereItWas) {
    AudioSource& s = MakeSource(Tone(0.75f), true);
    s.Play();
    float last = 0;
    PlayFor(0.3f, last);
    AudioListener::pause = true;
    Step();
    const float held = s.Time();
    PlayFor(0.5f, last);
    EXPECT_NEAR(s.Time(), held, 0.01f);
    AudioListener::pause = false;
    const auto [quietest, largestStep] = PlayFor(1.0f, last);
    EXPECT_GT(quietest, 0.1f);
}

// As many voices as the game opens on a real device, and a crowd larger than any scene plays:
// every source must be heard, mono and stereo, held and streamed, with nothing refused.
class CrowdTest : public LoopbackTest {
protected:
    CrowdTest() { voices_ = OpenALBackend::kDeviceVoices; }
};

ClipRef StereoTone(float seconds) {
    synth::Pcm pcm(kRate, 2, seconds);
    for (size_t f = 0; f < pcm.Frames(); ++f)
        pcm.At(f, 0) = pcm.At(f, 1) = 0.5f * std::sin(synth::kTau * 440.0f * f / kRate);
    return pcm.ToClip("stereo tone");
}

TEST_F(CrowdTest, MoreSourcesThanAnySceneEachGetAVoiceAndAreHeard) {
    constexpr int kSources = 48;
    constexpr float kShare = 1.0f / kSources;  // keeps the sum of in-phase tones near full scale
    const ClipRef mono = Tone(1.0f), stereo = StereoTone(1.0f), longMono = Tone(9.0f);
    auto levelOf = [&](const ClipRef& clip) {
        AudioSource& s = MakeSource(clip);
        s.volume = kShare;
        s.Play();
        const float level = Listen();
        s.Stop();
        return level;
    };
    const float monoLevel = levelOf(mono), stereoLevel = levelOf(stereo);
    ASSERT_GT(monoLevel, 0.001f);
    ASSERT_GT(stereoLevel, 0.001f);

    LogCapture log;
    std::vector<AudioSource*> crowd;
    float expected = 0;
    for (int i = 0; i < kSources; ++i) {
        const bool isStereo = i % 4 == 0;
        AudioSource& s = MakeSource(isStereo ? stereo : (i % 8 == 1 ? longMono : mono));
        s.volume = kShare;
        s.Play();  // all in one frame, so the identical tones add in phase
        crowd.push_back(&s);
        expected += isStereo ? stereoLevel : monoLevel;
    }
    EXPECT_NEAR(Listen(), expected, expected * 0.02f) << "every voice adds its tone to the mix";
    EXPECT_EQ(audio_->BusyVoices(), kSources);
    for (AudioSource* s : crowd) EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_GE(audio_->PeakBusyVoices(), kSources);
}

TEST_F(LoopbackTest, ASoundRefusedForWantOfAVoiceIsNamedInTheLog) {
    std::vector<AudioSource*> held;
    for (int i = 0; i < loopback_->VoiceCount(); ++i) {
        held.push_back(&MakeSource(Tone(1.0f)));
        held.back()->Play();
    }
    LogCapture log;
    AudioSource& late = MakeSource(synth::Pcm(kRate, 1, 0.5f).ToClip("knock"));
    late.Play();
    EXPECT_FALSE(late.IsPlaying());
    EXPECT_TRUE(log.Contains("'knock' was dropped"));
    for (AudioSource* s : held) EXPECT_TRUE(s->IsPlaying()) << "held sounds keep their voices";
}

}  // namespace
}  // namespace ll
