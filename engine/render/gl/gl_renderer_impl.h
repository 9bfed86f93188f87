#pragma once
// The GL renderer's private state, shared by its source files (the frame in gl_renderer.cpp, GPU
// resources in gl_renderer_resources.cpp, pictures in gl_renderer_pictures.cpp). Not for use
// outside engine/render/gl.
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/pictures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <unordered_map>
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl/environment_volume.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/occlusion_buffer.h"
#include "engine/render/gl/post_chain.h"
#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/gl/scene_items.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/gl/surface_texture.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace ll {
namespace gl_renderer_detail {


using gl::DrawBatch;
using gl::DrawItem;
using gl::LightBlock;
using gl::LightSet;
using gl::shaders::kLightsPerObject;
using gl::shaders::kMaxLights;

constexpr int kMeshKinds = gl::kPrimitiveSlots;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    float radius = 1;
    // How a round mesh wraps its pattern once around and along (per metre of its size); (0, 0) for
    // flat faces, which project it along their main axis.
    Vec2 wrap{0.0f};
    bool closed = true;  // casts its shadow from its far side only
};

// Scene program variants: point-light slots, spot-light slots, shadow taps, shading work.
// Lamps come in pairs: an odd count takes one dark slot, which costs its pixels a little, and the
// software driver prepares half as many programs, each most of a megabyte and a few milliseconds of
// the first frame.
constexpr std::array<int, 5> kPointSlots = {0, 2, 4, 6, 8};
constexpr std::array<int, 4> kSpotSlots = {0, 1, 2, 4};
constexpr std::array<int, 4> kShadowTaps = {0, 1, 4, 9};
constexpr int kVariants = static_cast<int>(kPointSlots.size() * kSpotSlots.size() * kShadowTaps.size()) * gl::kShadings;
// Batches covering at most this share of the frame borrow a program that does more (SharedVariant).
constexpr float kSharedProgramShare = 0.01f;

// A scene program's slots and shading work, packed into its place in the renderer's table.
struct VariantKey {
    int point = 0, spot = 0, shadow = 0, shading = 0;  // indices into kPointSlots, kSpotSlots, kShadowTaps
    int Pack() const { return ((point * 4 + spot) * 4 + shadow) * gl::kShadings + shading; }
    static VariantKey Unpack(int k) {
        return {k / (gl::kShadings * 16), k / (gl::kShadings * 4) % 4, k / gl::kShadings % 4, k % gl::kShadings};
    }
    // Its program does at least `need`'s work (as many light slots or more, the same shadow taps,
    // more shading features), so it draws the same pixels: unused slots light nothing, and each
    // feature is off where its material does not show it.
    bool Covers(const VariantKey& need) const {
        return shadow == need.shadow && spot >= need.spot && point >= need.point && (shading & need.shading) == need.shading;
    }
};

template <size_t N>
int SlotFor(const std::array<int, N>& slots, int n) {
    for (size_t i = 0; i < N; ++i)
        if (slots[i] >= n) return static_cast<int>(i);
    return static_cast<int>(N) - 1;
}

struct SceneVariant {
    gl::Program program;
    int key = 0;
    int points = 0, spots = 0;
    uint64_t frame = 0;  // the frame whose shared uniforms it holds
    struct {
        int viewProj, snap, wrap, surfaces, ambient, cameraPos, fogColor, fog, far, shadowMap, shadowMatrix, shadowTexel,
            pointPosRange, pointColor, spotPosRange, spotColor, spotDirCos, spotSlope;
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

// One drawn object as its instanced draw reads it (vertex attributes 3 to 9, one step per instance).
struct InstanceData {
    Mat4 model;
    Vec4 color;
    Vec4 emission;  // rgb times strength, w the material's relief in metres
    Vec4 surface;   // x the pattern's layer, y its repeats per metre (< 0: a decal), z the dirt, w the seed
    Vec4 boxMin;    // the whole object's world box, where its dirt gathers; w of both the material's
    Vec4 boxMax;    // roughness line over its relief
};
constexpr GLuint kInstanceAttrib = 3;
constexpr GLuint kInstanceAttribs = 9;


struct ScreenVertex {
    Vec2 pos, uv;
    Vec4 color;
};

// The programs take 1 / range squared in w (see Falloff in the scene shader).
inline Vec4 InverseRangeSquared(Vec4 posRange) {
    return {posRange.x, posRange.y, posRange.z, 1.0f / std::max(posRange.w * posRange.w, 1e-8f)};
}

// The engine's frame looks along +Z; GL looks down -Z (as the camera's view matrix does).
inline Mat4 LightView(const Object& o) {
    const Mat4 world = glm::translate(Mat4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation());
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
}

}  // namespace gl_renderer_detail

// Only the renderer's own files include this header.
using namespace gl_renderer_detail;

struct GLRenderer::Impl {
    gl::Program shadow, screen;
    bool shadowFailed = false;
    std::array<std::unique_ptr<SceneVariant>, kVariants> variants;
    std::array<bool, kVariants> variantFailed{};
    std::vector<int> madeVariants;  // keys of the variants made, in order
    std::vector<SceneVariant*> batchVariants;  // per batch being drawn: its own program (big ones)
    std::vector<SceneVariant*> blendedVariants;  // the programs see-through things were drawn with
    std::vector<float> batchShares;            // and its share of the frame
    Mat4 cameraProj{1.0f};          // the view being drawn: its projection and width per height
    float cameraAspect = 1;
    FrameUniforms frameUniforms;
    uint64_t frame = 0;
    int shadowTapsSlot = 0;
    gl::PostChain post;
    gl::UIPass ui;
    UIDrawList uiList;
    // Mesh slots: the primitive kinds, then built meshes in the order they were first drawn (kept
    // for the renderer's life: the mesh cache keeps them for the process's).
    std::vector<GpuMesh> meshes;
    std::unordered_map<uint32_t, int> builtSlots;  // by mesh id
    // Shadow casters are drawn in one batch per mesh slot and culling side.
    std::vector<int> casterFirst, casterCount, casterNext;
    GLuint surfaces = 0;
    // Per material: the relief's depth (metres) and the roughness line over it.
    std::array<float, kSurfaceCount> surfaceRelief{};
    std::array<Vec2, kSurfaceCount> surfaceRoughness{};
    int surfacesLimit = -1;
    GLuint shadowFbo = 0, shadowMap = 0;
    // Pictures made from the scene, by name, and the target they are copied through.
    std::unordered_map<std::string, unsigned> pictures;
    GLuint pictureFbo = 0;
    int shadowSize = 0;
    gl::RenderTarget sceneTarget, finalTarget;
    gl::RenderTarget windowTarget;  // the window's framebuffer (fbo 0), never released
    bool windowOutput = false;
    GLuint screenVao = 0, screenVbo = 0;

    struct {
        int viewProj;
    } su{};
    struct {
        int screen, mode, ring, texture;
    } uu{};

    // Gathered each frame; capacity is kept, so a steady scene allocates nothing.
    std::vector<DrawItem> opaque, seeThrough;
    std::vector<DrawBatch> opaqueBatches, seeThroughBatches;
    std::vector<InstanceData> instances;  // this frame's casters, then opaque items, then see-through ones
    std::vector<int> casterBucket;        // per opaque item: its caster batch, -1 none
    GLuint instanceVbo = 0;
    bool baseInstance = false;  // the driver can start an instanced draw at any record
    std::vector<const Light*> lights;
    // This frame's big opaque boxes (whole, before tiling) and the buffer they are drawn into.
    struct Occluder {
        Mat4 model;
        const MeshRenderer* renderer;
    };
    std::vector<Occluder> occluders;
    gl::OcclusionBuffer occlusion;
    bool occlusionCulling = true;
    const Camera* camera = nullptr;
    // Cameras that draw into pictures, and the pictures they drew (kept while the renderer lives).
    struct Picture {
        gl::RenderTarget target;
        bool drawn = false;
    };
    std::vector<const Camera*> pictureCameras;
    std::unordered_map<std::string, std::unique_ptr<Picture>> cameraPictures;
    std::unordered_map<std::string, unsigned> cameraPictureTextures;  // what the UI pass samples
    std::vector<const Camera*> picturesDue;                     // shown this frame and not yet drawn
    std::vector<DrawItem> pictureItems, pictureSeen;
    std::vector<DrawBatch> pictureBatches;
    std::vector<const Light*> pictureLights, pictureNear;
    const PostVolume* postVolume = nullptr;
    const EnvironmentVolume* environment = nullptr;
    LightBlock block{};
    // One object's share of the lights, as the program takes them.
    std::array<Vec4, kLightsPerObject> pointPosRange{}, spotPosRange{}, spotDirCos{};
    std::array<Vec3, kLightsPerObject> pointColor{}, spotColor{};
    std::array<float, kLightsPerObject> spotSlope{};
    std::array<ScreenVertex, OverlayList::kCapacity * 6> screenVerts{};

    bool Build();
    SceneVariant* Variant(int pointSlot, int spotSlot, int shadowSlot, int shading = gl::kShadeAll);
    SceneVariant* SharedVariant(int pointSlot, int spotSlot, int shadowSlot, int shading, float share);
    SceneVariant* BlendedVariant(int pointSlot, int spotSlot, int shadowSlot, int shading);
    float ScreenShare(const std::vector<DrawItem>& items, const DrawBatch& batch) const;
    uint8_t ShadingOf(const MeshRenderer& r) const;
    void BuildMeshes();
    GpuMesh Upload(const MeshData& data);
    int SlotOf(const MeshRenderer& r);
    void EnsureSurfaces(int limit);
    void EnsureShadowMap(int size);
    // The frame's passes (gl_renderer.cpp), in order.
    void GatherScene(const Scene& scene);
    void CollectDuePictures(bool drawUI);
    void ClearSceneTarget();
    void DrawView(const Camera& cam, const ScreenState& screen, const PostSettings& post, const Environment& env, int width,
                  int height, int sceneHeight, RenderStats& stats);
    const Light* FillLightBlock(const gl::Frustum& frustum, Vec3 camPos, bool shadows);
    void GatherCasters(const Mat4& shadowMatrix, Vec3 camPos, float castReach, RenderStats& stats);
    void CullToView(const gl::Frustum& frustum, const Camera& cam, Vec3 camPos, float aspect, RenderStats& stats);
    void DrawOccluders(const gl::Frustum& frustum, const Camera& cam, Vec3 camPos, float aspect);
    void UploadInstances();
    void DrawShadowMap(const Mat4& shadowMatrix, int size, RenderStats& stats);
    void DrawSceneItems(size_t opaqueBase, size_t seeThroughBase, RenderStats& stats);
    void Gather(const Object& o);
    void PushMesh(const MeshRenderer& r, const Mat4& model);
    void AppendInstance(const DrawItem& item);
    void PointInstanceAttribs(size_t firstRecord);
    void DrawInstances(int slot, size_t first, int count);
    void DrawBatches(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches, size_t firstInstance,
                     RenderStats& stats, bool blended = false);
    void DrawOverlay(const OverlayList& overlay, int width, int height);
    void DrawPicture(const Camera& cam, const Environment& env, RenderStats& stats);
    ~Impl();
};

}  // namespace ll
