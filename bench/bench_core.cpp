// Frame overhead of the object model: many components with an empty Update and many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace ll {
namespace {

struct Idle : Component {
    void Update() override {}
    Routine Wait() { co_await WaitGame(1e9); }
};

void BM_FrameWithIdleComponentsAndRoutines(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine(EngineOptions{{}, 1.0f / 60.0f});
    SceneRegistry::Get().RegisterNamed("bench", [n](Scene& s) {
        for (int i = 0; i < n; ++i) s.Create("o").AddComponent<Idle>();
    });
    engine.scenes.Load("bench");
    engine.Frame(0);
    for (Idle* c : engine.scenes.Active()->FindComponents<Idle>()) c->StartRoutine(c->Wait());
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["components"] = n;
}
BENCHMARK(BM_FrameWithIdleComponentsAndRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll

namespace ll {
namespace {

// From nothing to the first frame of a scene: engine, stored settings, scene build, Awake/Start.
void BM_StartToFirstFrame(benchmark::State& state) {
    SceneRegistry::Get().RegisterNamed("bench-start", [](Scene& s) {
        for (int i = 0; i < 500; ++i) s.Create("o").AddComponent<Idle>();
    });
    for (auto _ : state) {
        Engine engine(EngineOptions{{}, 1.0f / 60.0f});
        engine.scenes.Load("bench-start");
        engine.Frame(0);
        benchmark::DoNotOptimize(engine.scenes.Active());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll
