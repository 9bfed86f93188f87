// What the small world objects cost a frame: a headless frame of a room with the System rig alone,
// then with many visibility probes and turning dolls, watching lamps and far-off light switches.
#include <benchmark/benchmark.h>

#include "bench/headless_scene.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/glyph_atlas.h"
#include "game/chapters/doll_rotate.h"
#include "game/chapters/flicker.h"
#include "game/chapters/light_optimize.h"
#include "game/interaction/is_visible.h"
#include "scenes/prefabs/system_rig.h"

namespace ll {
namespace {

int gProps = 0;

void BuildRoom(Scene& s) {
    SystemRigOptions options;
    options.withPlayer = false;
    BuildSystemRig(s, options);
    Object& cam = s.Create("Camera");
    cam.SetTag("MainCamera");
    cam.SetPosition({0, 1.6f, 0});
    cam.AddComponent<Camera>();
    Object& player = s.Create("Player");
    player.SetTag("Player");
    player.SetLayer(2);
    player.SetPosition({0, 0.9f, 3});
    for (int i = 0; i < 6; ++i) {  // walls the rays have to pass
        Object& wall = s.Create("Wall");
        wall.SetPosition({(i - 3) * 3.0f, 1.5f, 8});
        wall.AddComponent<BoxCollider>(Vec3(2.5f, 3, 0.2f));
    }
    for (int i = 0; i < gProps; ++i) {
        const float x = (i % 16) - 8.0f, z = 2.0f + (i / 16);
        Object& doll = s.Create("Doll");
        doll.SetPosition({x, 1, z});
        doll.AddComponent<MeshRenderer>();
        doll.AddComponent<BoxCollider>(Vec3(0.3f));
        doll.AddComponent<IsVisible>();
        doll.AddComponent<DollRotate>();
        Object& lamp = s.Create("Lamp");
        lamp.SetPosition({x, 2.5f, z + 4});
        lamp.AddComponent<Light>();
        lamp.AddComponent<Flicker>().detectEnemy = true;
        lamp.AddComponent<LightOptimize>().VisibilityDistance = 6;
    }
}

void BM_WorldFrame(benchmark::State& state) {
    gProps = static_cast<int>(state.range(0));
    bench::TimeSceneFrames(state, "bench-world", BuildRoom, 60);
    state.counters["props"] = gProps;
}
BENCHMARK(BM_WorldFrame)->Arg(0)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll
