#pragma once
// Smooth organic shapes (a doll, a hand, a bag of rubbish, a body) from signed-distance primitives
// blended together, meshed once on a grid by surface nets: closed, outward-winding, with normals
// from the field's gradient and a pattern projected across the shape. Build them through
// MeshCache: a mesh on a 48-cell grid takes a few milliseconds.
//
//   Sdf doll = SmoothUnion(SdfSphere({0, 0.22f, 0}, 0.06f), SdfCapsule({0, 0.05f, 0}, {0, 0.16f, 0}, 0.05f, 0.04f), 0.02f);
//   MeshData mesh = MeshSdf(doll, {.min = {-0.1f, -0.02f, -0.1f}, .max = {0.1f, 0.3f, 0.1f}, .cell = 0.006f});
#include <functional>
#include <vector>

#include "engine/render/mesh.h"

namespace ll {

// Distance to the surface: negative inside, about metres (blends are bounds, not exact).
using Sdf = std::function<float(Vec3)>;

Sdf SdfSphere(Vec3 centre, float radius);
Sdf SdfEllipsoid(Vec3 centre, Vec3 radii);
// A rod from `a` to `b` whose radius runs from `ra` to `rb` (limbs, necks, fingers).
Sdf SdfCapsule(Vec3 a, Vec3 b, float ra, float rb);
// A box of `halfSize` with edges rounded by `radius`, turned by `rotation` about its centre.
Sdf SdfRoundBox(Vec3 centre, Vec3 halfSize, float radius, Quat rotation = Quat(1, 0, 0, 0));
// Blends: `k` is how far (metres) the seam is smoothed; 0 is a sharp union or cut.
Sdf SmoothUnion(Sdf a, Sdf b, float k);
Sdf SmoothUnion(std::vector<Sdf> parts, float k);
Sdf SmoothSubtract(Sdf from, Sdf cut, float k);
// Bumps the surface by noise of `amplitude` metres and `scale` bumps per metre (a crumpled bag).
Sdf SdfWrinkle(Sdf shape, float amplitude, float scale, uint32_t seed);

struct SdfGrid {
    Vec3 min{-0.5f}, max{0.5f};  // the shape must lie inside
    float cell = 0.02f;          // grid step; capped at 96 cells along the longest side
};
MeshData MeshSdf(const Sdf& shape, const SdfGrid& grid);

}  // namespace ll
