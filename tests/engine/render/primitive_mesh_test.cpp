// The primitive meshes: closed shapes face outward, normals are unit length, and the bounding
// radius (used for culling and light selection) holds every vertex.
#include <gtest/gtest.h>

#include "engine/render/gl/primitive_mesh.h"

namespace ll {
namespace {

struct MeshCase {
    MeshKind kind;
    const char* name;
    Vec3 extent;  // half size expected along each axis
    bool fewerFacets = false;  // the small sphere
};

const MeshCase kMeshes[] = {
    {MeshKind::Box, "Box", {0.5f, 0.5f, 0.5f}},          {MeshKind::Plane, "Plane", {5, 0, 5}},
    {MeshKind::Quad, "Quad", {0.5f, 0.5f, 0}},           {MeshKind::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}},
    {MeshKind::Cylinder, "Cylinder", {0.5f, 1, 0.5f}},   {MeshKind::Capsule, "Capsule", {0.5f, 1, 0.5f}},
    {MeshKind::Sphere, "Small sphere", {0.5f, 0.5f, 0.5f}, true},
};

TEST(PrimitiveMeshTest, EveryKindIsWellFormedAndFacesOutward) {
    for (const MeshCase& c : kMeshes) {
        SCOPED_TRACE(c.name);
        const MeshData m = c.fewerFacets ? BuildSmallSphereMesh() : BuildPrimitiveMesh(c.kind);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_LE(glm::length(v.position), m.boundingRadius + 1e-4f);
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        EXPECT_NEAR(hi.x, c.extent.x, 1e-4f);
        EXPECT_NEAR(hi.y, c.extent.y, 1e-4f);
        EXPECT_NEAR(hi.z, c.extent.z, 1e-4f);
        EXPECT_NEAR(lo.x, -c.extent.x, 1e-4f);
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                             &d = m.vertices[m.indices[i + 2]];
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
            // Winding agrees with the normals; for the closed shapes it also points away from the centre.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3;
            if (c.kind != MeshKind::Plane && c.kind != MeshKind::Quad) {
                EXPECT_GT(glm::dot(face, (a.position + b.position + d.position) / 3.0f), 0) << "triangle " << i / 3;
            }
        }
    }
}

TEST(PrimitiveMeshTest, TheSmallSphereHasAtMostAQuarterOfTheTriangles) {
    const size_t full = BuildPrimitiveMesh(MeshKind::Sphere).indices.size(), small = BuildSmallSphereMesh().indices.size();
    EXPECT_GT(small, 0u);
    EXPECT_LE(small * 4, full);
}

TEST(PrimitiveMeshTest, SinglesidedShapesFaceTheWayTheirUsersExpect) {
    // A floor plane faces up; a quad faces a camera that looks along +Z at it.
    EXPECT_EQ(BuildPrimitiveMesh(MeshKind::Plane).vertices[0].normal, Vec3(0, 1, 0));
    EXPECT_EQ(BuildPrimitiveMesh(MeshKind::Quad).vertices[0].normal, Vec3(0, 0, -1));
}

}  // namespace
}  // namespace ll
