#pragma once
// What the GL renderer draws in a frame, worked out on the CPU: each mesh renderer as a draw item
// (long thin slabs cut into tiles), the lights each item takes, and batches of items that take the
// same lights and mesh, so one instanced draw shows a whole batch. Software rasterisers pay for
// every draw call on the application's thread while their workers wait, so the fewer the better.
// No GL here, so tests can check it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"

namespace ll::gl {

using shaders::kLightsPerObject;
using shaders::kMaxLights;

// The scene's lights this frame, nearest to the camera first.
struct LightBlock {
    std::array<Vec4, kMaxLights> posRange;   // xyz position, w range
    std::array<Vec4, kMaxLights> colorKind;  // rgb colour * intensity, w: 1 for spots
    std::array<Vec4, kMaxLights> dirCos;     // spot direction, cos(outer half angle)
    std::array<float, kMaxLights> cosInner;
    int count = 0;
    int shadowed = -1;  // the spot light with the shadow map, -1: none
    bool IsSpot(int i) const { return colorKind[i].w > 0.5f; }
};

// The lights one item takes, in the order the programs want them: points by block index, spots by
// block index with the shadowed one first. Items with equal sets can share one draw.
struct LightSet {
    std::array<int8_t, kLightsPerObject> points{};
    std::array<int8_t, kLightsPerObject> spots{};
    int8_t pointCount = 0, spotCount = 0;
    bool shadowed = false;  // spots[0] is the shadowed spot and the item receives shadows
};

inline constexpr uint8_t kShadeRelief = 1;  // the relief tilts the normal
inline constexpr uint8_t kShadeGrime = 2;   // dirt gathers at the edges
inline constexpr uint8_t kShadeShine = 4;   // glossy enough somewhere to shine
inline constexpr uint8_t kShadeAll = 7;
inline constexpr int kShadings = 8;

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    Mat4 model{1.0f};
    Vec3 centre{0.0f};
    float radius = 0;
    float distance = 0;  // to the camera
    Vec3 extent{0.0f};   // half size of the world box around it, for which lights reach it
    Vec3 boxMin{0.0f}, boxMax{0.0f};  // the world box of the whole object (of all its tiles)
    LightSet lights;
    uint64_t key = 0;  // the light set and the shading work, packed for sorting
    // The shading work its material needs (kShadeRelief, kShadeGrime, kShadeShine): items that
    // need less draw with a cheaper program.
    uint8_t shading = kShadeAll;
    int mesh = 0;      // the renderer's mesh slot: the primitive kinds first, then built meshes
};

// A run of items [first, first + count) drawn with one instanced call.
struct DrawBatch {
    int first = 0, count = 0;
    int mesh = 0;  // mesh slot
};

// Frustum planes (inward normals) from a view-projection matrix.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& m);
    bool Sees(Vec3 centre, float radius) const;
};

// Floors, walls and ceilings are drawn in tiles about this big, so each tile takes only the lamps
// that reach it instead of every lamp over the whole room.
inline constexpr float kTileSize = 2.0f;
inline constexpr float kTileThinSide = 0.5f;  // only slabs: thicker boxes would draw hidden inner faces
inline constexpr int kTilesPerSide = 8;

// The mesh slots of the primitive kinds are their MeshKind numbers, then the small sphere; built
// meshes come after them.
inline constexpr int kMeshKindCount = 6;
inline constexpr int kSmallSphereSlot = kMeshKindCount;
inline constexpr int kPrimitiveSlots = kMeshKindCount + 1;
// Spheres of at most this radius (metres; flies, eyes, beads) draw with the small sphere's facets.
inline constexpr float kSmallSphereRadius = 0.03f;

// Appends the renderer's item, or its tiles, to `out`. `meshRadius`: the mesh's own bounding radius;
// `meshSlot`: the slot of its built mesh (-1: the primitive kind it names). Only primitive boxes are
// cut into tiles.
void AddDrawItems(const MeshRenderer& renderer, const Mat4& model, float meshRadius, std::vector<DrawItem>& out,
                  int meshSlot = -1);

// The nearest lights (at most kLightsPerObject) that reach the item, as a canonical set.
LightSet SelectLights(const DrawItem& item, const LightBlock& block);

// Gives each item its lights and groups the items into batches. Opaque items: batches of equal
// lights, shading work and mesh, near to far within each batch and by their nearest item between batches, so
// most hidden surfaces still fail the depth test before they are shaded. `keepOrder` (see-through
// items, already far to near): only neighbours that match share a batch.
void BuildBatches(std::vector<DrawItem>& items, const LightBlock& block, bool keepOrder, std::vector<DrawBatch>& out);

// Texels across the flashlight's shadow map: 512, 768, 1024 and 1536 for Low to VeryHigh at 1080
// lines, in proportion to the frame's height (a multiple of 64, 256 to 2048), so a shadow's rim
// stays about as sharp on screen at any size and a small frame does not pay for texels it cannot
// show. 0 when shadows are off.
int ShadowMapSize(ShadowQuality quality, int frameHeight);

}  // namespace ll::gl
