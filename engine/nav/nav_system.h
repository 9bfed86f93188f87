#pragma once
// Navigation for the running scene, plugged into the engine as a system: builds the mesh from the
// static colliders when a scene loads and moves the agents (a Detour crowd, so they avoid each
// other) after physics, before Update.
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"

class dtCrowd;

namespace ll {

class NavAgent;

class NavSystem : public EngineSystem {
public:
    explicit NavSystem(NavMeshSettings settings = {}, int maxAgents = 64);
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    static NavSystem* Current();

    NavMeshSettings settings;

    // Rebuilds the mesh from the scene's static colliders (at load; call again after moving walls).
    bool Build(const Scene& scene);
    const NavMesh& Mesh() const { return mesh_; }

    void OnSceneLoaded(Scene& scene) override { Build(scene); }
    void OnSceneUnloading(Scene& scene) override;
    void PreUpdate(Scene& scene) override;
    // Moves the agents by dt seconds (PreUpdate uses the game frame time).
    void Tick(float dt);

    // Called by agents.
    void Add(NavAgent& a);
    void Remove(NavAgent& a);
    bool Request(NavAgent& a, Vec3 target);
    bool Warp(NavAgent& a, Vec3 position);
    void Stop(NavAgent& a);

private:
    void ReAddAll();
    void ApplyParams(NavAgent& a);

    NavMesh mesh_;
    dtCrowd* crowd_ = nullptr;
    int maxAgents_;
    std::vector<NavAgent*> agents_;
    NavSystem* previous_ = nullptr;
    bool triedBuild_ = false;  // a build was attempted for the running scene
};

}  // namespace ll
