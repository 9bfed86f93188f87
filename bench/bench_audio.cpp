// Audio costs: making the sound bank's clips (on the sound workers, so no frame pays for them;
// this is the processor time they take there), and the per-frame sync of many playing sources.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/audio/sound_recipes.h"

namespace ll {
namespace {

// Each iteration makes the whole set once, so the reported time is for all clips together; divide
// by the "clips" counter for the cost of one. DoNotOptimize keeps the compiler from dropping
// results nobody reads.
void BM_MakeAllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < SoundBank::kSfxCount; ++i) benchmark::DoNotOptimize(sounds::MakeEffect(i));
    state.counters["clips"] = SoundBank::kSfxCount;
}
BENCHMARK(BM_MakeAllEffects)->Unit(benchmark::kMillisecond);

void BM_MakeMusicTrack(benchmark::State& state) {
    // The track index comes from DenseRange, so tracks 0 to 3 are timed as four separate results.
    const int track = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(sounds::MakeMusic(track));
}
BENCHMARK(BM_MakeMusicTrack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The three families share one timing: an iteration makes each creak, footstep and prop sound
// once.
void BM_MakeCreaksFootstepsProps(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < SoundBank::kCreakCount; ++i) benchmark::DoNotOptimize(sounds::MakeCreak(i));
        for (int i = 0; i < SoundBank::kFootstepCount; ++i) benchmark::DoNotOptimize(sounds::MakeFootstep(i));
        for (int i = 0; i < static_cast<int>(PropSound::Count); ++i) benchmark::DoNotOptimize(sounds::MakeProp(i));
    }
}
BENCHMARK(BM_MakeCreaksFootstepsProps)->Unit(benchmark::kMillisecond);

void BM_MakeRoomBed(benchmark::State& state) {
    const int layer = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(sounds::BedSamples(layer));
    // Set outside the timed loop, so the making time can be compared with the length of the bed.
    state.counters["seconds"] = sounds::BedSeconds(layer);
}
// DenseRange includes both ends, hence Count - 1: the last layer run is the one before Count.
BENCHMARK(BM_MakeRoomBed)->DenseRange(0, static_cast<int>(BedLayer::Count) - 1)->Unit(benchmark::kMillisecond);

void BM_MakeIncidents(benchmark::State& state) {
    for (auto _ : state)
        for (int k = 0; k < static_cast<int>(Incident::Count); ++k)
            for (int v = 0; v < SoundBank::kIncidentVariants; ++v) benchmark::DoNotOptimize(sounds::IncidentPcm(k, v));
}
BENCHMARK(BM_MakeIncidents)->Unit(benchmark::kMillisecond);

// A scene with n looping placed sources and a moving listener; one audio sync per iteration.
template <class MakeBackend>
void SyncBench(benchmark::State& state, MakeBackend make, bool render) {
    const int n = static_cast<int>(state.range(0));
    Engine engine(EngineOptions{{}, 1.0f / 60.0f});
    auto backend = make();
    // A factory may return null; the benchmark is then reported as skipped, and returning here
    // keeps the timed loop from being entered.
    if (!backend) {
        state.SkipWithError("no backend");
        return;
    }
    // Taken before the move below empties backend. It is null for any other backend type, which
    // also turns rendering off.
    OpenALBackend* loopback = dynamic_cast<OpenALBackend*>(backend.get());
    AudioSystem audio(std::move(backend));
    Scene scene("bench", -1);
    Object& ears = scene.Create("Main Camera");
    // The scene is built by hand and engine.Frame never runs here, so the listener is enabled by a
    // direct call.
    ears.AddComponent<AudioListener>().OnEnable();
    const ClipRef clip = SoundBank::Get().Creaks()[0];
    clip->Pcm16();  // made on the workers: wait for it, so the voices really play
    for (int i = 0; i < n; ++i) {
        AudioSource& s = scene.Create("Speaker").AddComponent<AudioSource>();
        s.clip = clip;
        s.loop = true;
        s.spatialBlend = 1;
        // Rows of eight, one metre apart, by integer division: source 47 stands at x 7, z 5.
        s.Obj().SetPosition({static_cast<float>(i % 8), 0, static_cast<float>(i / 8)});
        s.Play();
    }
    // One 1/60 s frame at the loopback's 48000 Hz is 800 sample frames, with two floats each for
    // stereo. Change the rate, the step and this size together.
    std::vector<float> out(800 * 2);
    float x = 0;
    for (auto _ : state) {
        // One centimetre per iteration, so every sync sees a new listener position.
        ears.SetPosition({x += 0.01f, 1.6f, 0});
        audio.Sync(1.0f / 60.0f);
        // Inside the timed loop, so mixing counts towards the result.
        if (render && loopback) loopback->Render(out.data(), 800);
    }
    state.counters["sources"] = n;
}

void BM_AudioSyncSilent(benchmark::State& state) {
    SyncBench(state, [] { return std::make_unique<NullAudioBackend>(64); }, false);
}
BENCHMARK(BM_AudioSyncSilent)->Arg(48)->Unit(benchmark::kMicrosecond);

// Same scene and source count as the silent run, so the gap between the two shows what the real
// backend and its mixing add.
void BM_AudioSyncAndMixOneFrame(benchmark::State& state) {
    SyncBench(state, [] { return OpenALBackend::OpenLoopback(48000, 64); }, true);
}
BENCHMARK(BM_AudioSyncAndMixOneFrame)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll
