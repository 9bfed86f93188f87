// Text lookups the game makes while playing (verbs on focus, spoken lines, the objective counter
// line, the settings help lines) and one whole headless frame of a job scene, which includes the
// menu's per-frame flashlight, sway, zoom and focus work.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "scenes/scene_list.h"

namespace ll {
namespace {

void BM_InteractAndDialogue(benchmark::State& state) {
    Zudevede hub;
    hub.LanguageFix = 9;
    Text line;
    hub.T_Dialogue = &line;
    int code = 0;
    for (auto _ : state) {
        hub.Interact(code % 13);
        hub.Dialogue(code % 67, "A");
        benchmark::DoNotOptimize(line.text.data());
        ++code;
    }
}
BENCHMARK(BM_InteractAndDialogue);

void BM_ObjectiveCounterLine(benchmark::State& state) {
    Zudevede hub;
    Text a;
    hub.ObjectivesText = {&a};
    hub.TotalTrash = 20;
    for (auto _ : state) {
        hub.CleanedTrash = (hub.CleanedTrash + 1) % 20;
        hub.RefreshObjective(0);
        benchmark::DoNotOptimize(a.text.data());
    }
}
BENCHMARK(BM_ObjectiveCounterLine);

void BM_SceneFrame(benchmark::State& state) {
    GlyphAtlas::SetSharedUsesFonts(false);
    Engine engine(EngineOptions{{}, 1.0 / 60});
    PhysicsWorld physics;
    engine.AddSystem(&physics);
    Screen().width = 1920;
    Screen().height = 1080;
    engine.settings.SetInt("Initial", 1);
    RegisterScenes();
    engine.scenes.Load(1);
    for (int i = 0; i < 180; ++i) engine.Frame(1.0 / 60);
    if (Object* p = engine.scenes.Active()->FindWithTag("Pause")) p->Get<Pause>()->FlashSwitchable = true;
    for (auto _ : state) engine.Frame(1.0 / 60);
    engine.scenes.Unload();
    engine.RemoveSystem(&physics);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll
