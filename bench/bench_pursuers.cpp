// The hunt's cost per frame, game logic only (no drawing): chapter 11 with both men after the
// player, and a crowd of twenty pursuers in one hall. Headless engine at 1/60 s with physics and
// navigation; the player is moved between far places so the men keep walking and re-planning.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/screen.h"
#include "engine/ui/glyph_atlas.h"
#include "game/chapters/s11.h"
#include "game/npc/entity.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/thugs.h"
#include "scenes/prefabs/npc_props.h"
#include "scenes/prefabs/kit_room.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/scene_list.h"

namespace ll {
namespace {

struct HeadlessGame {
    HeadlessGame() : engine(EngineOptions{{}, 1.0 / 60}) {
        GlyphAtlas::SetSharedUsesFonts(false);
        Screen().width = 1920;
        Screen().height = 1080;
        engine.AddSystem(&physics);
        engine.AddSystem(&nav);
    }
    ~HeadlessGame() {
        engine.scenes.Unload();
        engine.RemoveSystem(&nav);
        engine.RemoveSystem(&physics);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    Engine engine;
    PhysicsWorld physics;
    NavSystem nav;
};

void BM_EscapeFrameBothMenHunting(benchmark::State& state) {
    HeadlessGame g;
    RegisterScenes();
    g.engine.scenes.Load(11);
    g.Frames(60);
    Scene& scene = *g.engine.scenes.Active();
    _S11& chapter = *scene.FindComponent<_S11>();
    scene.Find("Man1")->Get<Thugs>()->SetEnabled(true);
    chapter.Refs.Man2->SetActive(true);
    Object* player = scene.FindWithTag("Player");
    // Far corners of the ground floor: the kitchen and the back room.
    const Vec3 ends[] = {{4.6f, 0.05f, 5.3f}, {-6.9f, 0.05f, -3.5f}};
    int frame = 0;
    player->SetPosition(ends[0]);
    g.Frames(2);
    Object* man1 = scene.Find("Man1");
    Object* man2 = chapter.Refs.Man2;
    auto flat = [](Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
    Vec3 last = man1->Position();
    double walked = 0;
    for (auto _ : state) {
        // Whenever a man comes within a few steps, the player is somewhere else: the far end.
        const Vec3 at = player->Position();
        if (flat(at, man1->Position()) < 4 || flat(at, man2->Position()) < 4) {
            const Vec3& other = flat(ends[0], at) < 1 ? ends[1] : ends[0];
            player->SetPosition(other);
        }
        ++frame;
        g.engine.Frame(1.0 / 60);
        walked += glm::length(man1->Position() - last);
        last = man1->Position();
    }
    // What was measured: the men walking all along, nobody caught.
    state.counters["walked_m_per_s"] = walked / (frame / 60.0);
    state.counters["caught"] = chapter.IsDead ? 1 : 0;
}
BENCHMARK(BM_EscapeFrameBothMenHunting)->Unit(benchmark::kMicrosecond);

void BM_CrowdOfPursuers(benchmark::State& state) {
    HeadlessGame g;
    const int count = static_cast<int>(state.range(0));
    SceneRegistry::Get().RegisterNamed("pursuer-crowd", [count](Scene& s) {
        SystemRigOptions o;
        o.playerPosition = {0, 0.05f, 0};
        BuildSystemRig(s, o);
        kit::BoxRoom(s, nullptr, {.name = "Hall"}, {.size = {30, 30}});
        for (int i = 0; i < 6; ++i)
            kit::Add(s, nullptr, {.name = "Pillar", .at = {-7.5f + 3.0f * static_cast<float>(i), 1.3f, 3.0f}, .size = {0.8f, 2.6f, 0.8f}, .material = kit::palette::kDarkWood, .solid = kit::Solid::Bounds});
        for (int i = 0; i < count; ++i) {
            kit::PersonDesc p;
            p.name = "Pursuer " + std::to_string(i);
            const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(count);
            p.position = {11.0f * std::cos(a), 0, 11.0f * std::sin(a)};
            p.talkable = kit::Talkable::No;
            p.walkSpeed = 1.7f;
            Object& o = kit::Person(s, nullptr, p).Obj();
            Entity& e = o.AddComponent<Entity>();
            e.Idle = false;
            e.DevMode = true;  // they close in and stand, never catch
        }
    });
    g.engine.scenes.Load("pursuer-crowd");
    g.Frames(30);
    Object* player = g.engine.scenes.Active()->FindWithTag("Player");
    int frame = 0;
    for (auto _ : state) {
        // The player walks a slow circle, so the crowd keeps turning after them.
        const float t = static_cast<float>(frame++) / 60.0f;
        player->SetPosition({6.0f * std::cos(0.4f * t), 0.05f, 6.0f * std::sin(0.4f * t)});
        g.engine.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_CrowdOfPursuers)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll
