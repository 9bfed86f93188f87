// Whole frames of the furnished benchmark room (about 300 boxes, 8 lamps, the shadowed flashlight)
// at 1280x720, drawn offscreen, with every effect on and with none. Reports frame-time percentiles
// and frames per second; each frame is waited for on the GPU, so the times are what a player gets.
//   SDL_VIDEODRIVER=offscreen ./bench_render
//   taskset -c 0,1 env LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen ./bench_render
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/window.h"
#include "engine/render/gl/bench_room.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/post_volume.h"

namespace {

using namespace ll;

struct Rig {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<GLRenderer> renderer;
};

Rig& SharedRig() {
    static Rig rig = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Rig r;
        r.engine = std::make_unique<Engine>(EngineOptions{{}, 1.0f / 60.0f});
        r.window = Window::Open({.width = 1280, .height = 720, .vsync = false, .hidden = true});
        if (!r.window) return r;
        r.renderer = GLRenderer::Create();
        SceneRegistry::Get().RegisterNamed("bench-room", BuildBenchmarkRoom);
        r.engine->scenes.Load("bench-room");
        r.engine->Frame(1.0f / 60.0f);
        return r;
    }();
    return rig;
}

void RenderRoom(benchmark::State& state, bool effects, float renderScale = 1) {
    Rig& rig = SharedRig();
    if (!rig.renderer) {
        state.SkipWithError("no GL context (offscreen EGL failed)");
        return;
    }
    Screen().width = 1280;
    Screen().height = 720;
    Screen().shadows = ShadowQuality::High;
    Screen().textureLimit = 0;
    Screen().antiAliasing = AntiAliasing::TAA;  // the player's highest settings: the scene's own modes
    Screen().renderScale = 1;
    Scene& scene = *rig.engine->scenes.Active();
    PostVolume* volume = scene.FindComponent<PostVolume>();
    const PostSettings saved = volume->settings;
    if (!effects) {
        PostSettings& s = volume->settings;
        s.bloom = s.chromaticAberration = s.lensDistortion = s.depthOfField = s.filmNoise = s.vignette = false;
        s.jitter = s.colourBleed = false;
        s.antiAliasing = AntiAliasing::None;
    }
    rig.renderer->SetRenderScale(renderScale);
    for (int i = 0; i < 5; ++i) rig.renderer->RenderFrame(scene);  // warm the driver's caches
    rig.renderer->WaitForGpu();
    std::vector<double> ms;
    ms.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.renderer->RenderFrame(scene);
        rig.renderer->WaitForGpu();
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(t);
        ms.push_back(t * 1000);
    }
    volume->settings = saved;
    rig.renderer->SetRenderScale(1);
    std::sort(ms.begin(), ms.end());
    auto pct = [&](double p) { return ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(p * ms.size()))]; };
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p90_ms"] = pct(0.90);
    state.counters["p95_ms"] = pct(0.95);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["fps_p50"] = ms.empty() ? 0 : 1000.0 / pct(0.50);
    state.counters["draws"] = rig.renderer->Stats().drawCalls;
    state.counters["objects"] = rig.renderer->Stats().objectsDrawn;
}

void BM_RenderRoomAllEffects(benchmark::State& state) { RenderRoom(state, true); }
void BM_RenderRoomNoEffects(benchmark::State& state) { RenderRoom(state, false); }
// The same frame with the 3D part drawn at half the resolution and filtered up (effects and UI stay sharp).
void BM_RenderRoomAllEffectsHalfScale(benchmark::State& state) { RenderRoom(state, true, 0.5f); }
BENCHMARK(BM_RenderRoomAllEffects)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RenderRoomNoEffects)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RenderRoomAllEffectsHalfScale)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
