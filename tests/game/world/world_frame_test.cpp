#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/chapters/doll_rotate.h"
#include "game/chapters/flicker.h"
#include "game/chapters/light_optimize.h"
#include "game/chapters/rotate_cube.h"
#include "game/chapters/rotate_to_player.h"
#include "game/interaction/is_visible.h"
#include "game/interaction/ui_render_texture.h"
#include "tests/engine/render/alloc_counter.h"
#include "tests/game/world/world_fixture.h"

namespace ll {
namespace {

using test::WorldTest;

// Every per-frame piece at work at once: probes, a doll, lamps flickering and watching, far-off
// lights, a facer, a spinner and a camera picture.
void AddEverything(Scene& s) {
    for (int i = 0; i < 4; ++i) {
        Object& doll = s.Create("Doll");
        doll.SetPosition({i - 1.5f, 1.2f, 3});
        doll.AddComponent<MeshRenderer>();
        doll.AddComponent<BoxCollider>(Vec3(0.3f));
        doll.AddComponent<IsVisible>();
        doll.AddComponent<DollRotate>();
        Object& lamp = s.Create("Lamp");
        lamp.SetPosition({i * 2.0f, 2.4f, 1});
        lamp.AddComponent<Light>();
        Flicker& f = lamp.AddComponent<Flicker>();
        f.autoStart = i % 2 == 0;
        f.detectEnemy = i % 2 == 1;
        LightOptimize& opt = lamp.AddComponent<LightOptimize>();
        opt.VisibilityDistance = 5;
        opt.UseFloorHeight = i == 3;
        opt.FloorHeight = 2;
    }
    s.Create("Figure").AddComponent<RotateToPlayer>();
    s.Create("Spinner").AddComponent<rotateCube>().speed = {1, 2, 3};
    Object& feed = s.Create("Feed");
    auto& rt = feed.AddComponent<UIRenderTexture>();
    rt.UICamera = &s.Create("Feed Camera").AddComponent<Camera>();
    rt.UIImage = &s.Create("Feed Picture").AddComponent<Image>();
}

TEST_F(WorldTest, WorldObjectsAllocateNothingPerFrame) {
    if (!test::CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new; allocations are not counted";
    Build([](Scene&) {});
    StepSeconds(1);
    test::CountAllocations(true);
    Step(120);
    test::CountAllocations(false);
    const size_t baseline = test::Allocations();

    Build(AddEverything);
    StepSeconds(1);
    // The stand-in walks by the watching lamps, so they start and stop while counted.
    test::CountAllocations(true);
    for (int i = 0; i < 120; ++i) {
        player->SetPosition({0, 0.9f, i % 40 < 20 ? 2.0f : -20.0f});
        cam->SetRotation(EulerDeg(0, i * 3.0f, 0));
        Step();
    }
    test::CountAllocations(false);
    const size_t withProps = test::Allocations();
    // A flicker that starts makes its routine (one coroutine frame and its record); nothing else may.
    EXPECT_LE(withProps, baseline + 8u * 6) << "baseline " << baseline;
}

}  // namespace
}  // namespace ll
