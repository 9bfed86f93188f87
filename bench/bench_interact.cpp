// What usable things cost a frame: a headless frame of the System rig with the player, then with
// many notes and examinable things on a grid around the player (trigger spheres apart, as rooms
// place them), the nearest within icon range and in view, placing their icons.
#include <benchmark/benchmark.h>

#include "bench/headless_scene.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/fps/first_person_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/ui/glyph_atlas.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/system_rig.h"

namespace ll {
namespace {

int gThings = 0;

void BuildRoom(Scene& s) {
    BuildSystemRig(s, SystemRigOptions{});
    Object& floor = s.Create("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vec3(60, 1, 60));
    for (int i = 0; i < gThings; ++i) {
        kit::InteractDesc p;
        p.name = "Thing";
        p.type = i % 2 ? InteractType::NotePickUp : InteractType::Normal;
        p.textCode = 9;
        const float x = 2.6f * static_cast<float>(i % 16 - 8) + 0.4f;
        p.position = {x, 0.8f, 1.0f + 2.6f * static_cast<float>(i / 16)};
        kit::InteractProp(s, nullptr, p);
    }
}

void BM_InteractFrame(benchmark::State& state) {
    gThings = static_cast<int>(state.range(0));
    bench::TimeSceneFrames(state, "bench-interact", BuildRoom, 150, [](Scene& scene) {
        if (Object* player = scene.FindWithTag("Player"))
            if (auto* fps = player->Get<FirstPersonController>()) fps->SetLook(0, 30);
    });
    state.counters["things"] = gThings;
}
BENCHMARK(BM_InteractFrame)->Arg(0)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll
