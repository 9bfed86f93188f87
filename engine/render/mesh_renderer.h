#pragma once
// Draws one mesh with a colour, a procedural surface and an optional glow: one of the primitive
// meshes, or a built mesh (mesh.h) when `shape` is set.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace ll {

enum class MeshKind { Box, Plane, Sphere, Cylinder, Capsule, Quad };
// Materials, each an albedo with a relief (normal map) and a roughness that the lights respect.
// Tiles: ceramic wall and floor tiles with grout; Wood: floor planks with grain and gaps; Stains:
// old painted plaster with mould and water marks; Plaster: freshly painted walls and ceilings;
// Ceramic: glazed sanitary ware. The decals (from BloodSplatter on) are see-through shapes drawn on
// a quad lying a few millimetres off a floor or wall, mapped once across it (see kit decals).
enum class Surface {
    Plain, Tiles, Wood, Concrete, Stains, Fabric, Metal, Plaster, Ceramic, Glass, Paper, Skin, Cloth, Plastic,
    BloodSplatter, BloodSmear, BloodDrag, Handprint, BloodPool, Dirt,
};
inline constexpr int kSurfaceKinds = static_cast<int>(Surface::Dirt) + 1;
inline constexpr bool IsDecal(Surface s) { return s >= Surface::BloodSplatter; }

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshKind k, Color c, Surface s = Surface::Plain) : mesh(k), color(c), surface(s) {}
    MeshRenderer(MeshHandle m, Color c, Surface s = Surface::Plain) : shape(std::move(m)), color(c), surface(s) {}

    MeshKind mesh = MeshKind::Box;
    MeshHandle shape;  // drawn instead of `mesh` when set
    Color color{0.7f, 0.7f, 0.7f, 1};
    Surface surface = Surface::Plain;
    float surfaceScale = 1.0f;  // pattern repeats per metre
    Color emission{0, 0, 0, 1};
    float emissionStrength = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    // Dirt, damp and scuffs gathered along the object's edges (a wall's foot and its corners, a
    // floor along the walls, a ceiling's corners), 0..1; and the seed that moves the pattern and
    // the dirt, so that no two walls look alike.
    float grime = 0;
    uint32_t seed = 0;
};

}  // namespace ll
