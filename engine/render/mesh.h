#pragma once
// A triangle mesh built on the CPU, shared by every renderer that draws it. Builders (mesh_shapes.h)
// fill a MeshData; MakeMesh freezes it into a handle; MeshCache keeps one per key for the whole
// process, so a scene that asks for "a bath" a second time gets the same mesh at no cost.
//
//   MeshHandle bath = MeshCache::Get("bath", [] { return BuildLathe(...); });
//   obj.AddComponent<MeshRenderer>(bath, Color{...}, Surface::Ceramic);
//
// Triangles wind so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ll {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    float boundingRadius = 0;  // around the local origin
    // How the pattern wraps around the mesh once around and along (per metre of its size): (0, 0)
    // projects the pattern along each face's main axis in the world, as boxes do.
    Vec2 uvWrap{0.0f};
    // Encloses a volume: it casts its shadow from its far faces only. Open shells (a lamp shade, a
    // curtain) are built with both sides and cast from both.
    bool closed = true;

    // Works out boundingRadius from the vertices.
    void FitRadius();
};

class Mesh {
public:
    Mesh(MeshData data, uint32_t id);
    uint32_t Id() const { return id_; }  // unique in the process, never reused
    const MeshData& Data() const { return data_; }
    float Radius() const { return data_.boundingRadius; }
    Vec3 BoundsMin() const { return min_; }
    Vec3 BoundsMax() const { return max_; }
    Vec3 BoundsCentre() const { return (min_ + max_) * 0.5f; }
    Vec3 BoundsSize() const { return max_ - min_; }

private:
    MeshData data_;
    uint32_t id_;
    Vec3 min_{0.0f}, max_{0.0f};
};

using MeshHandle = std::shared_ptr<const Mesh>;

MeshHandle MakeMesh(MeshData data);

// Built meshes by key, kept for the process's life (a scene loaded again reuses them). A key names
// one mesh: the same key always builds the same mesh. Meshes slow to build are also kept in the
// disk cache (build_cache.h) and read back by later runs of the same build of the game.
class MeshCache {
public:
    static MeshHandle Get(const std::string& key, const std::function<MeshData()>& build);
    static size_t Size();
    // Forgets the meshes held in memory (handles already given out stay good): for tests of the
    // disk cache.
    static void Clear();
};

}  // namespace ll
