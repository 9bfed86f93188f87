// Physics and navigation costs in a ten-room flat: ray casts per frame, the navigation mesh build
// at scene load, and a crowd of agents walking.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace ll {
namespace {

constexpr float kRoom = 4.0f;  // rooms are 4 x 4 m, five along x, two along z

void Block(Scene& s, Vec3 centre, Vec3 size) {
    Object& o = s.Create("Block");
    o.SetPosition(centre);
    o.SetLocalScale(size);
    o.AddComponent<BoxCollider>();
}

// Ten rooms with a 1 m doorway in every inner wall, a table and a cupboard in each.
void BuildFlat(Scene& s) {
    const float w = 5 * kRoom, d = 2 * kRoom;
    Block(s, {w / 2, -0.1f, d / 2}, {w + 0.2f, 0.2f, d + 0.2f});
    Block(s, {-0.1f, 1.5f, d / 2}, {0.2f, 3, d});
    Block(s, {w + 0.1f, 1.5f, d / 2}, {0.2f, 3, d});
    Block(s, {w / 2, 1.5f, -0.1f}, {w, 3, 0.2f});
    Block(s, {w / 2, 1.5f, d + 0.1f}, {w, 3, 0.2f});
    for (int i = 0; i < 5; ++i) {
        const float x0 = i * kRoom;
        // The wall between the two rows, with a doorway in the middle of each room.
        Block(s, {x0 + 0.75f, 1.5f, kRoom}, {1.5f, 3, 0.2f});
        Block(s, {x0 + kRoom - 0.75f, 1.5f, kRoom}, {1.5f, 3, 0.2f});
        if (i > 0)
            for (int row = 0; row < 2; ++row) {
                const float z0 = row * kRoom;
                Block(s, {x0, 1.5f, z0 + 0.75f}, {0.2f, 3, 1.5f});
                Block(s, {x0, 1.5f, z0 + kRoom - 0.75f}, {0.2f, 3, 1.5f});
            }
        for (int row = 0; row < 2; ++row) {
            const float z0 = row * kRoom;
            Block(s, {x0 + 2.6f, 0.375f, z0 + 1.2f}, {1.2f, 0.75f, 0.7f});   // table
            Block(s, {x0 + 0.5f, 1.0f, z0 + 3.5f}, {0.6f, 2.0f, 0.4f});      // cupboard
        }
    }
}

struct Flat {
    Engine engine{EngineOptions{{}, 1.0f / 60.0f}};
    PhysicsWorld physics;
    NavSystem nav;
    Flat() {
        engine.AddSystem(&physics);
        engine.AddSystem(&nav);
        SceneRegistry::Get().RegisterNamed("bench-flat", [](Scene& s) { BuildFlat(s); });
        engine.scenes.Load("bench-flat");
        engine.Frame(1.0f / 60.0f);
    }
    ~Flat() {
        engine.RemoveSystem(&nav);
        engine.RemoveSystem(&physics);
    }
};

void BM_RaycastsPerFrame(benchmark::State& state) {
    Flat flat;
    // Rays from eye height in every direction across the flat, 2 to 10 m long.
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        const float a = i * 2.399963f;  // golden angle: spread evenly
        const float pitch = std::sin(i * 0.37f) * 0.4f;
        Ray r;
        r.origin = Vec3(1 + (i % 19), 1.6f, 1 + (i % 7));
        r.direction = glm::normalize(Vec3(std::cos(a), pitch, std::sin(a)));
        rays.push_back(r);
    }
    int hits = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < rays.size(); ++i) {
            RaycastHit hit;
            hits += Physics::Raycast(rays[i], 2.0f + (i % 9), kDefaultRaycastLayers, hit);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rays/frame"] = 1000;
}
BENCHMARK(BM_RaycastsPerFrame)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuildTenRooms(benchmark::State& state) {
    Flat flat;
    NavMesh mesh;
    for (auto _ : state) benchmark::DoNotOptimize(mesh.BuildFromScene(*flat.engine.scenes.Active(), flat.nav.settings));
    state.counters["polygons"] = mesh.PolygonCount();
}
BENCHMARK(BM_NavMeshBuildTenRooms)->Unit(benchmark::kMillisecond);

void BM_TwentyAgentsWalking(benchmark::State& state) {
    Flat flat;
    Scene& s = *flat.engine.scenes.Active();
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        Object& o = s.Create("Agent");
        o.SetPosition({1.2f + (i % 10) * 1.9f, 0, i < 10 ? 2.0f : 6.0f});
        agents.push_back(&o.AddComponent<NavAgent>());
    }
    flat.engine.Frame(1.0f / 60.0f);
    // Each walks to the far end of the other row and back.
    auto target = [](int i, bool out) {
        return out ? Vec3(18.8f - (i % 10) * 1.9f, 0, i < 10 ? 6.0f : 2.0f) : Vec3(1.2f + (i % 10) * 1.9f, 0, 2.0f);
    };
    std::vector<bool> out(20, true);
    for (int i = 0; i < 20; ++i) agents[i]->SetDestination(target(i, true));
    for (auto _ : state) {
        flat.nav.Tick(1.0f / 60.0f);
        for (int i = 0; i < 20; ++i)
            if (!agents[i]->PathPending() && agents[i]->RemainingDistance() < 0.1f) {
                out[i] = !out[i];
                agents[i]->SetDestination(target(i, out[i]));
            }
    }
    state.counters["agents"] = 20;
}
BENCHMARK(BM_TwentyAgentsWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll
