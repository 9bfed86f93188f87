#include "engine/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl/environment_volume.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/post_chain.h"
#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/gl/surface_texture.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace ll {
namespace {

using gl::shaders::kLightsPerObject;
using gl::shaders::kMaxLights;

GLRenderer* gCurrent = nullptr;
constexpr int kMeshKinds = 6;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    float radius = 1;
};

// The scene's lights this frame, nearest to the camera first.
struct LightBlock {
    std::array<Vec4, kMaxLights> posRange;   // xyz position, w range
    std::array<Vec4, kMaxLights> colorKind;  // rgb colour * intensity, w: 1 for spots
    std::array<Vec4, kMaxLights> dirCos;     // spot direction, cos(outer half angle)
    std::array<float, kMaxLights> cosInner;
};

// Scene program variants: point-light slots, spot-light slots, shadow taps.
// Every light count up to six has its own program: each unused slot would cost every pixel.
constexpr std::array<int, 8> kPointSlots = {0, 1, 2, 3, 4, 5, 6, 8};
constexpr std::array<int, 4> kSpotSlots = {0, 1, 2, 4};
constexpr std::array<int, 4> kShadowTaps = {0, 1, 4, 9};
constexpr int kVariants = 8 * 4 * 4;

template <size_t N>
int SlotFor(const std::array<int, N>& slots, int n) {
    for (size_t i = 0; i < N; ++i)
        if (slots[i] >= n) return static_cast<int>(i);
    return static_cast<int>(N) - 1;
}

struct SceneVariant {
    gl::Program program;
    int points = 0, spots = 0;
    uint64_t frame = 0;  // the frame whose shared uniforms it holds
    struct {
        int model, normalMat, viewProj, snap, color, emission, surface, surfaceScale, surfaces, ambient, cameraPos,
            fogColor, fog, far, shadowMap, shadowMatrix, shadowTexel, pointPosRange, pointColor, spotPosRange, spotColor,
            spotDirCos, spotInner;
    } u{};
};

// Uniforms every scene program shares within a frame.
struct FrameUniforms {
    Mat4 viewProj{1.0f};
    Vec2 snap{0, 0};
    Vec3 ambient{0, 0, 0}, cameraPos{0, 0, 0}, fogColor{0, 0, 0}, fog{0, 0, 0};
    Mat4 shadowMatrix{1.0f};
    float shadowTexel = 0;
    float farClip = 100;
};

struct DrawItem {
    const MeshRenderer* renderer;
    Mat4 model;
    Vec3 centre;
    float radius;
    float distance;  // to the camera, for sorting see-through objects
    Vec3 extent;     // half size of the world box around it, for which lights reach it
};

// Floors, walls and ceilings are drawn in tiles about this big, so each tile takes only the lamps
// that reach it instead of every lamp over the whole room.
constexpr float kTileSize = 2.0f;
constexpr float kTileThinSide = 0.5f;  // only slabs: thicker boxes would draw hidden inner faces
constexpr int kTilesPerSide = 8;

struct ScreenVertex {
    Vec2 pos, uv;
    Vec4 color;
};

// Frustum planes (inward normals) from a view-projection matrix.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& m) {
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    bool Sees(Vec3 c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// The programs take 1 / range squared in w (see Falloff in the scene shader).
Vec4 InverseRangeSquared(Vec4 posRange) {
    return {posRange.x, posRange.y, posRange.z, 1.0f / std::max(posRange.w * posRange.w, 1e-8f)};
}

float MaxScale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// The engine's frame looks along +Z; GL looks down -Z (as the camera's view matrix does).
Mat4 LightView(const Object& o) {
    const Mat4 world = glm::translate(Mat4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation());
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

}  // namespace

struct GLRenderer::Impl {
    gl::Program shadow, screen;
    std::array<std::unique_ptr<SceneVariant>, kVariants> variants;
    std::array<bool, kVariants> variantFailed{};
    FrameUniforms frameUniforms;
    uint64_t frame = 0;
    int shadowLight = -1;  // index in the light block, -1: none this frame
    int shadowTapsSlot = 0;
    gl::PostChain post;
    gl::UIPass ui;
    UIDrawList uiList;
    std::array<GpuMesh, kMeshKinds> meshes{};
    GLuint surfaces = 0;
    int surfacesLimit = -1;
    GLuint shadowFbo = 0, shadowMap = 0;
    int shadowSize = 0;
    gl::RenderTarget sceneTarget, finalTarget;
    gl::RenderTarget windowTarget;  // the window's framebuffer (fbo 0), never released
    bool windowOutput = false;
    GLuint screenVao = 0, screenVbo = 0;

    struct {
        int model, viewProj;
    } su{};
    struct {
        int screen, mode, ring, texture;
    } uu{};

    // Gathered each frame; capacity is kept, so a steady scene allocates nothing.
    std::vector<DrawItem> opaque, seeThrough;
    std::vector<const Light*> lights;
    const Camera* camera = nullptr;
    const PostVolume* postVolume = nullptr;
    const EnvironmentVolume* environment = nullptr;
    LightBlock block{};
    // One object's share of the lights, as the program takes them.
    std::array<Vec4, kLightsPerObject> pointPosRange{}, spotPosRange{}, spotDirCos{};
    std::array<Vec3, kLightsPerObject> pointColor{}, spotColor{};
    std::array<float, kLightsPerObject> spotInner{};
    std::array<ScreenVertex, OverlayList::kCapacity * 6> screenVerts{};

    bool Build();
    SceneVariant* Variant(int pointSlot, int spotSlot, int shadowSlot);
    void BuildMeshes();
    void EnsureSurfaces(int limit);
    void EnsureShadowMap(int size);
    void Gather(const Object& o);
    void PushMesh(const MeshRenderer& r, const Mat4& model);
    void SelectLights(const DrawItem& item, int count, std::array<int, kLightsPerObject>& out, int& n) const;
    void DrawItems(const std::vector<DrawItem>& items, int lightCount, RenderStats& stats);
    void DrawOverlay(const OverlayList& overlay, int width, int height);
    ~Impl();
};

bool GLRenderer::Impl::Build() {
    using namespace gl::shaders;
    if (!shadow.Build("shadow", kShadowVertex, kShadowFragment) || !screen.Build("screen", kScreenVertex, kScreenFragment) ||
        !post.Build() || !ui.Build())
        return false;
    // The everyday variants up front, so the first frames do not stall on compiling.
    for (int p : {2, 4, 7})
        for (int sp : {0, 1})
            if (!Variant(p, sp, sp ? 1 : 0)) return false;
    su = {shadow.Uniform("uModel"), shadow.Uniform("uViewProj")};
    uu = {screen.Uniform("uScreen"), screen.Uniform("uMode"), screen.Uniform("uRing"), screen.Uniform("uTexture")};

    BuildMeshes();
    glGenVertexArrays(1, &screenVao);
    glGenBuffers(1, &screenVbo);
    glBindVertexArray(screenVao);
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(screenVerts), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    opaque.reserve(1024);
    seeThrough.reserve(256);
    lights.reserve(256);
    return true;
}

SceneVariant* GLRenderer::Impl::Variant(int pointSlot, int spotSlot, int shadowSlot) {
    const int key = (pointSlot * 4 + spotSlot) * 4 + shadowSlot;  // pointSlot < 8, the others < 4
    if (variants[key]) return variants[key].get();
    if (variantFailed[key]) return nullptr;
    auto v = std::make_unique<SceneVariant>();
    v->points = kPointSlots[pointSlot];
    v->spots = kSpotSlots[spotSlot];
    const std::string defines = "#define NP " + std::to_string(v->points) + "\n#define NS " + std::to_string(v->spots) +
                                "\n#define SHADOW_TAPS " + std::to_string(spotSlot ? kShadowTaps[shadowSlot] : 0) + "\n";
    if (!v->program.Build("scene", gl::shaders::kSceneVertex, gl::shaders::kSceneFragment, defines)) {
        variantFailed[key] = true;
        return nullptr;
    }
    const gl::Program& s = v->program;
    v->u = {s.Uniform("uModel"),         s.Uniform("uNormalMat"),    s.Uniform("uViewProj"),   s.Uniform("uSnapGrid"),
            s.Uniform("uColor"),         s.Uniform("uEmission"),     s.Uniform("uSurface"),    s.Uniform("uSurfaceScale"),
            s.Uniform("uSurfaces"),      s.Uniform("uAmbient"),      s.Uniform("uCameraPos"),  s.Uniform("uFogColor"),
            s.Uniform("uFog"),           s.Uniform("uFar"),          s.Uniform("uShadowMap"),    s.Uniform("uShadowMatrix"), s.Uniform("uShadowTexel"),
            s.Uniform("uPointPosRange"), s.Uniform("uPointColor"),   s.Uniform("uSpotPosRange"), s.Uniform("uSpotColor"),
            s.Uniform("uSpotDirCos"),    s.Uniform("uSpotInner")};
    variants[key] = std::move(v);
    return variants[key].get();
}

void GLRenderer::Impl::BuildMeshes() {
    for (int k = 0; k < kMeshKinds; ++k) {
        const MeshData data = BuildPrimitiveMesh(static_cast<MeshKind>(k));
        GpuMesh& g = meshes[k];
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(uint32_t), data.indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
        g.count = static_cast<GLsizei>(data.indices.size());
        g.radius = data.boundingRadius;
    }
    glBindVertexArray(0);
}

void GLRenderer::Impl::EnsureSurfaces(int limit) {
    limit = std::clamp(limit, 0, 3);
    if (limit == surfacesLimit) return;
    surfacesLimit = limit;
    if (!surfaces) glGenTextures(1, &surfaces);
    const int size = SurfaceTextureSize(limit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, kSurfaceCount, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    for (int s = 0; s < kSurfaceCount; ++s) {
        const std::vector<uint8_t> image = BuildSurfaceImage(static_cast<Surface>(s), size);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, s, size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);  // one mip level: half the cost
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void GLRenderer::Impl::EnsureShadowMap(int size) {
    if (size == shadowSize) return;
    shadowSize = size;
    if (!shadowFbo) {
        glGenFramebuffers(1, &shadowFbo);
        glGenTextures(1, &shadowMap);
    }
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GLRenderer::Impl::Gather(const Object& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    for (const auto& c : o.Components()) {
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
            PushMesh(*r, o.LocalToWorld());
        } else if (auto* l = dynamic_cast<const Light*>(c.get())) {
            if (l->intensity > 0 && l->range > 0) lights.push_back(l);
        } else if (auto* cam = dynamic_cast<const Camera*>(c.get())) {
            if (!camera || cam->depth > camera->depth) camera = cam;
        } else if (auto* p = dynamic_cast<const PostVolume*>(c.get())) {
            if (!postVolume) postVolume = p;
        } else if (auto* e = dynamic_cast<const EnvironmentVolume*>(c.get())) {
            if (!environment) environment = e;
        }
    }
    for (const Object* child : o.Children()) Gather(*child);
}

void GLRenderer::Impl::PushMesh(const MeshRenderer& r, const Mat4& model) {
    std::vector<DrawItem>& list = r.color.a < 0.999f ? seeThrough : opaque;
    const float meshRadius = meshes[static_cast<int>(r.mesh)].radius;
    if (r.mesh != MeshKind::Box) {
        const float radius = meshRadius * MaxScale(model);
        list.push_back({&r, model, Vec3(model[3]), radius, 0, Vec3(radius)});
        return;
    }
    // The unit box's world box: half the sum of its edges' absolute extents.
    const Vec3 e0 = Vec3(model[0]), e1 = Vec3(model[1]), e2 = Vec3(model[2]);
    const Vec3 side(glm::length(e0), glm::length(e1), glm::length(e2));
    std::array<int, 3> n{1, 1, 1};
    if (std::min({side.x, side.y, side.z}) <= kTileThinSide && std::max({side.x, side.y, side.z}) > kTileSize * 1.5f)
        for (int a = 0; a < 3; ++a) n[a] = std::clamp(static_cast<int>(std::ceil(side[a] / kTileSize - 0.25f)), 1, kTilesPerSide);
    const Vec3 step(1.0f / n[0], 1.0f / n[1], 1.0f / n[2]);
    const Vec3 extent = 0.5f * (glm::abs(e0) * step.x + glm::abs(e1) * step.y + glm::abs(e2) * step.z);
    const float radius = 0.5f * glm::length(side * step);  // the tile's half diagonal
    for (int i = 0; i < n[0]; ++i)
        for (int j = 0; j < n[1]; ++j)
            for (int k = 0; k < n[2]; ++k) {
                const Vec3 local((i + 0.5f) * step.x - 0.5f, (j + 0.5f) * step.y - 0.5f, (k + 0.5f) * step.z - 0.5f);
                const Mat4 tile = n[0] * n[1] * n[2] == 1 ? model : glm::scale(glm::translate(model, local), step);
                list.push_back({&r, tile, Vec3(tile[3]), radius, 0, extent});
            }
}

void GLRenderer::Impl::SelectLights(const DrawItem& item, int count, std::array<int, kLightsPerObject>& out,
                                    int& n) const {
    std::array<float, kLightsPerObject> dist{};
    n = 0;
    for (int i = 0; i < count; ++i) {
        const Vec3 p(block.posRange[i]);
        const Vec3 toItem = item.centre - p;
        const float centreDistance = glm::length(toItem);
        // Nearest point of the object's world box: a light that falls short of it lights nothing there.
        float d = glm::length(glm::max(glm::abs(toItem) - item.extent, Vec3(0.0f)));
        if (d >= block.posRange[i].w) continue;
        if (d > 0) d = std::max(d, centreDistance - item.radius);
        // A spot light only reaches what is inside its cone (the sphere test widens the cone by the radius).
        if (block.colorKind[i].w > 0.5f && d > 0) {
            const float cosOuter = block.dirCos[i].w;
            const float along = glm::dot(toItem, Vec3(block.dirCos[i]));
            const float sinOuter = std::sqrt(std::max(0.0f, 1 - cosOuter * cosOuter));
            const float across = std::sqrt(std::max(0.0f, centreDistance * centreDistance - along * along));
            // Distance from the sphere's centre to the cone's surface, signed (negative inside).
            if (along * sinOuter < across * cosOuter && across * cosOuter - along * sinOuter > item.radius) continue;
        }
        // Insert by distance, keeping the nearest few. Lights that reach into the object (a floor under
        // many lamps) rank by their order in the block, nearest the camera first, where detail shows.
        d = std::max(d, 0.0f) + static_cast<float>(i) * 1e-4f;
        int at = n < kLightsPerObject ? n : kLightsPerObject - 1;
        if (n == kLightsPerObject && d >= dist[at]) continue;
        while (at > 0 && dist[at - 1] > d) {
            dist[at] = dist[at - 1];
            out[at] = out[at - 1];
            --at;
        }
        dist[at] = d;
        out[at] = i;
        if (n < kLightsPerObject) ++n;
    }
}

void GLRenderer::Impl::DrawItems(const std::vector<DrawItem>& items, int lightCount, RenderStats& stats) {
    std::array<int, kLightsPerObject> idx{};
    const SceneVariant* current = nullptr;
    for (const DrawItem& item : items) {
        const MeshRenderer& r = *item.renderer;
        const GpuMesh& mesh = meshes[static_cast<int>(r.mesh)];
        int n = 0;
        SelectLights(item, lightCount, idx, n);
        // Points and spots apart; the shadowed spot, when this object has it, goes first.
        int points = 0, spots = 0;
        bool shadowed = false;
        for (int i = 0; i < n; ++i) {
            const int li = idx[i];
            if (block.colorKind[li].w < 0.5f) {
                pointPosRange[points] = InverseRangeSquared(block.posRange[li]);
                pointColor[points++] = Vec3(block.colorKind[li]);
                continue;
            }
            int at = spots++;
            if (li == shadowLight && r.receiveShadows) {
                shadowed = true;
                for (int k = at; k > 0; --k) {
                    spotPosRange[k] = spotPosRange[k - 1];
                    spotColor[k] = spotColor[k - 1];
                    spotDirCos[k] = spotDirCos[k - 1];
                    spotInner[k] = spotInner[k - 1];
                }
                at = 0;
            }
            spotPosRange[at] = InverseRangeSquared(block.posRange[li]);
            spotColor[at] = Vec3(block.colorKind[li]);
            spotDirCos[at] = block.dirCos[li];
            spotInner[at] = block.cosInner[li];
        }
        SceneVariant* v = Variant(SlotFor(kPointSlots, points), SlotFor(kSpotSlots, spots), shadowed ? shadowTapsSlot : 0);
        if (!v) continue;
        // Unused slots light nothing.
        for (int i = points; i < v->points; ++i) pointPosRange[i] = Vec4(0, 0, 0, 0), pointColor[i] = Vec3(0);
        for (int i = spots; i < v->spots; ++i) {
            spotPosRange[i] = Vec4(0, 0, 0, 0);
            spotColor[i] = Vec3(0);
            spotDirCos[i] = Vec4(0, 0, 1, 1);
            spotInner[i] = 1;
        }
        if (v != current) {
            v->program.Use();
            current = v;
            if (v->frame != frame) {
                v->frame = frame;
                const FrameUniforms& f = frameUniforms;
                glUniformMatrix4fv(v->u.viewProj, 1, GL_FALSE, &f.viewProj[0][0]);
                glUniform2f(v->u.snap, f.snap.x, f.snap.y);
                glUniform3fv(v->u.ambient, 1, &f.ambient.x);
                glUniform3fv(v->u.cameraPos, 1, &f.cameraPos.x);
                glUniform3fv(v->u.fogColor, 1, &f.fogColor.x);
                glUniform3fv(v->u.fog, 1, &f.fog.x);
                glUniform1f(v->u.far, f.farClip);
                glUniformMatrix4fv(v->u.shadowMatrix, 1, GL_FALSE, &f.shadowMatrix[0][0]);
                glUniform1f(v->u.shadowTexel, f.shadowTexel);
                glUniform1i(v->u.surfaces, 0);
                glUniform1i(v->u.shadowMap, 1);
            }
        }
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(v->u.model, 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(v->u.normalMat, 1, GL_FALSE, &normalMat[0][0]);
        glUniform4f(v->u.color, r.color.r, r.color.g, r.color.b, std::clamp(r.color.a, 0.0f, 1.0f));
        const float e = std::max(0.0f, r.emissionStrength);
        glUniform3f(v->u.emission, r.emission.r * e, r.emission.g * e, r.emission.b * e);
        glUniform1i(v->u.surface, std::clamp(static_cast<int>(r.surface), 0, kSurfaceCount - 1));
        glUniform1f(v->u.surfaceScale, r.surfaceScale > 0 ? r.surfaceScale : 1.0f);
        if (v->points > 0) {
            glUniform4fv(v->u.pointPosRange, v->points, &pointPosRange[0].x);
            glUniform3fv(v->u.pointColor, v->points, &pointColor[0].x);
        }
        if (v->spots > 0) {
            glUniform4fv(v->u.spotPosRange, v->spots, &spotPosRange[0].x);
            glUniform3fv(v->u.spotColor, v->spots, &spotColor[0].x);
            glUniform4fv(v->u.spotDirCos, v->spots, &spotDirCos[0].x);
            glUniform1fv(v->u.spotInner, v->spots, spotInner.data());
        }
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        ++stats.objectsDrawn;
    }
}

void GLRenderer::Impl::DrawOverlay(const OverlayList& overlay, int width, int height) {
    if (overlay.Size() == 0) return;
    size_t v = 0;
    for (const OverlayShape& s : overlay) {
        const bool round = s.kind != OverlayKind::Rect;
        const Vec4 c(s.color.r, s.color.g, s.color.b, s.color.a);
        const Vec2 a = s.min, b = s.max;
        const Vec2 ua = round ? Vec2(-1, -1) : Vec2(0, 0), ub = round ? Vec2(1, 1) : Vec2(1, 1);
        const ScreenVertex quad[6] = {{a, ua, c},
                                      {{b.x, a.y}, {ub.x, ua.y}, c},
                                      {b, ub, c},
                                      {a, ua, c},
                                      {b, ub, c},
                                      {{a.x, b.y}, {ua.x, ub.y}, c}};
        for (const ScreenVertex& q : quad) screenVerts[v++] = q;
    }
    glBindVertexArray(screenVao);
    glBindBuffer(GL_ARRAY_BUFFER, screenVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, v * sizeof(ScreenVertex), screenVerts.data());
    screen.Use();
    glUniform2f(uu.screen, float(width), float(height));
    glUniform1i(uu.texture, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t i = 0; i < overlay.Size(); ++i) {
        const OverlayShape& s = overlay[i];
        glUniform1i(uu.mode, s.kind == OverlayKind::Rect ? 0 : (s.kind == OverlayKind::Disc ? 1 : 2));
        glUniform1f(uu.ring, 1.0f - std::clamp(s.thickness, 0.01f, 1.0f));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i * 6), 6);
    }
    glDisable(GL_BLEND);
}

GLRenderer::Impl::~Impl() {
    for (GpuMesh& g : meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    if (surfaces) glDeleteTextures(1, &surfaces);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowMap) glDeleteTextures(1, &shadowMap);
    if (screenVao) glDeleteVertexArrays(1, &screenVao);
    if (screenVbo) glDeleteBuffers(1, &screenVbo);
}

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

GLRenderer::~GLRenderer() {
    if (gCurrent == this) gCurrent = nullptr;
}

GLRenderer* GLRenderer::Current() { return gCurrent; }

std::unique_ptr<GLRenderer> GLRenderer::Create() {
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    if (!r->impl_->Build()) {
        Log::Error("The renderer could not be set up (see the shader messages above)");
        return nullptr;
    }
    gCurrent = r.get();
    return r;
}

void GLRenderer::RenderFrame(Scene& sceneRef) {
    Impl& m = *impl_;
    stats_ = {};
    const ScreenState& screen = Screen();
    const int width = std::clamp(screen.width, 1, 16384), height = std::clamp(screen.height, 1, 16384);
    // The player's render scale and the renderer's own (benchmarks, tests): the lower one wins.
    const float screenScale = std::isfinite(screen.renderScale) ? std::clamp(screen.renderScale, 0.25f, 1.0f) : 1.0f;
    const float scale = std::min(renderScale_, screenScale);
    const int sceneWidth = std::max(1, static_cast<int>(width * scale + 0.5f));
    const int sceneHeight = std::max(1, static_cast<int>(height * scale + 0.5f));
    if (m.sceneTarget.width != sceneWidth || m.sceneTarget.height != sceneHeight)
        m.sceneTarget.Resize(sceneWidth, sceneHeight, GL_RGBA8, true);
    if (m.finalTarget.width != width || m.finalTarget.height != height)
        m.finalTarget.Resize(width, height, GL_RGBA8, false);
    m.EnsureSurfaces(screen.textureLimit);

    m.opaque.clear();
    m.seeThrough.clear();
    m.lights.clear();
    m.camera = nullptr;
    m.postVolume = nullptr;
    m.environment = nullptr;
    for (const Object* root : sceneRef.Roots()) m.Gather(*root);
    const Environment& env = m.environment ? m.environment->environment : environment_;
    static const PostSettings kNoEffects = [] {
        PostSettings s;
        s.bloom = s.chromaticAberration = s.lensDistortion = s.depthOfField = s.filmNoise = s.vignette = false;
        s.antiAliasing = AntiAliasing::None;
        return s;
    }();
    const PostSettings& post = m.postVolume ? m.postVolume->settings : kNoEffects;

    m.sceneTarget.Bind();
    const Color clear = m.camera ? m.camera->clearColor : Color{0, 0, 0, 1};
    // Colour on the square-root curve, alpha the far distance (see the scene shader).
    glClearColor(std::sqrt(Clamp01(clear.r * 0.25f)), std::sqrt(Clamp01(clear.g * 0.25f)), std::sqrt(Clamp01(clear.b * 0.25f)), 1);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (m.camera) {
        const Camera& cam = *m.camera;
        const Vec3 camPos = cam.Obj().Position();
        const Mat4 viewProj = cam.ProjectionMatrix(float(width) / height) * cam.ViewMatrix();
        const Frustum frustum(viewProj);

        // A light whose reach misses the view cannot light anything seen.
        std::erase_if(m.lights, [&](const Light* l) { return !frustum.Sees(l->Obj().Position(), l->range); });
        // The nearest lights to the camera fill the scene's light block.
        std::sort(m.lights.begin(), m.lights.end(), [&](const Light* a, const Light* b) {
            return glm::distance(a->Obj().Position(), camPos) < glm::distance(b->Obj().Position(), camPos);
        });
        const int lightCount = std::min<int>(static_cast<int>(m.lights.size()), kMaxLights);
        const Light* shadowLight = nullptr;
        int shadowIndex = -1;
        for (int i = 0; i < lightCount; ++i) {
            const Light& l = *m.lights[i];
            const Object& o = l.Obj();
            const Vec3 c(l.color.r, l.color.g, l.color.b);
            const bool spot = l.kind == LightKind::Spot;
            const float outer = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
            const float inner = std::clamp(l.innerSpotAngle, 0.0f, l.spotAngle) * 0.5f * kDeg2Rad;
            m.block.posRange[i] = Vec4(o.Position(), l.range);
            m.block.colorKind[i] = Vec4(c * l.intensity, spot ? 1.0f : 0.0f);
            m.block.dirCos[i] = Vec4(o.Forward(), std::cos(outer));
            m.block.cosInner[i] = std::cos(std::min(inner, outer - 0.001f));
            if (spot && l.shadows && !shadowLight && screen.shadows != ShadowQuality::Off) {
                shadowLight = &l;
                shadowIndex = i;
            }
        }
        m.shadowLight = shadowIndex;
        ++m.frame;
        stats_.lights = lightCount;

        // Shadow map of the flashlight (the nearest shadowed spot light).
        Mat4 shadowMatrix(1.0f);
        if (shadowLight) {
            // One filtered compare per pixel at every quality (each extra tap costs a software rasteriser
            // more than the whole shadow pass); quality buys resolution, a crisper rim on the shadows.
            const int size = screen.shadows == ShadowQuality::Low ? 512 : (screen.shadows == ShadowQuality::Medium ? 768 : 1024);
            m.shadowTapsSlot = 1;
            m.EnsureShadowMap(size);
            const float fov = std::clamp(shadowLight->spotAngle + 4.0f, 5.0f, 170.0f);
            shadowMatrix = glm::perspective(fov * kDeg2Rad, 1.0f, 0.05f, shadowLight->range) * LightView(shadowLight->Obj());
            const Frustum lightFrustum(shadowMatrix);
            glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFbo);
            glViewport(0, 0, size, size);
            glClear(GL_DEPTH_BUFFER_BIT);
            // Closed shapes cast from their far side only (half the fill, and their lit faces cannot
            // shadow themselves); planes and quads cast from both sides. The light's view is mirrored
            // like the camera's, so outward faces wind clockwise.
            glFrontFace(GL_CW);
            glCullFace(GL_FRONT);
            bool culling = false;
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 2.0f);
            m.shadow.Use();
            glUniformMatrix4fv(m.su.viewProj, 1, GL_FALSE, &shadowMatrix[0][0]);
            for (const DrawItem& item : m.opaque) {
                if (!item.renderer->castShadows || !lightFrustum.Sees(item.centre, item.radius)) continue;
                const MeshKind kind = item.renderer->mesh;
                // A mirrored object turns its winding inside out: it casts from both sides too.
                const bool closed = kind != MeshKind::Plane && kind != MeshKind::Quad &&
                                    glm::determinant(glm::mat3(item.model)) > 0;
                if (closed != culling) {
                    culling = closed;
                    if (culling) glEnable(GL_CULL_FACE);
                    else glDisable(GL_CULL_FACE);
                }
                const GpuMesh& mesh = m.meshes[static_cast<int>(kind)];
                glUniformMatrix4fv(m.su.model, 1, GL_FALSE, &item.model[0][0]);
                glBindVertexArray(mesh.vao);
                glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
                ++stats_.drawCalls;
                ++stats_.shadowCasters;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDisable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            m.sceneTarget.Bind();
        }

        FrameUniforms& f = m.frameUniforms;
        f.viewProj = viewProj;
        const float snap = post.jitter ? Lerp(240.0f, 80.0f, Clamp01(post.jitterIntensity)) : 0.0f;
        f.snap = {snap * float(width) / height, snap};
        f.ambient = {env.ambient.r, env.ambient.g, env.ambient.b};
        f.cameraPos = camPos;
        f.farClip = std::max(cam.farClip, 0.1f);
        f.fogColor = {env.fogColor.r, env.fogColor.g, env.fogColor.b};
        f.fog = {env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f};
        f.shadowMatrix = shadowMatrix;
        f.shadowTexel = m.shadowSize > 0 ? 1.0f / m.shadowSize : 0.0f;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, m.surfaces);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m.shadowMap);
        glActiveTexture(GL_TEXTURE0);

        // Cull what the camera cannot see; see-through things draw last, far to near.
        auto cull = [&](std::vector<DrawItem>& items) {
            const auto kept = std::remove_if(items.begin(), items.end(), [&](DrawItem& it) {
                it.distance = glm::distance(it.centre, camPos);
                return !frustum.Sees(it.centre, it.radius);
            });
            stats_.objectsCulled += static_cast<int>(items.end() - kept);
            items.erase(kept, items.end());
        };
        cull(m.opaque);
        cull(m.seeThrough);
        // Engine objects wind outward faces counter-clockwise in their own frame; the mirrored view
        // turns that clockwise on screen.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        // Near to far, so hidden surfaces fail the depth test before they are shaded.
        std::sort(m.opaque.begin(), m.opaque.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
        m.DrawItems(m.opaque, lightCount, stats_);
        if (!m.seeThrough.empty()) {
            std::sort(m.seeThrough.begin(), m.seeThrough.end(),
                      [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // keep the distance
            glDepthMask(GL_FALSE);
            m.DrawItems(m.seeThrough, lightCount, stats_);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        glDisable(GL_CULL_FACE);
        glBindVertexArray(0);
    }

    gl::PostInputs in;
    in.scene = &m.sceneTarget;
    in.nearClip = m.camera ? m.camera->nearClip : 0.05f;
    in.farClip = m.camera ? m.camera->farClip : 100.0f;
    in.time = Engine::Exists() ? static_cast<float>(std::fmod(Time().RealClock(), 1000.0)) : 0.0f;
    in.brightness = screen.brightness;
    in.antiAliasing = std::min(post.antiAliasing, screen.antiAliasing);  // the modes rise in cost and reach
    // The last pass draws straight into the window (a copy costs a full-screen pass on software
    // rasterisers); without presenting, into a target of our own. Screenshots read whichever it was.
    gl::RenderTarget& output = m.finalTarget;
    m.windowOutput = present_;
    if (present_) {
        m.windowTarget.fbo = 0;
        m.windowTarget.width = width;
        m.windowTarget.height = height;
    }
    m.post.Run(post, in, present_ ? m.windowTarget : output);

    (present_ ? m.windowTarget : output).Bind();
    if (drawUI_) {
        m.uiList.Build(sceneRef);
        m.ui.Draw(m.uiList, width, height);
    }
    if (overlay_) m.DrawOverlay(*overlay_, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!pendingShot_.empty()) {
        CaptureScreenshot(pendingShot_);
        pendingShot_.clear();
    }
}

void GLRenderer::WaitForGpu() const { glFinish(); }

bool GLRenderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const {
    const gl::RenderTarget& t = impl_->windowOutput ? impl_->windowTarget : impl_->finalTarget;
    if (t.width <= 0 || (!impl_->windowOutput && !t.fbo)) return false;
    width = t.width;
    height = t.height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    if (t.fbo == 0) glReadBuffer(GL_BACK);  // before the swap, the back buffer holds the frame
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)  // GL reads bottom up
        std::copy_n(&raw[(height - 1 - y) * row], row, &rgba[y * row]);
    return true;
}

bool GLRenderer::CaptureScreenshot(const std::string& path) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadFrame(rgba, w, h)) {
        Log::Error("No frame has been drawn yet; no screenshot written to " + path);
        return false;
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
    return WritePng(path, w, h, rgba.data());
}

bool CaptureScreenshot(const std::string& path) {
    if (!GLRenderer::Current()) {
        Log::Error("No renderer is running; no screenshot written to " + path);
        return false;
    }
    return GLRenderer::Current()->CaptureScreenshot(path);
}

}  // namespace ll
