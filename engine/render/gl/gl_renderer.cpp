#include "engine/render/gl/gl_renderer_impl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <thread>
#include <unordered_map>

namespace ll {
namespace {
GLRenderer* gCurrent = nullptr;
}  // namespace

bool GLRenderer::Impl::Build() {
    using namespace gl::shaders;
    // The scene's programs (and the shadow pass's) are made when a frame first needs them: each costs
    // the software driver most of a megabyte, and most scenes need few of them.
    if (!screen.Build("screen", kScreenVertex, kScreenFragment) || !post.Build() || !ui.Build(screen)) return false;
    ui.SetPictures(&pictures);
    ui.SetCameraPictures(&cameraPictureTextures);
    uu = {screen.Uniform("uScreen"), screen.Uniform("uMode"), screen.Uniform("uRing"), screen.Uniform("uTexture")};

    BuildMeshes();
    baseInstance = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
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
    opaqueBatches.reserve(1024);
    seeThroughBatches.reserve(256);
    instances.reserve(4096);
    casterBucket.reserve(1024);
    occluders.reserve(512);
    batchVariants.reserve(1024);
    batchShares.reserve(1024);
    lights.reserve(256);
    return true;
}

SceneVariant* GLRenderer::Impl::Variant(int pointSlot, int spotSlot, int shadowSlot, int shading) {
    shading &= gl::kShadeAll;
    const int key = VariantKey{pointSlot, spotSlot, shadowSlot, shading}.Pack();
    if (variants[key]) return variants[key].get();
    if (variantFailed[key]) return nullptr;
    auto v = std::make_unique<SceneVariant>();
    v->points = kPointSlots[pointSlot];
    v->spots = kSpotSlots[spotSlot];
    const std::string defines = "#define NP " + std::to_string(v->points) + "\n#define NS " + std::to_string(v->spots) +
                                "\n#define SHADOW_TAPS " + std::to_string(spotSlot ? kShadowTaps[shadowSlot] : 0) +
                                "\n#define RELIEF " + ((shading & gl::kShadeRelief) ? "1" : "0") +
                                "\n#define GRIME " + ((shading & gl::kShadeGrime) ? "1" : "0") +
                                "\n#define SHINE " + ((shading & gl::kShadeShine) ? "1" : "0") + "\n";
    if (!v->program.Build("scene", gl::shaders::kSceneVertex, gl::shaders::kSceneFragment, defines)) {
        variantFailed[key] = true;
        return nullptr;
    }
    const gl::Program& s = v->program;
    v->u = {s.Uniform("uViewProj"),     s.Uniform("uSnapGrid"),   s.Uniform("uWrap"),  s.Uniform("uSurfaces"),     s.Uniform("uAmbient"),
            s.Uniform("uCameraPos"),    s.Uniform("uFogColor"),   s.Uniform("uFog"),          s.Uniform("uFar"),
            s.Uniform("uShadowMap"),    s.Uniform("uShadowMatrix"), s.Uniform("uShadowTexel"), s.Uniform("uPointPosRange"),
            s.Uniform("uPointColor"),   s.Uniform("uSpotPosRange"), s.Uniform("uSpotColor"),  s.Uniform("uSpotDirCos"),
            s.Uniform("uSpotSlope")};
    v->key = key;
    variants[key] = std::move(v);
    madeVariants.push_back(key);
    return variants[key].get();
}

// A batch that covers little of the frame takes a program already made that does at least its work
// (VariantKey::Covers), so the pixels are the same. Each program costs the software driver most of
// a megabyte; the extra work in a few pixels costs next to nothing. Big batches keep a program of
// their own.
SceneVariant* GLRenderer::Impl::SharedVariant(int pointSlot, int spotSlot, int shadowSlot, int shading, float share) {
    shading &= gl::kShadeAll;
    const VariantKey need{pointSlot, spotSlot, shadowSlot, shading};
    if (variants[need.Pack()] || share > kSharedProgramShare) return Variant(pointSlot, spotSlot, shadowSlot, shading);
    int best = -1, bestExtra = 1 << 30;
    for (int k : madeVariants) {
        const VariantKey made = VariantKey::Unpack(k);
        if (!made.Covers(need)) continue;
        // The least extra work: light slots first, then shading features.
        const int extra = (kPointSlots[made.point] - kPointSlots[pointSlot] + kSpotSlots[made.spot] - kSpotSlots[spotSlot]) * 4 +
                          std::popcount(static_cast<unsigned>(made.shading ^ shading));
        if (extra < bestExtra) {
            best = k;
            bestExtra = extra;
        }
    }
    if (best >= 0) return variants[best].get();
    // Nothing made does its work: a wide one (every shading feature, lamp slots rounded up) that the
    // next small batches can share too.
    const int lamps = kPointSlots[pointSlot];
    return Variant(SlotFor(kPointSlots, lamps <= 2 ? 2 : lamps <= 4 ? 4 : 8), spotSlot, shadowSlot, gl::kShadeAll);
}

// See-through things (decals, glass, the fading) take a program already drawn with blending that
// does their work where there is one: the software driver prepares each program once more for
// blending, and these cover few pixels.
SceneVariant* GLRenderer::Impl::BlendedVariant(int pointSlot, int spotSlot, int shadowSlot, int shading) {
    shading &= gl::kShadeAll;
    const VariantKey need{pointSlot, spotSlot, shadowSlot, shading};
    for (SceneVariant* v : blendedVariants)
        if (VariantKey::Unpack(v->key).Covers(need)) return v;
    SceneVariant* v = SharedVariant(pointSlot, spotSlot, shadowSlot, shading, 0.0f);
    if (v) blendedVariants.push_back(v);
    return v;
}

// At most the share of the frame the batch's things cover: each as the disc of its bounding sphere.
float GLRenderer::Impl::ScreenShare(const std::vector<DrawItem>& items, const DrawBatch& batch) const {
    const float cot = std::abs(cameraProj[1][1]);
    float share = 0;
    for (int i = batch.first; i < batch.first + batch.count; ++i) {
        const DrawItem& it = items[i];
        if (it.distance <= it.radius) return 1.0f;
        const float r = it.radius * cot / it.distance;  // in half heights of the frame
        share += std::min(1.0f, 3.14159f * r * r / (4.0f * cameraAspect));
        if (share >= 1.0f) return 1.0f;
    }
    return share;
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
            if (!cam->targetPicture.empty()) pictureCameras.push_back(cam);
            else if (!camera || cam->depth > camera->depth) camera = cam;
        } else if (auto* p = dynamic_cast<const PostVolume*>(c.get())) {
            if (!postVolume) postVolume = p;
        } else if (auto* e = dynamic_cast<const EnvironmentVolume*>(c.get())) {
            if (!environment) environment = e;
        }
    }
    for (const Object* child : o.Children()) Gather(*child);
}

void GLRenderer::Impl::PushMesh(const MeshRenderer& r, const Mat4& model) {
    std::vector<DrawItem>& list = r.color.a < 0.999f || IsDecal(r.surface) ? seeThrough : opaque;
    const int slot = SlotOf(r);
    const size_t first = list.size();
    gl::AddDrawItems(r, model, meshes[slot].radius, list, slot);
    if (&list == &opaque && gl::IsOccluder(r, model)) occluders.push_back({model, &r});
    const uint8_t shading = ShadingOf(r);
    for (size_t i = first; i < list.size(); ++i) list[i].shading = shading;
}

// The shading work the material can show: the same pixels as the full program, for less.
uint8_t GLRenderer::Impl::ShadingOf(const MeshRenderer& r) const {
    const int layer = std::clamp(static_cast<int>(r.surface), 0, kSurfaceCount - 1);
    uint8_t shading = 0;
    if (surfaceRelief[layer] > 0) shading |= gl::kShadeRelief;
    if (r.grime > 0) shading |= gl::kShadeGrime;
    // The roughness runs along the relief (0..1) from x by y; dirt only roughens. The program
    // shines where the gloss passes 0.3.
    const Vec2 line = surfaceRoughness[layer];
    const float smoothest = std::clamp(std::min(line.x, line.x + line.y), 0.02f, 1.0f);
    if (1.0f - smoothest > 0.3f - 1e-3f) shading |= gl::kShadeShine;
    return shading;
}

void GLRenderer::Impl::AppendInstance(const DrawItem& item) {
    const MeshRenderer& r = *item.renderer;
    const float e = std::max(0.0f, r.emissionStrength);
    const bool decal = IsDecal(r.surface);
    // A decal is always blended: its alpha is its shape's.
    const float alpha = std::clamp(r.color.a, 0.0f, decal ? 0.998f : 1.0f);
    const float scale = decal ? -1.0f : (r.surfaceScale > 0 ? r.surfaceScale : 1.0f);
    const int layer = std::clamp(static_cast<int>(r.surface), 0, kSurfaceCount - 1);
    instances.push_back({item.model, Vec4(r.color.r, r.color.g, r.color.b, alpha),
                         Vec4(r.emission.r * e, r.emission.g * e, r.emission.b * e, surfaceRelief[layer]),
                         Vec4(static_cast<float>(layer), scale, std::clamp(r.grime, 0.0f, 1.0f), static_cast<float>(r.seed & 0xffffu)),
                         Vec4(item.boxMin, surfaceRoughness[layer].x), Vec4(item.boxMax, surfaceRoughness[layer].y)});
}

// The bound mesh's instance attributes read the records from `firstRecord` on.
void GLRenderer::Impl::PointInstanceAttribs(size_t firstRecord) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t base = firstRecord * sizeof(InstanceData);
    for (GLuint i = 0; i < kInstanceAttribs; ++i)
        glVertexAttribPointer(kInstanceAttrib + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + i * sizeof(Vec4)));
}

void GLRenderer::Impl::DrawInstances(int slot, size_t first, int count) {
    const GpuMesh& mesh = meshes[slot];
    glBindVertexArray(mesh.vao);
    if (baseInstance) {
        glDrawElementsInstancedBaseInstance(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, count,
                                            static_cast<GLuint>(first));
        return;
    }
    // Plain GL 3.3 has no base instance: the attributes start at the batch's first record instead.
    PointInstanceAttribs(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, count);
}

void GLRenderer::Impl::DrawBatches(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches,
                                   size_t firstInstance, RenderStats& stats, bool blended) {
    // The big batches' programs first, so the small ones can borrow them.
    batchVariants.clear();
    batchShares.clear();
    for (const DrawBatch& batch : batches) {
        const LightSet& set = items[batch.first].lights;
        const float share = blended ? 0.0f : ScreenShare(items, batch);
        batchShares.push_back(share);
        batchVariants.push_back(share > kSharedProgramShare ? Variant(SlotFor(kPointSlots, set.pointCount), SlotFor(kSpotSlots, set.spotCount),
                                                                      set.shadowed ? shadowTapsSlot : 0, items[batch.first].shading)
                                                            : nullptr);
    }
    const SceneVariant* current = nullptr;
    for (size_t b = 0; b < batches.size(); ++b) {
        const DrawBatch& batch = batches[b];
        const LightSet& set = items[batch.first].lights;
        SceneVariant* v = blended ? BlendedVariant(SlotFor(kPointSlots, set.pointCount), SlotFor(kSpotSlots, set.spotCount),
                                                   set.shadowed ? shadowTapsSlot : 0, items[batch.first].shading)
                          : batchShares[b] > kSharedProgramShare
                              ? batchVariants[b]
                              : SharedVariant(SlotFor(kPointSlots, set.pointCount), SlotFor(kSpotSlots, set.spotCount),
                                              set.shadowed ? shadowTapsSlot : 0, items[batch.first].shading, batchShares[b]);
        if (!v) continue;
        // Unused slots light nothing.
        for (int i = 0; i < v->points; ++i) {
            const bool used = i < set.pointCount;
            pointPosRange[i] = used ? InverseRangeSquared(block.posRange[set.points[i]]) : Vec4(0);
            pointColor[i] = used ? Vec3(block.colorKind[set.points[i]]) : Vec3(0);
        }
        for (int i = 0; i < v->spots; ++i) {
            const int li = i < set.spotCount ? set.spots[i] : -1;
            spotPosRange[i] = li >= 0 ? InverseRangeSquared(block.posRange[li]) : Vec4(0);
            spotColor[i] = li >= 0 ? Vec3(block.colorKind[li]) : Vec3(0);
            spotDirCos[i] = li >= 0 ? block.dirCos[li] : Vec4(0, 0, 1, 1);
            spotSlope[i] = li >= 0 ? 1.0f / std::max(block.cosInner[li] - block.dirCos[li].w, 1e-4f) : 0.0f;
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
        if (v->points > 0) {
            glUniform4fv(v->u.pointPosRange, v->points, &pointPosRange[0].x);
            glUniform3fv(v->u.pointColor, v->points, &pointColor[0].x);
        }
        if (v->spots > 0) {
            glUniform4fv(v->u.spotPosRange, v->spots, &spotPosRange[0].x);
            glUniform3fv(v->u.spotColor, v->spots, &spotColor[0].x);
            glUniform4fv(v->u.spotDirCos, v->spots, &spotDirCos[0].x);
            glUniform1fv(v->u.spotSlope, v->spots, spotSlope.data());
        }
        const Vec2 wrap = meshes[batch.mesh].wrap;
        glUniform2f(v->u.wrap, wrap.x, wrap.y);
        DrawInstances(batch.mesh, firstInstance + batch.first, batch.count);
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(meshes[batch.mesh].count / 3) * batch.count;
        stats.objectsDrawn += batch.count;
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


GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

GLRenderer::~GLRenderer() {
    if (gCurrent == this) gCurrent = nullptr;
}

GLRenderer* GLRenderer::Current() { return gCurrent; }

void GLRenderer::SetOcclusionCulling(bool on) { impl_->occlusionCulling = on; }

std::unique_ptr<GLRenderer> GLRenderer::Create() {
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    if (!r->impl_->Build()) {
        Log::Error("The renderer could not be set up (see the shader messages above)");
        return nullptr;
    }
    gCurrent = r.get();
    return r;
}


// The frame, pass by pass: targets, the scene's things, the camera's view (lights, shadow map,
// opaque and see-through things), the effects, then pictures, UI and overlay on top.
void GLRenderer::RenderFrame(Scene& sceneRef) {
    if (!makingPictures_ && Pictures::Get().Pending()) MakePictures(sceneRef);
    Impl& m = *impl_;
    stats_ = {};
    const ScreenState& screen = Screen();
    const int width = std::clamp(screen.width, 1, 16384), height = std::clamp(screen.height, 1, 16384);
    if (failed_) return;
    int sceneWidth = 0, sceneHeight = 0;
    if (!PrepareTargets(width, height, sceneWidth, sceneHeight)) return;
    m.EnsureSurfaces(screen.textureLimit);

    m.GatherScene(sceneRef);
    // The pictures the UI shows this frame that are still to be drawn; their things and lights are
    // taken before the window's view culls them.
    if (drawUI_) m.uiList.Build(sceneRef);
    m.CollectDuePictures(drawUI_);
    const Environment& env = m.environment ? m.environment->environment : environment_;
    const PostSettings post = FrameEffects(screen.effects);

    m.ClearSceneTarget();
    if (m.camera) m.DrawView(*m.camera, screen, post, env, width, height, sceneHeight, stats_);
    DrawEffects(post, width, height);
    DrawOnTop(env, width, height);
}

// A driver short of memory (or a window past its texture limit) refuses big targets: draw the 3D
// frame smaller until it takes them, and stop drawing, never draw into a broken target.
bool GLRenderer::PrepareTargets(int width, int height, int& sceneWidth, int& sceneHeight) {
    Impl& m = *impl_;
    const ScreenState& screen = Screen();
    // The player's render scale and the renderer's own (benchmarks, tests): the lower one wins.
    const float screenScale = std::isfinite(screen.renderScale) ? std::clamp(screen.renderScale, 0.25f, 1.0f) : 1.0f;
    const float scale = std::min(renderScale_, screenScale);
    constexpr float kSmallestFallback = 1.0f / 16;
    for (;;) {
        sceneWidth = std::max(1, static_cast<int>(width * scale * fallbackScale_ + 0.5f));
        sceneHeight = std::max(1, static_cast<int>(height * scale * fallbackScale_ + 0.5f));
        const bool sceneOk = (m.sceneTarget.fbo && m.sceneTarget.width == sceneWidth && m.sceneTarget.height == sceneHeight) ||
                             m.sceneTarget.Resize(sceneWidth, sceneHeight, GL_RGBA8, true);
        const bool postOk = sceneOk && m.post.Resize(sceneWidth, sceneHeight);
        // Our own final target only when the frame does not go straight to the window.
        const bool finalOk = present_ || (m.finalTarget.fbo && m.finalTarget.width == width && m.finalTarget.height == height) ||
                             m.finalTarget.Resize(width, height, GL_RGBA8, false);
        if (sceneOk && postOk && finalOk) return true;
        if (!finalOk || fallbackScale_ <= kSmallestFallback) {
            failed_ = true;
            Log::Error("The renderer cannot make its render targets for a " + std::to_string(width) + "x" +
                       std::to_string(height) + " screen even at " + std::to_string(sceneWidth) + "x" +
                       std::to_string(sceneHeight) + "; nothing more is drawn");
            return false;
        }
        fallbackScale_ *= 0.5f;
        Log::Warning("The 3D frame is drawn at a smaller size, as the driver refused " + std::to_string(sceneWidth) +
                     "x" + std::to_string(sceneHeight));
    }
}

// The scene's effects, less the ones the player switched off.
PostSettings GLRenderer::FrameEffects(const ScreenState::Effects& allowed) const {
    static const PostSettings kNoEffects = [] {
        PostSettings s;
        s.bloom = s.chromaticAberration = s.lensDistortion = s.depthOfField = s.filmNoise = s.vignette = false;
        s.antiAliasing = AntiAliasing::None;
        return s;
    }();
    const Impl& m = *impl_;
    PostSettings post = pictureEffects_ ? *pictureEffects_ : m.postVolume ? m.postVolume->settings : kNoEffects;
    post.bloom = post.bloom && allowed.bloom;
    post.depthOfField = post.depthOfField && allowed.depthOfField;
    post.chromaticAberration = post.chromaticAberration && allowed.chromaticAberration;
    post.filmNoise = post.filmNoise && allowed.filmNoise;
    post.jitter = post.jitter && allowed.jitter;
    post.colourBleed = post.colourBleed && allowed.colourBleed;
    return post;
}

// The effects' chain from the scene target to the screen. The last pass draws straight into the
// window (a copy costs a full-screen pass on software rasterisers); without presenting, into a
// target of our own. Screenshots read whichever it was.
void GLRenderer::DrawEffects(const PostSettings& post, int width, int height) {
    Impl& m = *impl_;
    const ScreenState& screen = Screen();
    gl::PostInputs in;
    in.scene = &m.sceneTarget;
    in.nearClip = m.camera ? m.camera->nearClip : 0.05f;
    in.farClip = m.camera ? m.camera->farClip : 100.0f;
    in.time = Engine::Exists() ? static_cast<float>(std::fmod(Time().RealClock(), 1000.0)) : 0.0f;
    in.brightness = screen.brightness;
    in.antiAliasing = std::min(post.antiAliasing, screen.antiAliasing);  // the modes rise in cost and reach
    m.windowOutput = present_;
    if (present_) {
        m.windowTarget.fbo = 0;
        m.windowTarget.width = width;
        m.windowTarget.height = height;
    }
    m.post.Run(post, in, present_ ? m.windowTarget : m.finalTarget);
}

// Picture cameras' views, then the UI and the overlay over the finished frame, and a screenshot
// if one was asked for.
void GLRenderer::DrawOnTop(const Environment& env, int width, int height) {
    Impl& m = *impl_;
    for (const Camera* cam : m.picturesDue) m.DrawPicture(*cam, env, stats_);
    (present_ ? m.windowTarget : m.finalTarget).Bind();
    if (drawUI_) m.ui.Draw(m.uiList, width, height);
    if (overlay_ && !makingPictures_) m.DrawOverlay(*overlay_, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!pendingShot_.empty() && !makingPictures_) {
        CaptureScreenshot(pendingShot_);
        pendingShot_.clear();
    }
}

void GLRenderer::Impl::GatherScene(const Scene& scene) {
    opaque.clear();
    seeThrough.clear();
    lights.clear();
    occluders.clear();
    camera = nullptr;
    postVolume = nullptr;
    environment = nullptr;
    pictureCameras.clear();
    for (const Object* root : scene.Roots()) Gather(*root);
}

void GLRenderer::Impl::CollectDuePictures(bool drawUI) {
    picturesDue.clear();
    const auto& shown = uiList.Pictures();
    for (const Camera* cam : pictureCameras) {
        if (!drawUI || std::find(shown.begin(), shown.end(), cam->targetPicture) == shown.end()) continue;
        const auto it = cameraPictures.find(cam->targetPicture);
        if (it == cameraPictures.end() || !it->second->drawn || cam->drawnEveryFrame) picturesDue.push_back(cam);
    }
    if (picturesDue.empty()) return;
    pictureItems.clear();
    for (const DrawItem& item : opaque)
        for (const Camera* cam : picturesDue)
            if (MaskHasLayer(cam->cullingMask, item.renderer->Obj().Layer())) {
                pictureItems.push_back(item);
                break;
            }
    pictureLights = lights;
}

void GLRenderer::Impl::ClearSceneTarget() {
    sceneTarget.Bind();
    const Color clear = camera ? camera->clearColor : Color{0, 0, 0, 1};
    // Colour on the square-root curve, alpha the far distance (see the scene shader).
    glClearColor(std::sqrt(glm::clamp(clear.r * 0.25f, 0.0f, 1.0f)), std::sqrt(glm::clamp(clear.g * 0.25f, 0.0f, 1.0f)),
                 std::sqrt(glm::clamp(clear.b * 0.25f, 0.0f, 1.0f)), 1);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GLRenderer::Impl::DrawView(const Camera& cam, const ScreenState& screen, const PostSettings& post,
                                const Environment& env, int width, int height, int sceneHeight, RenderStats& stats) {
    const Vec3 camPos = cam.Obj().Position();
    cameraProj = cam.ProjectionMatrix(float(width) / height);
    cameraAspect = float(width) / height;
    const Mat4 viewProj = cameraProj * cam.ViewMatrix();
    const gl::Frustum frustum(viewProj);
    const Light* shadowLight = FillLightBlock(frustum, camPos, screen.shadows != ShadowQuality::Off);
    ++frame;
    stats.lights = block.count;

    instances.clear();
    casterFirst.assign(meshes.size() * 2, 0);
    casterCount.assign(meshes.size() * 2, 0);
    Mat4 shadowMatrix(1.0f);
    int shadowMapSize = 0;
    if (shadowLight) {
        // One filtered compare per pixel at every quality (each extra tap costs a software rasteriser
        // more than the whole shadow pass); quality buys resolution, a crisper rim on the shadows.
        shadowMapSize = gl::ShadowMapSize(screen.shadows, sceneHeight);
        shadowTapsSlot = 1;
        EnsureShadowMap(shadowMapSize);
        const float fov = std::clamp(shadowLight->spotAngle + 4.0f, 5.0f, 170.0f);
        shadowMatrix = glm::perspective(fov * kDeg2Rad, 1.0f, 0.05f, shadowLight->range) * LightView(shadowLight->Obj());
        // Past the shadow distance nothing casts (the lower qualities draw fewer casters).
        const float castReach = std::isfinite(screen.shadowDistance) ? std::max(screen.shadowDistance, 0.0f) : 1e9f;
        GatherCasters(shadowMatrix, camPos, castReach, stats);
    } else if (screen.shadows == ShadowQuality::Off && shadowSize) {
        EnsureShadowMap(0);  // shadows switched off: the map's memory goes back
        sceneTarget.Bind();
    }

    FrameUniforms& f = frameUniforms;
    f.viewProj = viewProj;
    const float snap = post.jitter ? glm::mix(240.0f, 80.0f, glm::clamp(post.jitterIntensity, 0.0f, 1.0f)) : 0.0f;
    f.snap = {snap * float(width) / height, snap};
    f.ambient = {env.ambient.r, env.ambient.g, env.ambient.b};
    f.cameraPos = camPos;
    f.farClip = std::max(cam.farClip, 0.1f);
    f.fogColor = {env.fogColor.r, env.fogColor.g, env.fogColor.b};
    f.fog = {env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f};
    f.shadowMatrix = shadowMatrix;
    f.shadowTexel = shadowSize > 0 ? 1.0f / shadowSize : 0.0f;

    CullToView(frustum, cam, camPos, float(width) / height, stats);
    const size_t opaqueBase = instances.size();
    for (const DrawItem& item : opaque) AppendInstance(item);
    const size_t seeThroughBase = instances.size();
    for (const DrawItem& item : seeThrough) AppendInstance(item);
    UploadInstances();

    if (shadowLight) DrawShadowMap(shadowMatrix, shadowMapSize, stats);
    DrawSceneItems(opaqueBase, seeThroughBase, stats);
}

// The nearest lights to the camera whose reach meets the view fill the scene's light block; the
// first shadowed spot light among them (the flashlight) gets the shadow map.
const Light* GLRenderer::Impl::FillLightBlock(const gl::Frustum& frustum, Vec3 camPos, bool shadows) {
    std::erase_if(lights, [&](const Light* l) { return !frustum.Sees(l->Obj().Position(), l->range); });
    std::sort(lights.begin(), lights.end(), [&](const Light* a, const Light* b) {
        return glm::distance(a->Obj().Position(), camPos) < glm::distance(b->Obj().Position(), camPos);
    });
    const int lightCount = std::min<int>(static_cast<int>(lights.size()), kMaxLights);
    const Light* shadowLight = nullptr;
    int shadowIndex = -1;
    for (int i = 0; i < lightCount; ++i) {
        const Light& l = *lights[i];
        const Object& o = l.Obj();
        const Vec3 c(l.color.r, l.color.g, l.color.b);
        const bool spot = l.kind == LightKind::Spot;
        const float outer = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
        const float inner = std::clamp(l.innerSpotAngle, 0.0f, l.spotAngle) * 0.5f * kDeg2Rad;
        block.posRange[i] = Vec4(o.Position(), l.range);
        block.colorKind[i] = Vec4(c * l.intensity, spot ? 1.0f : 0.0f);
        block.dirCos[i] = Vec4(o.Forward(), std::cos(outer));
        block.cosInner[i] = std::cos(std::min(inner, outer - 0.001f));
        if (spot && l.shadows && !shadowLight && shadows) {
            shadowLight = &l;
            shadowIndex = i;
        }
    }
    block.count = lightCount;
    block.shadowed = shadowIndex;
    return shadowLight;
}

// The casters the flashlight sees, as the first instance records, in one batch per mesh and
// culling side.
void GLRenderer::Impl::GatherCasters(const Mat4& shadowMatrix, Vec3 camPos, float castReach, RenderStats& stats) {
    const gl::Frustum lightFrustum(shadowMatrix);
    const int casterBuckets = static_cast<int>(casterCount.size());
    casterBucket.clear();
    for (const DrawItem& item : opaque) {
        int bucket = -1;
        if (item.renderer->castShadows && lightFrustum.Sees(item.centre, item.radius) &&
            glm::distance(item.centre, camPos) - item.radius <= castReach) {
            // Closed shapes cast from their far side only (half the fill, and their lit faces cannot
            // shadow themselves); planes and quads cast from both sides, and so does a mirrored
            // object, whose winding is turned inside out.
            const bool closed = meshes[item.mesh].closed && glm::determinant(glm::mat3(item.model)) > 0;
            bucket = item.mesh * 2 + (closed ? 1 : 0);
            ++casterCount[bucket];
        }
        casterBucket.push_back(bucket);
    }
    int total = 0;
    for (int b = 0; b < casterBuckets; ++b) {
        casterFirst[b] = total;
        total += casterCount[b];
    }
    instances.resize(total);
    casterNext = casterFirst;
    for (size_t i = 0; i < opaque.size(); ++i)
        if (casterBucket[i] >= 0) instances[casterNext[casterBucket[i]]++].model = opaque[i].model;
    stats.shadowCasters = total;
}

// Cull what the camera cannot see (outside the view, or wholly behind walls and cupboards); batch
// the rest by the lights they take. See-through things draw last, far to near.
void GLRenderer::Impl::CullToView(const gl::Frustum& frustum, const Camera& cam, Vec3 camPos, float aspect,
                                   RenderStats& stats) {
    // Vertices snapped to the retro grid move past their boxes' edges: no occlusion then.
    const bool occlude = occlusionCulling && frameUniforms.snap.x == 0 && !occluders.empty();
    if (occlude) DrawOccluders(frustum, cam, camPos, aspect);
    auto cull = [&](std::vector<DrawItem>& items) {
        const auto kept = std::remove_if(items.begin(), items.end(), [&](DrawItem& it) {
            it.distance = glm::distance(it.centre, camPos);
            return !frustum.Sees(it.centre, it.radius) || !MaskHasLayer(cam.cullingMask, it.renderer->Obj().Layer()) ||
                   (occlude && occlusion.Hidden(it.centre, it.radius));
        });
        stats.objectsCulled += static_cast<int>(items.end() - kept);
        items.erase(kept, items.end());
    };
    cull(opaque);
    cull(seeThrough);
    std::sort(seeThrough.begin(), seeThrough.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    gl::BuildBatches(opaque, block, false, opaqueBatches);
    gl::BuildBatches(seeThrough, block, true, seeThroughBatches);
}

// The camera's big boxes in view go into the occlusion buffer, whole (not in tiles, whose seams
// would leave gaps in it).
void GLRenderer::Impl::DrawOccluders(const gl::Frustum& frustum, const Camera& cam, Vec3 camPos, float aspect) {
    occlusion.Begin(frameUniforms.viewProj, camPos, aspect);
    for (const Occluder& o : occluders) {
        const Vec3 side(glm::length(Vec3(o.model[0])), glm::length(Vec3(o.model[1])), glm::length(Vec3(o.model[2])));
        if (frustum.Sees(Vec3(o.model[3]), 0.5f * glm::length(side)) && MaskHasLayer(cam.cullingMask, o.renderer->Obj().Layer()))
            occlusion.AddBox(o.model);
    }
}

void GLRenderer::Impl::UploadInstances() {
    // A fresh store each frame: the rasteriser may still be reading the last one.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(instances.size(), 1) * sizeof(InstanceData)),
                 instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

void GLRenderer::Impl::DrawShadowMap(const Mat4& shadowMatrix, int size, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The light's view is mirrored like the camera's, so outward faces wind clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    // Made with the first shadow: scenes without a shadow-casting light never pay for it. A driver
    // that refuses it leaves the map clear (everything lit), once logged.
    if (!shadow.Id() && !shadowFailed) {
        shadowFailed = !shadow.Build("shadow", gl::shaders::kShadowVertex, gl::shaders::kShadowFragment);
        su = {shadow.Uniform("uViewProj")};
    }
    if (shadowFailed) casterCount.assign(casterCount.size(), 0);
    else shadow.Use();
    glUniformMatrix4fv(su.viewProj, 1, GL_FALSE, &shadowMatrix[0][0]);
    for (int b = 0; b < static_cast<int>(casterCount.size()); ++b) {
        if (casterCount[b] == 0) continue;
        if (b % 2) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        DrawInstances(b / 2, casterFirst[b], casterCount[b]);
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(meshes[b / 2].count / 3) * casterCount[b];
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    sceneTarget.Bind();
}

void GLRenderer::Impl::DrawSceneItems(size_t opaqueBase, size_t seeThroughBase, RenderStats& stats) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glActiveTexture(GL_TEXTURE0);
    // Engine objects wind outward faces counter-clockwise in their own frame; the mirrored view
    // turns that clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawBatches(opaque, opaqueBatches, opaqueBase, stats);
    if (!seeThroughBatches.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // keep the distance
        glDepthMask(GL_FALSE);
        DrawBatches(seeThrough, seeThroughBatches, seeThroughBase, stats, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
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
