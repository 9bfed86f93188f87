#pragma once
// The primitive meshes every mesh renderer draws, built once on the CPU (no GL here, so tests can
// check them). Sizes in local units: Box 1x1x1 centred; Plane 10x10 in XZ facing +Y; Quad 1x1 in
// XY facing -Z (towards a camera that looks along +Z at it); Sphere diameter 1; Cylinder and
// Capsule diameter 1, height 2 along Y. Triangles wind so that cross(b - a, c - a) points out of
// the surface; the renderer sets the matching front face for the engine's mirrored view.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace ll {

MeshData BuildPrimitiveMesh(MeshKind kind);
// The sphere with fewer facets, for spheres drawn small (see kSmallSphereRadius).
MeshData BuildSmallSphereMesh();

}  // namespace ll
