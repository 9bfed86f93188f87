#pragma once
// Mesh builders for furniture and fixtures, on the CPU (no GL): rounded and bevelled boxes, shapes
// turned on a lathe, and profiles swept along a path. Each returns a closed mesh whose triangles
// wind outward (cross(b - a, c - a) along the normal), sizes in metres around the local origin.
// Curved faces are smooth-shaded; corners sharper than a crease angle keep hard edges.
//
//   MeshCache::Get("counter top", [] { return BuildRoundedBox({1.2f, 0.04f, 0.6f}, 0.01f); });
//   BuildLathe({.profile = {{0, 0}, {0.04f, 0}, {0.04f, 0.2f}, {0.012f, 0.26f}, {0, 0.26f}}});  // a bottle
//   BuildExtrusion({.profile = Rect(0.07f, 0.02f), .path = {{-0.4f, 0, 0}, {-0.4f, 2, 0}, {0.4f, 2, 0}, {0.4f, 0, 0}},
//                   .up = {0, 0, 1}});                                                          // a door frame
#include <vector>

#include "engine/render/mesh.h"

namespace ll {

// A box of `size` (full extents) whose edges are rounded to `radius` in `segments` steps per quarter
// circle; one step is a bevel. The pattern is projected along each face's main axis, as on boxes.
MeshData BuildRoundedBox(Vec3 size, float radius, int segments = 3);
inline MeshData BuildBevelBox(Vec3 size, float bevel) { return BuildRoundedBox(size, bevel, 1); }

struct LatheDesc {
    // (radius, height) points, walked with the outside on the right when going up; a point of
    // radius 0 closes the shape on the axis. Ends off the axis get flat caps, unless `loop`
    // joins the last point back to the first (a shade with a thickness, a ring).
    std::vector<Vec2> profile;
    int segments = 24;      // around the axis
    float creaseDeg = 40;   // profile corners sharper than this keep a hard edge
    bool loop = false;
};
MeshData BuildLathe(const LatheDesc& desc);

struct ExtrusionDesc {
    // A closed outline (x across, y up in the path's frame), star-shaped around its centre so its
    // end caps fan from there.
    std::vector<Vec2> profile;
    std::vector<Vec3> path;  // two or more points; corners are mitred
    Vec3 up{0, 1, 0};        // the profile's y: keep it off the path's directions
    bool smooth = false;     // shade the outline round (cables, rails) instead of faceted
};
MeshData BuildExtrusion(const ExtrusionDesc& desc);

// Adds `part`, moved by `transform`, to `into` (one mesh for a key's bow, shank and teeth). The
// uvWrap and closed flags of `into` stay as they are.
void AppendMesh(MeshData& into, const MeshData& part, const Mat4& transform = Mat4(1.0f));

// Outlines for extrusions.
std::vector<Vec2> RectProfile(float width, float height);                 // centred
std::vector<Vec2> CircleProfile(float radius, int segments = 10);         // centred
// A moulding: a flat back of `depth`, a face that steps down in `steps` rounded ridges over `height`.
std::vector<Vec2> MouldingProfile(float height, float depth, int steps = 2);

}  // namespace ll
