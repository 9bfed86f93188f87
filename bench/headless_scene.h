#pragma once
// Times frames of a scene built for a benchmark: a headless engine at 1/60 s with physics and a
// 1920x1080 screen, the scene warmed up first, then one frame per benchmark iteration.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/ui/glyph_atlas.h"

namespace ll::bench {

inline void TimeSceneFrames(benchmark::State& state, const std::string& name, SceneBuilder build, int warmupFrames,
                            const std::function<void(Scene&)>& beforeTiming = {}) {
    GlyphAtlas::SetSharedUsesFonts(false);
    Engine engine(EngineOptions{{}, 1.0 / 60});
    PhysicsWorld physics;
    engine.AddSystem(&physics);
    Screen().width = 1920;
    Screen().height = 1080;
    SceneRegistry::Get().RegisterNamed(name, std::move(build));
    engine.scenes.Load(name);
    for (int i = 0; i < warmupFrames; ++i) engine.Frame(1.0 / 60);
    if (beforeTiming) beforeTiming(*engine.scenes.Active());
    for (auto _ : state) engine.Frame(1.0 / 60);
    engine.scenes.Unload();
    engine.RemoveSystem(&physics);
}

}  // namespace ll::bench
