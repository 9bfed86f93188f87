// The mesh builders: every shape is closed (each edge shared by two triangles running opposite
// ways), winds outward (positive volume, faces along their corners' normals), has unit normals
// and the size it was asked for; the cache builds each key once.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/mesh_shapes.h"
#include "engine/render/sdf_mesh.h"

namespace ll {
namespace {

// Measurements Inspect takes from one mesh, which the shape test then holds against the expected
// values. The volume is only meaningful when openEdges is 0, since an open surface encloses
// nothing.
struct Check {
    int openEdges = 0;         // edges not matched by one running the other way
    float backwardShare = 0;   // triangles facing against their corners' normals
    float worstNormal = 0;     // largest |1 - |n||
    double volume = 0;
    // Starts inside out, so the first vertex replaces both bounds.
    Vec3 min{1e9f}, max{-1e9f};
};

// Measures the triangles as a surface, not as an index list: edges are matched by welded position,
// while normals are read from the original vertices, so a hard edge with split normals still
// counts as joined. Indices are used unchecked, so the caller must have tested their range.
Check Inspect(const MeshData& m) {
    Check c;
    // Positions welded within a tenth of a millimetre: seams and split normals duplicate vertices.
    constexpr float kWeld = 1e-4f;
    // Rounded grid cell to the ids of the welded points in it; an id is an index into welded.
    std::map<std::tuple<long, long, long>, std::vector<int>> cells;
    std::vector<Vec3> welded;
    // Returns the id of a known point within kWeld, or registers p as a new one. Close points can
    // round to different cells, as 0.00014 and 0.00016 give 1 and 2, so the neighbouring cells are
    // searched as well.
    auto key = [&](Vec3 p) {
        const long x = std::lround(p.x / kWeld), y = std::lround(p.y / kWeld), z = std::lround(p.z / kWeld);
        for (long dx = -1; dx <= 1; ++dx)
            for (long dy = -1; dy <= 1; ++dy)
                for (long dz = -1; dz <= 1; ++dz)
                    if (auto it = cells.find({x + dx, y + dy, z + dz}); it != cells.end())
                        for (int id : it->second)
                            if (glm::distance(welded[id], p) <= kWeld) return id;
        welded.push_back(p);
        cells[{x, y, z}].push_back(static_cast<int>(welded.size() - 1));
        return static_cast<int>(welded.size() - 1);
    };
    using Key = int;
    std::map<std::pair<Key, Key>, int> edges;
    int backward = 0;
    // Written as t + 2 < size because size() - 2 would wrap round on an empty index list.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const MeshVertex* v[3] = {&m.vertices[m.indices[t]], &m.vertices[m.indices[t + 1]], &m.vertices[m.indices[t + 2]]};
        const Vec3 cr = glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
        // The cross product follows the winding, the summed normals the shading. A triangle
        // without area gives 0 and counts as backward too, so a limit of 0 also rules those out.
        if (glm::dot(cr, v[0]->normal + v[1]->normal + v[2]->normal) <= 0) ++backward;
        // Signed volume of the tetrahedron from the origin to this triangle. Over a closed surface
        // the parts outside the shape cancel, wherever the origin lies, and outward winding makes
        // the sum positive.
        c.volume += glm::dot(v[0]->position, glm::cross(v[1]->position, v[2]->position)) / 6.0;
        for (int e = 0; e < 3; ++e) {
            const Key a = key(v[e]->position), b = key(v[(e + 1) % 3]->position);
            // An edge welded to a single point has no direction. The triangle's other two edges
            // then run opposite ways between the same two points and cancel.
            if (a == b) continue;
            // Each directed edge adds one its own way and takes one from the reverse, so two
            // triangles crossing it in opposite directions leave 0.
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    }
    for (const auto& [e, n] : edges) c.openEdges += std::abs(n);
    // An unmatched edge leaves +1 one way and -1 the other, so it was counted twice. Two triangles
    // running the same way leave +2 and -2, which gives 2.
    c.openEdges /= 2;
    c.backwardShare = m.indices.empty() ? 1.0f : float(backward) / float(m.indices.size() / 3);
    for (const MeshVertex& v : m.vertices) {
        c.worstNormal = std::max(c.worstNormal, std::abs(1 - glm::length(v.normal)));
        c.min = glm::min(c.min, v.position);
        c.max = glm::max(c.max, v.position);
    }
    return c;
}

TEST(MeshShapesTest, EveryShapeIsClosedOutwardAndTheSizeAskedFor) {
    const struct {
        const char* name;
        MeshData mesh;
        Vec3 min, max;
        // For the rounded box, the full 0.15 loses (4 - pi) * r * r per unit of length for the
        // four edges along each axis, with r = 0.05. The overlap at the corners is ignored and
        // left to the tolerance.
        double volume;      // expected, 0: only positive
        // Absolute on the bounds, tripled on the volume: 0.03 for the sdf sphere allows 0.03 on
        // each bound but 9% on the volume.
        float tolerance;    // on bounds and (relative) volume
        float backwardMax;  // grids may leave a sliver or two turned at a blend
    } cases[] = {
        {"rounded box", BuildRoundedBox({1.0f, 0.5f, 0.3f}, 0.05f), {-0.5f, -0.25f, -0.15f}, {0.5f, 0.25f, 0.15f},
         0.15 - (4 - kPi) * 0.0025 * (1 + 0.5 + 0.3), 0.01f, 0},
        {"sharp box", BuildRoundedBox({2, 1, 1}, 0), {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}, 2.0, 1e-4f, 0},
        {"bevelled box", BuildBevelBox({0.4f, 0.4f, 0.4f}, 0.04f), Vec3(-0.2f), Vec3(0.2f), 0, 1e-4f, 0},
        {"bottle", BuildLathe({.profile = {{0, 0}, {0.04f, 0}, {0.04f, 0.2f}, {0.012f, 0.26f}, {0.012f, 0.3f}, {0, 0.3f}}}),
         {-0.04f, 0, -0.04f}, {0.04f, 0.3f, 0.04f}, 0, 1e-3f, 0},
        {"cylinder with caps", BuildLathe({.profile = {{0.5f, 0}, {0.5f, 1}}, .segments = 64}), {-0.5f, 0, -0.5f},
         {0.5f, 1, 0.5f}, kPi * 0.25, 0.01f, 0},
        {"lamp shade (ring)",
         BuildLathe({.profile = {{0.2f, 0}, {0.12f, 0.2f}, {0.115f, 0.2f}, {0.195f, 0}}, .segments = 32, .loop = true}),
         {-0.2f, 0, -0.2f}, {0.2f, 0.2f, 0.2f}, 0, 1e-3f, 0},
        {"door frame", BuildExtrusion({.profile = RectProfile(0.08f, 0.03f), .path = {{-0.44f, 0, 0}, {-0.44f, 2.04f, 0}, {0.44f, 2.04f, 0}, {0.44f, 0, 0}}, .up = {0, 0, 1}}),
         {-0.48f, 0, -0.015f}, {0.48f, 2.08f, 0.015f}, 0, 1e-3f, 0},
        {"skirting", BuildExtrusion({.profile = MouldingProfile(0.1f, 0.02f), .path = {{0, 0, 0}, {3, 0, 0}, {3, 0, 2}}}),
         {0, 0, -0.02f}, {3.02f, 0.1f, 2}, 0, 0.021f, 0},
        {"cable", BuildExtrusion({.profile = CircleProfile(0.004f, 8), .path = {{0, 1, 0}, {0.1f, 0.5f, 0}, {0.3f, 0.02f, 0.2f}}, .smooth = true}),
         {-0.01f, 0.01f, -0.01f}, {0.31f, 1.01f, 0.21f}, 0, 0.02f, 0},
        {"sdf sphere", MeshSdf(SdfSphere({0, 0, 0}, 0.5f), {.min = Vec3(-0.55f), .max = Vec3(0.55f), .cell = 0.025f}),
         Vec3(-0.5f), Vec3(0.5f), 4.0 / 3.0 * kPi * 0.125, 0.03f, 0},
        {"sdf blend", MeshSdf(SmoothSubtract(SmoothUnion(SdfCapsule({0, 0, 0}, {0, 0.4f, 0}, 0.08f, 0.05f), SdfSphere({0, 0.5f, 0}, 0.09f), 0.03f),
                                              SdfRoundBox({0, 0.5f, 0.09f}, Vec3(0.03f), 0.01f), 0.01f),
                              {.min = {-0.12f, -0.1f, -0.12f}, .max = {0.12f, 0.62f, 0.12f}, .cell = 0.008f}),
         {-0.1f, -0.08f, -0.1f}, {0.1f, 0.6f, 0.1f}, 0, 0.03f, 0.01f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These two checks must come before Inspect, which indexes the vertices directly. A failed
        // ASSERT ends the whole test, so later shapes are not tried.
        ASSERT_FALSE(c.mesh.indices.empty());
        for (uint32_t i : c.mesh.indices) ASSERT_LT(i, c.mesh.vertices.size());
        const Check k = Inspect(c.mesh);
        EXPECT_EQ(k.openEdges, 0);
        EXPECT_LE(k.backwardShare, c.backwardMax);
        EXPECT_LT(k.worstNormal, 1e-3f);
        EXPECT_GT(k.volume, 0);
        if (c.volume > 0) {
            EXPECT_NEAR(k.volume, c.volume, c.volume * c.tolerance * 3);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(k.min[a], c.min[a], c.tolerance + 1e-4f) << "axis " << a;
            EXPECT_NEAR(k.max[a], c.max[a], c.tolerance + 1e-4f) << "axis " << a;
        }
        // The bounding radius is measured from the mesh's origin, not from the middle of its
        // bounds: the bottle stands on y = 0, so its farthest point is the top rim, at about
        // 0.3002.
        float r2 = 0;
        for (const MeshVertex& v : c.mesh.vertices) r2 = std::max(r2, glm::dot(v.position, v.position));
        EXPECT_NEAR(c.mesh.boundingRadius, std::sqrt(r2), 1e-4f);
    }
}

TEST(MeshShapesTest, RoundedEdgesBendTheNormalsAndSharpCornersKeepThem) {
    // On a rounded box's edge the normal leans between the two faces; on a sharp box it never does.
    auto leaning = [](const MeshData& m) {
        // Counts vertices whose normal is more than about 8 degrees off every axis: the largest
        // component of a unit normal falls below 0.99 there, and is about 0.71 halfway between two
        // faces.
        int n = 0;
        for (const MeshVertex& v : m.vertices) {
            const Vec3 a = glm::abs(v.normal);
            n += std::max({a.x, a.y, a.z}) < 0.99f ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(leaning(BuildRoundedBox({1, 1, 1}, 0.1f, 3)), 50);
    EXPECT_EQ(leaning(BuildRoundedBox({1, 1, 1}, 0)), 0);
    // A lathed can: the side's normals are level, the lid's straight up (the crease keeps them apart).
    const MeshData can = BuildLathe({.profile = {{0, 0}, {0.3f, 0}, {0.3f, 1}, {0, 1}}});
    for (const MeshVertex& v : can.vertices) {
        // Stops short of the 0.3 rim, where side vertices with level normals share the lid's
        // height.
        if (v.position.y > 0.999f && std::hypot(v.position.x, v.position.z) < 0.29f) {
            EXPECT_GT(v.normal.y, 0.999f);
        }
        if (v.position.y > 0.01f && v.position.y < 0.99f) {
            EXPECT_LT(std::abs(v.normal.y), 1e-3f);
        }
    }
}

TEST(MeshCacheTest, BuildsEachKeyOnceAndKeepsDistinctKeysApart) {
    // Counts the builder's runs. The total of 2 relies on neither key being in the cache
    // beforehand.
    int builds = 0;
    auto build = [&] {
        ++builds;
        return BuildRoundedBox({1, 1, 1}, 0.1f);
    };
    const MeshHandle a = MeshCache::Get("test: rounded cube", build);
    const MeshHandle b = MeshCache::Get("test: rounded cube", build);
    // Same builder and same geometry under another key: the key alone decides, so this builds
    // again and gets its own id.
    const MeshHandle c = MeshCache::Get("test: another cube", build);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a->Id(), c->Id());
    EXPECT_NEAR(a->BoundsSize().x, 1, 1e-4f);
    EXPECT_NEAR(glm::length(a->BoundsCentre()), 0, 1e-4f);
    // The corner's rounding is centred 0.4 along each axis (0.5 - 0.1), so the farthest point is
    // 0.693 + 0.1 = 0.793 away, against 0.866 for a sharp cube.
    EXPECT_NEAR(a->Radius(), 0.4f * std::sqrt(3.0f) + 0.1f, 1e-4f);  // to a corner of the rounding
}

}  // namespace
}  // namespace ll
