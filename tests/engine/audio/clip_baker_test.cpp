// Clips made on the sound workers: the promised shape is there at once, the samples arrive
// later, what goes wrong in a recipe reaches the log on the main thread, nobody is left waiting
// when the baker goes away, and a source playing a clip that is still being made behaves on the
// silent backend exactly as with a finished one (runs without sound stay repeatable).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_baker.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace ll {
namespace {

constexpr int kRate = 8000;
// Clips keep 16-bit samples: a level read back may be off by up to one step.
constexpr float kStep = 1.0f / AudioClip::kPcmScale;

// A recipe held back until the test lets it go.
struct Gate {
    std::atomic<bool> open{false};
    void Wait() const {
        while (!open.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

TEST(ClipBaker, HandsBackThePromisedShapeAtOnceAndTheSamplesWhenMade) {
    ClipBaker baker(1);
    Gate gate;
    const ClipRef clip = baker.Bake("ramp", 2, kRate, 400, [&gate] {
        gate.Wait();
        std::vector<float> s(800);
        for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / 1000.0f;
        return s;
    });
    EXPECT_FALSE(clip->Ready());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), 400u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.05f);
    EXPECT_EQ(baker.Pending(), 1);
    gate.open = true;
    baker.WaitIdle();
    ASSERT_TRUE(clip->Ready());
    EXPECT_NEAR(clip->Sample(799), 0.799f, kStep);
    EXPECT_EQ(baker.Pending(), 0);
}

TEST(ClipBaker, ABadRecipeGivesSilenceOfTheRightLengthAndSaysSoOnTheMainThread) {
    struct Case {
        const char* name;
        ClipBaker::Recipe recipe;
        size_t expectWarnings;
        float lastSample;
    };
    const Case cases[] = {
        {"short", [] { return std::vector<float>(100, 0.5f); }, 1, 0.0f},   // padded with silence
        {"long", [] { return std::vector<float>(900, 0.5f); }, 1, 0.5f},    // cut
        {"throws", []() -> std::vector<float> { throw std::runtime_error("no"); }, 1, 0.0f},
        {"loud", [] { return std::vector<float>(400, 7.0f); }, 0, 1.0f},    // clamped like any clip
    };
    for (const Case& c : cases) {
        LogCapture log;
        ClipBaker baker(1);
        const ClipRef clip = baker.Bake(c.name, 1, kRate, 400, c.recipe);
        baker.WaitIdle();
        ASSERT_EQ(clip->SampleCount(), 400u) << c.name;
        EXPECT_NEAR(clip->Sample(399), c.lastSample, kStep) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.expectWarnings) << c.name;
    }
}

TEST(ClipBaker, GoingAwayLetsEveryoneWaitingGoWithSilence) {
    ClipRef unstarted;
    Gate gate;
    {
        ClipBaker baker(1);
        baker.Bake("busy", 1, kRate, 10, [&gate] {
            gate.Wait();
            return std::vector<float>(10, 0.25f);
        });
        unstarted = baker.Bake("queued", 1, kRate, 50, [] { return std::vector<float>(50, 0.5f); });
        gate.open = true;  // the running one finishes; the queued one is not started
    }
    ASSERT_TRUE(unstarted->Ready());
    EXPECT_EQ(unstarted->FloatSamples(), std::vector<float>(50, 0.0f));
}

TEST(ClipBaker, AClipMadeOnDemandIsMadeWhenReadOrOnceAndSilentIfNobodyWantedIt) {
    std::atomic<int> runs{0};
    const auto recipe = [&runs] {
        ++runs;
        return std::vector<float>(40, 0.5f);
    };
    ClipRef unwanted;
    {
        ClipBaker baker(1);
        const ClipRef read = baker.BakeOnDemand("read", 1, kRate, 40, recipe);
        unwanted = baker.BakeOnDemand("unwanted", 1, kRate, 40, recipe);
        EXPECT_EQ(read->Frames(), 40u) << "the shape is promised at once";
        baker.WaitIdle();
        EXPECT_EQ(runs.load(), 0) << "nothing is made before it is wanted";
        EXPECT_FALSE(read->Ready());
        EXPECT_NEAR(read->Sample(39), 0.5f, kStep) << "reading the samples asks for them and waits";
        read->Want();
        read->Want();
        baker.WaitIdle();
        EXPECT_EQ(runs.load(), 1) << "made once";
    }
    ASSERT_TRUE(unwanted->Ready()) << "the baker going away leaves nobody waiting";
    EXPECT_EQ(unwanted->FloatSamples(), std::vector<float>(40, 0.0f));
    unwanted->Want();  // the baker is gone: nothing happens
    EXPECT_EQ(runs.load(), 1);
}

TEST(ClipBaker, AClipWantedNowIsMadeBeforeTheLongOnesStillQueued) {
    // An effect made on demand is wanted because it is about to play: it must not wait behind
    // the room beds queued at the scene's start, nor pass a clip wanted before it.
    ClipBaker baker(1);
    Gate gate;
    std::mutex mutex;
    std::vector<std::string> order;
    const auto recipe = [&](const char* name) {
        return [&, name] {
            std::lock_guard lock(mutex);
            order.push_back(name);
            return std::vector<float>(10, 0.1f);
        };
    };
    baker.Bake("busy", 1, kRate, 10, [&gate] {
        gate.Wait();
        return std::vector<float>(10, 0.1f);
    });
    baker.Bake("bed 1", 1, kRate, 10, recipe("bed 1"));
    baker.Bake("bed 2", 1, kRate, 10, recipe("bed 2"));
    const ClipRef first = baker.BakeOnDemand("first", 1, kRate, 10, recipe("first"));
    const ClipRef second = baker.BakeOnDemand("second", 1, kRate, 10, recipe("second"));
    const ClipRef never = baker.BakeOnDemand("never", 1, kRate, 10, recipe("never"));
    first->Want();
    second->Want();
    gate.open = true;
    baker.WaitIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "bed 1", "bed 2"}));
}

class PendingOnSilentBackend : public test::EngineTest {
protected:
    PendingOnSilentBackend() {
        audio_ = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>(8));
        engine_.AddSystem(audio_.get());
    }
    ~PendingOnSilentBackend() override { engine_.RemoveSystem(audio_.get()); }
    std::unique_ptr<AudioSystem> audio_;
};

TEST_F(PendingOnSilentBackend, PlaysAndEndsExactlyLikeAFinishedClip) {
    ClipBaker baker(1);
    Gate gate;
    const ClipRef pending = baker.Bake("pending", 1, kRate, kRate / 2, [&gate] {
        gate.Wait();
        return std::vector<float>(kRate / 2, 0.1f);
    });
    const ClipRef finished = AudioClip::Make("finished", std::vector<float>(kRate / 2, 0.1f), 1, kRate);
    AudioSource* sources[2];
    for (int i = 0; i < 2; ++i) {
        sources[i] = &scene().Create("Speaker").AddComponent<AudioSource>();
        sources[i]->clip = i == 0 ? pending : finished;
        sources[i]->Play();
    }
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        EXPECT_EQ(sources[0]->IsPlaying(), sources[1]->IsPlaying()) << "frame " << frame;
        EXPECT_FLOAT_EQ(sources[0]->Time(), sources[1]->Time()) << "frame " << frame;
    }
    EXPECT_FALSE(sources[0]->IsPlaying()) << "half a second has passed";
    gate.open = true;
    baker.WaitIdle();
}

TEST_F(PendingOnSilentBackend, AClipMadeOnDemandStartsBeingMadeWhenItFirstPlays) {
    ClipBaker baker(1);
    const ClipRef music = baker.BakeOnDemand("music", 1, kRate, kRate, [] { return std::vector<float>(kRate, 0.1f); });
    AudioSource& source = scene().Create("Speaker").AddComponent<AudioSource>();
    source.clip = music;
    Step();
    baker.WaitIdle();
    EXPECT_FALSE(music->Ready()) << "holding the clip asks for nothing";
    source.Play();
    baker.WaitIdle();
    EXPECT_TRUE(music->Ready());
    Step();
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
}  // namespace ll
