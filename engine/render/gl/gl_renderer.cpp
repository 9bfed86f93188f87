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

struct LightBlock {
    std::array<Vec4, kMaxLights> posRange;
    std::array<Vec4, kMaxLights> colorKind;
    std::array<Vec4, kMaxLights> dirCos;
    std::array<Vec4, kMaxLights> spotInner;
};

struct DrawItem {
    const MeshRenderer* renderer;
    Mat4 model;
    Vec3 centre;
    float radius;
    float distance;  // to the camera, for sorting see-through objects
};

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
    gl::Program scene, shadow, screen;
    gl::PostChain post;
    std::array<GpuMesh, kMeshKinds> meshes{};
    GLuint surfaces = 0;
    int surfacesLimit = -1;
    GLuint lightUbo = 0;
    GLuint shadowFbo = 0, shadowMap = 0;
    int shadowSize = 0;
    gl::RenderTarget sceneTarget, finalTarget;
    GLuint screenVao = 0, screenVbo = 0;

    struct {
        int model, normalMat, viewProj, snap, lightCount, lightIndex, color, emission, surface, surfaceScale,
            surfaces, ambient, cameraPos, fogColor, fog, shadowMap, shadowMatrix, shadowParams, receiveShadows;
    } u{};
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
    std::array<ScreenVertex, OverlayList::kCapacity * 6> screenVerts{};

    bool Build();
    void BuildMeshes();
    void EnsureSurfaces(int limit);
    void EnsureShadowMap(int size);
    void Gather(const Object& o);
    void SelectLights(const DrawItem& item, int count, std::array<int, kLightsPerObject>& out, int& n) const;
    void DrawItems(const std::vector<DrawItem>& items, int lightCount, RenderStats& stats);
    void DrawOverlay(const OverlayList& overlay, int width, int height);
    ~Impl();
};

bool GLRenderer::Impl::Build() {
    using namespace gl::shaders;
    if (!scene.Build("scene", kSceneVertex, kSceneFragment) || !shadow.Build("shadow", kShadowVertex, kShadowFragment) ||
        !screen.Build("screen", kScreenVertex, kScreenFragment) || !post.Build())
        return false;
    const gl::Program& s = scene;
    u = {s.Uniform("uModel"),        s.Uniform("uNormalMat"),   s.Uniform("uViewProj"),   s.Uniform("uSnapGrid"),
         s.Uniform("uLightCount"),   s.Uniform("uLightIndex"),  s.Uniform("uColor"),      s.Uniform("uEmission"),
         s.Uniform("uSurface"),      s.Uniform("uSurfaceScale"), s.Uniform("uSurfaces"),  s.Uniform("uAmbient"),
         s.Uniform("uCameraPos"),    s.Uniform("uFogColor"),    s.Uniform("uFog"),        s.Uniform("uShadowMap"),
         s.Uniform("uShadowMatrix"), s.Uniform("uShadowParams"), s.Uniform("uReceiveShadows")};
    su = {shadow.Uniform("uModel"), shadow.Uniform("uViewProj")};
    uu = {screen.Uniform("uScreen"), screen.Uniform("uMode"), screen.Uniform("uRing"), screen.Uniform("uTexture")};
    const GLuint blockIndex = glGetUniformBlockIndex(scene.Id(), "Lights");
    if (blockIndex == GL_INVALID_INDEX) {
        Log::Error("The scene shader has no light block");
        return false;
    }
    glUniformBlockBinding(scene.Id(), blockIndex, 0);
    glGenBuffers(1, &lightUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, lightUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(LightBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);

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
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_SRGB8_ALPHA8, size, size, kSurfaceCount, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    for (int s = 0; s < kSurfaceCount; ++s) {
        const std::vector<uint8_t> image = BuildSurfaceImage(static_cast<Surface>(s), size);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, s, size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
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
            const Mat4& model = o.LocalToWorld();
            DrawItem item{r, model, Vec3(model[3]), meshes[static_cast<int>(r->mesh)].radius * MaxScale(model), 0};
            (r->color.a < 0.999f ? seeThrough : opaque).push_back(item);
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

void GLRenderer::Impl::SelectLights(const DrawItem& item, int count, std::array<int, kLightsPerObject>& out,
                                    int& n) const {
    std::array<float, kLightsPerObject> dist{};
    n = 0;
    for (int i = 0; i < count; ++i) {
        const Vec3 p(block.posRange[i]);
        const float d = glm::length(p - item.centre) - item.radius;
        if (d >= block.posRange[i].w) continue;
        // Insert by distance, keeping the nearest few.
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
    for (const DrawItem& item : items) {
        const MeshRenderer& r = *item.renderer;
        const GpuMesh& mesh = meshes[static_cast<int>(r.mesh)];
        int n = 0;
        SelectLights(item, lightCount, idx, n);
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, &item.model[0][0]);
        glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, &normalMat[0][0]);
        glUniform4f(u.color, r.color.r, r.color.g, r.color.b, std::clamp(r.color.a, 0.0f, 1.0f));
        const float e = std::max(0.0f, r.emissionStrength);
        glUniform3f(u.emission, r.emission.r * e, r.emission.g * e, r.emission.b * e);
        const int surface = std::clamp(static_cast<int>(r.surface), 0, kSurfaceCount - 1);
        glUniform1i(u.surface, surface);
        glUniform1f(u.surfaceScale, r.surfaceScale > 0 ? r.surfaceScale : 1.0f);
        glUniform1i(u.lightCount, n);
        glUniform1iv(u.lightIndex, n, idx.data());
        glUniform1i(u.receiveShadows, r.receiveShadows ? 1 : 0);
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
    if (lightUbo) glDeleteBuffers(1, &lightUbo);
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
    if (m.sceneTarget.width != width || m.sceneTarget.height != height) {
        m.sceneTarget.Resize(width, height, GL_RGBA16F, true);
        m.finalTarget.Resize(width, height, GL_RGBA8, false);
    }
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
    glClearColor(clear.r, clear.g, clear.b, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (m.camera) {
        const Camera& cam = *m.camera;
        const Vec3 camPos = cam.Obj().Position();
        const Mat4 viewProj = cam.ProjectionMatrix(float(width) / height) * cam.ViewMatrix();
        const Frustum frustum(viewProj);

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
            m.block.spotInner[i] = Vec4(std::cos(std::min(inner, outer - 0.001f)), 0, 0, 0);
            if (spot && l.shadows && !shadowLight && screen.shadows != ShadowQuality::Off) {
                shadowLight = &l;
                shadowIndex = i;
            }
        }
        if (shadowIndex >= 0) m.block.spotInner[shadowIndex].y = 1;
        stats_.lights = lightCount;
        glBindBuffer(GL_UNIFORM_BUFFER, m.lightUbo);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(LightBlock), &m.block);
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, m.lightUbo);

        // Shadow map of the flashlight (the nearest shadowed spot light).
        Mat4 shadowMatrix(1.0f);
        int taps = 1;
        if (shadowLight) {
            const int size = screen.shadows == ShadowQuality::Low ? 512 : (screen.shadows == ShadowQuality::Medium ? 1024 : 2048);
            taps = screen.shadows == ShadowQuality::Low ? 1 : (screen.shadows == ShadowQuality::Medium ? 4 : 9);
            m.EnsureShadowMap(size);
            const float fov = std::clamp(shadowLight->spotAngle + 4.0f, 5.0f, 170.0f);
            shadowMatrix = glm::perspective(fov * kDeg2Rad, 1.0f, 0.05f, shadowLight->range) * LightView(shadowLight->Obj());
            const Frustum lightFrustum(shadowMatrix);
            glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFbo);
            glViewport(0, 0, size, size);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_CULL_FACE);  // both sides cast: thin quads and open boxes still block light
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 2.0f);
            m.shadow.Use();
            glUniformMatrix4fv(m.su.viewProj, 1, GL_FALSE, &shadowMatrix[0][0]);
            for (const DrawItem& item : m.opaque) {
                if (!item.renderer->castShadows || !lightFrustum.Sees(item.centre, item.radius)) continue;
                const GpuMesh& mesh = m.meshes[static_cast<int>(item.renderer->mesh)];
                glUniformMatrix4fv(m.su.model, 1, GL_FALSE, &item.model[0][0]);
                glBindVertexArray(mesh.vao);
                glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
                ++stats_.drawCalls;
                ++stats_.shadowCasters;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            m.sceneTarget.Bind();
        }

        m.scene.Use();
        glUniformMatrix4fv(m.u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
        const float snap = post.jitter ? Lerp(240.0f, 80.0f, Clamp01(post.jitterIntensity)) : 0.0f;
        glUniform2f(m.u.snap, snap * float(width) / height, snap);
        glUniform3f(m.u.ambient, env.ambient.r, env.ambient.g, env.ambient.b);
        glUniform3f(m.u.cameraPos, camPos.x, camPos.y, camPos.z);
        glUniform3f(m.u.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
        glUniform3f(m.u.fog, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
        glUniformMatrix4fv(m.u.shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
        glUniform2f(m.u.shadowParams, m.shadowSize > 0 ? 1.0f / m.shadowSize : 0.0f, float(taps));
        glUniform1i(m.u.surfaces, 0);
        glUniform1i(m.u.shadowMap, 1);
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
        m.DrawItems(m.opaque, lightCount, stats_);
        if (!m.seeThrough.empty()) {
            std::sort(m.seeThrough.begin(), m.seeThrough.end(),
                      [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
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
    m.post.Run(post, in, m.finalTarget);

    m.finalTarget.Bind();
    if (overlay_) m.DrawOverlay(*overlay_, width, height);

    if (present_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.finalTarget.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GLRenderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const {
    const gl::RenderTarget& t = impl_->finalTarget;
    if (!t.fbo) return false;
    width = t.width;
    height = t.height;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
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
