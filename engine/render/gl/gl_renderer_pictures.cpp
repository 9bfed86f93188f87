// Pictures made by the renderer: picture cameras drawing into named targets, and the scene's own
// view drawn once into textures for menus that show it.
#include "engine/render/gl/gl_renderer_impl.h"

namespace ll {

// A picture camera's view: its own layers, the nearest lights, no shadow, no fog and no effects.
// The target keeps the scene's encoding (colour on the square-root curve, alpha the distance, 1
// where nothing was drawn); the UI pass decodes it.
void GLRenderer::Impl::DrawPicture(const Camera& cam, const Environment& env, RenderStats& stats) {
    // The picture is kept by name, so cameras that share a targetPicture draw into the same
    // target, the later one over the earlier.
    auto& slot = cameraPictures[cam.targetPicture];
    if (!slot) slot = std::make_unique<Picture>();
    const int w = std::clamp(cam.targetWidth, 8, 2048), h = std::clamp(cam.targetHeight, 8, 2048);
    // A target whose depth was released after a one-off picture does not fit, so drawing that
    // camera again remakes it with depth.
    const bool fits = slot->target.width == w && slot->target.height == h && slot->target.depth;
    // On failure nothing is marked drawn and no texture is published.
    if (!fits && !slot->target.Resize(w, h, GL_RGBA8, true)) return;
    slot->target.Bind();
    glClearColor(0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so writing must be on before the depth is cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Vec3 camPos = cam.Obj().Position();
    // These two are shared with the other views and hold this camera's values from here on.
    cameraProj = cam.ProjectionMatrix(float(w) / h);
    cameraAspect = float(w) / h;
    const Mat4 viewProj = cameraProj * cam.ViewMatrix();
    const gl::Frustum frustum(viewProj);
    pictureSeen.clear();
    for (const DrawItem& it : pictureItems)
        if (MaskHasLayer(cam.cullingMask, it.renderer->Obj().Layer()) && frustum.Sees(it.centre, it.radius)) {
            pictureSeen.push_back(it);
            pictureSeen.back().distance = glm::distance(it.centre, camPos);
        }
    // A copy, so the culling and sorting below leave pictureLights whole for the next picture
    // camera.
    pictureNear = pictureLights;
    std::erase_if(pictureNear, [&](const Light* l) { return !frustum.Sees(l->Obj().Position(), l->range); });
    std::sort(pictureNear.begin(), pictureNear.end(), [&](const Light* a, const Light* b) {
        return glm::distance(a->Obj().Position(), camPos) < glm::distance(b->Obj().Position(), camPos);
    });
    // After the sort the nearest come first, so lights past kMaxLights are the farthest ones.
    const int lightCount = std::min<int>(static_cast<int>(pictureNear.size()), kMaxLights);
    for (int i = 0; i < lightCount; ++i) {
        const Light& l = *pictureNear[i];
        // Angles are whole cones in degrees: a spotAngle of 60 gives a half angle of 30 degrees,
        // whose cosine is 0.866.
        const float outer = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
        const float inner = std::clamp(l.innerSpotAngle, 0.0f, l.spotAngle) * 0.5f * kDeg2Rad;
        block.posRange[i] = Vec4(l.Obj().Position(), l.range);
        block.colorKind[i] = Vec4(Vec3(l.color.r, l.color.g, l.color.b) * l.intensity, l.kind == LightKind::Spot ? 1.0f : 0.0f);
        block.dirCos[i] = Vec4(l.Obj().Forward(), std::cos(outer));
        // The inner half angle stays at least 0.001 radians under the outer. With both at 30
        // degrees the cosines are 0.8665 and 0.8660, so the edge keeps some width.
        block.cosInner[i] = std::cos(std::min(inner, outer - 0.001f));
    }
    block.count = lightCount;
    // No light index is -1, so no light in this view takes a shadow.
    block.shadowed = -1;
    ++frame;  // the shared uniforms of this view, not the window's
    FrameUniforms& f = frameUniforms;
    f.viewProj = viewProj;
    f.snap = {0, 0};
    f.ambient = {env.ambient.r, env.ambient.g, env.ambient.b};
    f.cameraPos = camPos;
    f.farClip = std::max(cam.farClip, 0.1f);
    f.fogColor = {env.fogColor.r, env.fogColor.g, env.fogColor.b};
    f.fog = {env.fogStart, env.fogEnd, 0.0f};
    f.shadowMatrix = Mat4(1.0f);
    f.shadowTexel = 0;
    gl::BuildBatches(pictureSeen, block, false, pictureBatches);
    instances.clear();
    // Records follow the order of pictureSeen, and DrawBatches is told they start at 0, so the
    // record of item i is record i.
    for (const DrawItem& item : pictureSeen) AppendInstance(item);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Room for at least one record is asked for, so the buffer has storage even when the camera
    // sees nothing.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(instances.size(), 1) * sizeof(InstanceData)),
                 instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
    glEnable(GL_CULL_FACE);
    // Clockwise triangles are the front ones here, the reverse of GL's default.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawBatches(pictureSeen, pictureBatches, 0, stats);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    slot->drawn = true;
    // Published on each draw, since a resize may have changed the texture's id.
    cameraPictureTextures[cam.targetPicture] = slot->target.color;
    // A picture drawn once keeps only its colour: the depth was needed while drawing it.
    if (!cam.drawnEveryFrame) slot->target.ReleaseDepth();
}

// Draws each request as a whole frame through RenderFrame, then copies the result into a texture
// of its own. Screen(), the present and UI switches and the statistics are borrowed for this and
// put back at the end, so the window's frame does not notice.
void GLRenderer::MakePictures(Scene& scene) {
    std::vector<PictureRequest> requests = Pictures::Get().TakePending();
    const ScreenState saved = Screen();
    const bool savedPresent = present_, savedUI = drawUI_;
    const RenderStats savedStats = stats_;
    makingPictures_ = true;
    present_ = false;
    drawUI_ = false;
    Impl& m = *impl_;
    for (const PictureRequest& r : requests) {
        // A refused request makes no texture: PictureTexture gives 0 for its name, or the picture
        // made earlier under it.
        if (r.width < 1 || r.height < 1 || r.width > 4096 || r.height > 4096) {
            Log::Warning("Picture " + r.name + " asked at " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                         "; not made");
            continue;
        }
        ScreenState& s = Screen();
        // The whole state is replaced first; width and height come after, or the quality's own
        // size would win.
        s = r.quality;
        s.width = r.width;
        s.height = r.height;
        // Points into requests, so it is cleared after the loop, before that vector goes.
        pictureEffects_ = r.usePost ? &r.post : nullptr;
        RenderFrame(scene);
        // A new name starts at 0 and gets an id; a repeated name refills its old texture, so the
        // id already given out stays good.
        GLuint& tex = m.pictures[r.name];
        if (!tex) glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, r.width, r.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default filter expects mipmaps, and without them the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (!m.pictureFbo) glGenFramebuffers(1, &m.pictureFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.pictureFbo);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        // The picture has the frame's own size, so the copy is one texel to one; at 720 rows,
        // source row 0 lands in row 719.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.finalTarget.fbo);
        // The UI reads pictures top row first: turned over on the way.
        glBlitFramebuffer(0, 0, r.width, r.height, 0, r.height, r.width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    pictureEffects_ = nullptr;
    Screen() = saved;
    present_ = savedPresent;
    drawUI_ = savedUI;
    stats_ = savedStats;
    makingPictures_ = false;
}

unsigned GLRenderer::PictureTexture(const std::string& name) const {
    // Looked up with find, so asking for an unknown name adds no empty entry.
    const auto it = impl_->pictures.find(name);
    return it == impl_->pictures.end() ? 0 : it->second;
}

}  // namespace ll
