#pragma once
// The walkable surface of a scene, built from triangles (the scene's static colliders) with
// Recast, queried with Detour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace ll {

class Scene;

struct NavMeshSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.35f;  // steps higher than this block
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.1f;        // horizontal voxel size
    float cellHeight = 0.05f;
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds from world-space triangles; false (and an empty mesh, logged) when nothing is walkable.
    bool Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavMeshSettings& settings);
    // Gathers the enabled, solid colliders without a rigid body from the scene and builds from them.
    bool BuildFromScene(const Scene& scene, const NavMeshSettings& settings);
    void Clear();

    bool Valid() const { return mesh_ != nullptr; }
    int PolygonCount() const;
    // Nearest point on the mesh within extents of p; false when there is none.
    bool ClosestPoint(Vec3 p, Vec3& onMesh, Vec3 extents = Vec3(1.0f, 2.0f, 1.0f)) const;
    // Straight-line corners of the path from a to b (a and b snapped to the mesh); false if none.
    // A partial path (b unreachable) ends at the nearest reachable point and still returns true.
    bool FindPath(Vec3 a, Vec3 b, std::vector<Vec3>& corners) const;

    dtNavMesh* Detour() const { return mesh_; }
    dtNavMeshQuery* Query() const { return query_; }
    const NavMeshSettings& Settings() const { return settings_; }

private:
    // Takes a copy of Detour's tile data once it is checked; false (and empty) when it is not good.
    bool Adopt(const uint8_t* tile, size_t size);

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    NavMeshSettings settings_;
};

}  // namespace ll
