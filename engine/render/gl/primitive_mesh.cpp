/*
 * Builds the vertices and indices of the primitive shapes on the CPU. Flat faces come from
 * AddQuadFace; round shapes are profiles of radius and height that BuildLathe turns about Y, with
 * AddCap closing the cylinder's ends. Triangles all pass through AddTriangle, which takes their
 * winding from the vertex normals, so the helpers may list corners in either order. Each helper
 * appends to the mesh and indexes from its current vertex count, so calls can be chained. Bounding
 * radii are written by hand beside each shape and must change with its size.
 */
#include "engine/render/gl/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace ll {
namespace {

constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 12;     // pole to pole for spheres

// Adds a triangle, flipping it if needed so that it faces along the outward normal.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    const Vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    // For the Quad, the edges (1, 0, 0) and (1, 1, 0) cross to +Z while the normals sum to (0, 0,
    // -3); the dot product is -3, so b and c swap.
    if (glm::dot(glm::cross(pb - pa, pc - pa), n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// u and v are half edges, so the face measures 2u by 2v. Its four vertices are its own, which
// keeps the normals flat where faces meet.
void AddQuadFace(MeshData& m, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({centre - u - v, normal, {0, 0}});
    m.vertices.push_back({centre + u - v, normal, {1, 0}});
    m.vertices.push_back({centre + u + v, normal, {1, 1}});
    m.vertices.push_back({centre - u + v, normal, {0, 1}});
    AddTriangle(m, base, base + 1, base + 2);
    AddTriangle(m, base, base + 2, base + 3);
}

void BuildBox(MeshData& m) {
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        const Vec3 n = axes[a], u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
        AddQuadFace(m, n * 0.5f, u, v, n);
        AddQuadFace(m, -n * 0.5f, u, v, -n);
    }
    // Half the unit cube's diagonal: sqrt(3 * 0.5 * 0.5).
    m.boundingRadius = std::sqrt(0.75f);
}

// A surface of revolution about Y: profile points (radius, y) with their normals (nr, ny).
struct ProfilePoint {
    float r, y, nr, ny;
};

// The profile needs at least two points, since v divides by its size less one. Normals may have
// any length but zero, as they are normalised here.
void BuildLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments = kSegments) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (size_t i = 0; i < profile.size(); ++i) {
        // The last vertex repeats the first one's place with u = 1 instead of 0; sharing one
        // vertex would run the whole texture backwards across the last segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * s / segments;
            const float c = std::cos(a), sn = std::sin(a);
            const ProfilePoint& p = profile[i];
            m.vertices.push_back({{p.r * c, p.y, p.r * sn},
                                  glm::normalize(Vec3(p.nr * c, p.ny, p.nr * sn)),
                                  {float(s) / segments, float(i) / (profile.size() - 1)}});
        }
    }
    const uint32_t row = segments + 1;
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            // a and b lie on ring i, c and d on the next. With 24 segments a row holds 25
            // vertices, so the first quad is 0, 1, 25, 26.
            const uint32_t a = base + i * row + s, b = a + 1, c = a + row, d = c + 1;
            // Skip slivers at the poles (two points of radius 0).
            if (profile[i].r > 0) AddTriangle(m, a, b, d);
            if (profile[i + 1].r > 0) AddTriangle(m, a, d, c);
        }
    }
}

// The rim has its own vertices with the cap's normal, so the edge to the wall stays sharp. It is
// cut into kSegments, which must match the wall's segments for the two to meet.
void AddCap(MeshData& m, float y, float radius, float ny) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2 * kPi * s / kSegments;
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                              {0, ny, 0},
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (uint32_t s = 0; s < uint32_t(kSegments); ++s) AddTriangle(m, centre, centre + 1 + s, centre + 2 + s);
}

std::vector<ProfilePoint> Hemisphere(float radius, float centreY, bool top, int rings = kRings) {
    std::vector<ProfilePoint> out;
    // Gives half + 1 points: 12 rings make 7. Fewer than 2 rings would divide by zero below.
    const int half = rings / 2;
    for (int i = 0; i <= half; ++i) {
        // top: from the equator up to the pole; bottom: from the pole up to the equator.
        const float phi = top ? (kPi * 0.5f) * i / half : -kPi * 0.5f + (kPi * 0.5f) * i / half;
        const float c = std::cos(phi), s = std::sin(phi);
        // The pole's radius is set to exactly 0, because a rounded cosine need not be 0 and
        // BuildLathe tests the radius to drop the pole's empty triangles.
        out.push_back({i == (top ? half : 0) ? 0.0f : radius * c, centreY + radius * s, c, s});
    }
    return out;
}

MeshData BuildSphere(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> p = Hemisphere(0.5f, 0, false, rings);
    std::vector<ProfilePoint> top = Hemisphere(0.5f, 0, true, rings);
    // The bottom half already ends on the equator, so the top half's first point is skipped;
    // keeping it would add a band of no height. 7 + 6 points give 12 bands.
    p.insert(p.end(), top.begin() + 1, top.end());
    BuildLathe(m, p, segments);
    m.boundingRadius = 0.5f;
    // The circumference at diameter 1, and the arc from pole to pole.
    m.uvWrap = {kPi, kPi * 0.5f};
    return m;
}

}  // namespace

// Half the segments and rings: on a sphere a few pixels across (a fly, an eye) the facets stay
// under a pixel, for under a quarter of the triangles.
MeshData BuildSmallSphereMesh() { return BuildSphere(kSegments / 2, kRings / 2); }

MeshData BuildPrimitiveMesh(MeshKind kind) {
    MeshData m;
    switch (kind) {
        case MeshKind::Box: BuildBox(m); break;
        case MeshKind::Plane:
            AddQuadFace(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
            // Half edges of 5 put the corners sqrt(25 + 25) from the centre.
            m.boundingRadius = std::sqrt(50.0f);
            break;
        case MeshKind::Quad:
            AddQuadFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
            m.boundingRadius = std::sqrt(0.5f);
            break;
        case MeshKind::Sphere: m = BuildSphere(kSegments, kRings); break;
        case MeshKind::Cylinder:
            BuildLathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
            AddCap(m, 1, 0.5f, 1);
            AddCap(m, -1, 0.5f, -1);
            // The rim is farthest out: 0.5 across and 1 up, so sqrt(0.25 + 1).
            m.boundingRadius = std::sqrt(1.25f);
            m.uvWrap = {kPi, 2.0f};
            break;
        case MeshKind::Capsule: {
            std::vector<ProfilePoint> p = Hemisphere(0.5f, -0.5f, false);
            std::vector<ProfilePoint> top = Hemisphere(0.5f, 0.5f, true);
            // Unlike in BuildSphere, both equators stay: they lie at y = -0.5 and 0.5, and the
            // band between them is the straight wall.
            p.insert(p.end(), top.begin(), top.end());
            BuildLathe(m, p);
            m.boundingRadius = 1.0f;
            m.uvWrap = {kPi, 2.0f};
            break;
        }
    }
    return m;
}

}  // namespace ll
