// GPU resources the renderer keeps: the meshes, the material pictures, the shadow map.
#include "engine/render/gl/gl_renderer_impl.h"

#include "engine/core/log.h"
#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/gl/surface_texture.h"

namespace ll {

// Fills the mesh table in MeshKind order, so a kind's value is also its slot, which SlotOf relies
// on. It must run before any built mesh is added. The instance buffer comes first because Upload
// sets up the instance attributes.
void GLRenderer::Impl::BuildMeshes() {
    glGenBuffers(1, &instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(InstanceData), nullptr, GL_STREAM_DRAW);
    for (int k = 0; k < gl::kMeshKindCount; ++k) {
        GpuMesh g = Upload(BuildPrimitiveMesh(static_cast<MeshKind>(k)));
        const auto kind = static_cast<MeshKind>(k);
        // Flat sheets have no far side to cast a shadow from, so they are marked open.
        g.closed = kind != MeshKind::Plane && kind != MeshKind::Quad;
        meshes.push_back(g);
    }
    meshes.push_back(Upload(BuildSmallSphereMesh()));  // gl::kSmallSphereSlot
}

// Makes the vertex array and buffers for one mesh and returns their ids; the destructor deletes
// those of the meshes put in the table.
GpuMesh GLRenderer::Impl::Upload(const MeshData& data) {
    GpuMesh g;
    {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(), GL_STATIC_DRAW);
        // The vertex array remembers its index buffer, so this is bound while g.vao is, and g.vao
        // is released before anything else binds one.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        // Offsets are in bytes: three floats take 12, so the second triple starts at 12 and the
        // pair after it at 24.
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
        // Per-instance records, one step per instance.
        for (GLuint i = 0; i < kInstanceAttribs; ++i) {
            // Nine attributes from 3 to 11: four for the model matrix's columns and one for each
            // of the five vectors after it.
            glEnableVertexAttribArray(kInstanceAttrib + i);
            glVertexAttribDivisor(kInstanceAttrib + i, 1);
        }
        PointInstanceAttribs(0);
        g.count = static_cast<GLsizei>(data.indices.size());
        g.radius = data.boundingRadius;
        g.wrap = data.uvWrap;
        g.closed = data.closed;
    }
    glBindVertexArray(0);
    return g;
}

// Without a built shape the slot is the primitive kind itself. Built meshes are found by id and
// appended at first use. Slots stay valid for the renderer's life, but references into meshes do
// not, as the vector may move when it grows.
int GLRenderer::Impl::SlotOf(const MeshRenderer& r) {
    if (!r.shape) return static_cast<int>(r.mesh);
    const auto found = builtSlots.find(r.shape->Id());
    if (found != builtSlots.end()) return found->second;
    // First time this mesh is drawn: its GPU copy is made once.
    GpuMesh g = Upload(r.shape->Data());
    g.radius = r.shape->Radius();
    // Taken before the push, so it is the index the new mesh will get.
    const int slot = static_cast<int>(meshes.size());
    meshes.push_back(g);
    builtSlots.emplace(r.shape->Id(), slot);
    return slot;
}

void GLRenderer::Impl::EnsureSurfaces(int limit) {
    // Clamped before the compare, so 7 and 3 count as the same limit and do not rebuild. The first
    // call always builds, as surfacesLimit starts at -1.
    limit = std::clamp(limit, 0, 3);
    if (limit == surfacesLimit) return;
    surfacesLimit = limit;
    if (!surfaces) glGenTextures(1, &surfaces);
    const int size = SurfaceTextureSize(limit);
    // Made on the build threads, or read back from the disk cache of an earlier run.
    const std::vector<SurfaceImages> images = BuildSurfaceSet(size);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
    // Every mipmap level made on the CPU and uploaded (the driver's mipmap pass would compile a
    // shader during the first frame).
    int levels = 0;
    // Storage for every level comes first. A size of 256 gives 256, 128 and so on down to 1: nine
    // levels, so the last one is 8.
    for (int l = size; l >= 1; l /= 2, ++levels)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, l, l, kSurfaceCount, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
    for (int s = 0; s < kSurfaceCount; ++s) {
        std::vector<uint8_t> level = images[s].albedo;
        for (int l = 0, n = size; l < levels; ++l, n /= 2) {
            // Each level is halved from the one before, so they must go in order. The second
            // argument is the previous edge: for n = 128 it is 256. This holds for sizes that are
            // powers of two.
            if (l > 0) level = HalveImage(level, n * 2);
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, l, 0, 0, s, n, n, 1, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        }
        surfaceRelief[s] = images[s].relief;
        surfaceRoughness[s] = images[s].roughness;
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);  // one mip level: half the cost
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void GLRenderer::Impl::EnsureShadowMap(int size) {
    // shadowSize starts at 0, so asking for 0 before any map exists makes nothing.
    if (size == shadowSize) return;
    shadowSize = size;
    // The ids are made once; a new size only gives the same texture new storage.
    if (!shadowFbo) {
        glGenFramebuffers(1, &shadowFbo);
        glGenTextures(1, &shadowMap);
    }
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    // 16 bits: a step of 1/65536 of the light's depth range is far under the compare's bias, and
    // the map takes half the memory of a 24-bit one (which the driver keeps in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of the depth compare, not the depth. With linear filtering the
    // driver may blend neighbouring results, which softens the edge in one tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    // There is no colour attachment, and OpenGL 3.3 calls the framebuffer incomplete unless the
    // draw and read buffers are off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The GL context must still be current here, so the renderer has to go before the window.
GLRenderer::Impl::~Impl() {
    for (GpuMesh& g : meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    if (surfaces) glDeleteTextures(1, &surfaces);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (pictureFbo) glDeleteFramebuffers(1, &pictureFbo);
    // Ids handed out by PictureTexture end here.
    for (auto& [name, tex] : pictures) glDeleteTextures(1, &tex);
    if (shadowMap) glDeleteTextures(1, &shadowMap);
    if (screenVao) glDeleteVertexArrays(1, &screenVao);
    if (screenVbo) glDeleteBuffers(1, &screenVbo);
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
}

}  // namespace ll
