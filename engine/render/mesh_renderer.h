#pragma once
// Draws one mesh with a colour, a procedural surface and an optional glow: one of the primitive
// meshes, or a built mesh (mesh.h) when `shape` is set.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace ll {

enum class MeshKind { Box, Plane, Sphere, Cylinder, Capsule, Quad };
enum class Surface { Plain, Tiles, Wood, Concrete, Stains, Fabric, Metal };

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
};

}  // namespace ll
