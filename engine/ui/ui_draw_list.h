#pragma once
// What the renderer draws for the UI, rebuilt once per frame (after LateUpdate) from every active
// root Canvas in ascending sortOrder, each in hierarchy order (parents before children, children
// in order; later is on top).
//
// How to draw it (the GL side):
//   1. For every atlas page (Atlas().Pages()): keep one single-channel texture (GL_R8, width x
//      height, row 0 = uv v 0 = the top), made all zero. Copy each of Atlas().Uploads() into its
//      page at its place (tightly packed rows: GL_UNPACK_ALIGNMENT 1), then call
//      Atlas().ClearUploads(). New textures for an atlas that already sent its glyphs elsewhere
//      call Atlas().UploadAllAgain() first. Linear filtering, clamp to edge.
//   2. Vertices() are triangles (6 vertices per quad, no index buffer), position in screen pixels
//      with the origin at the TOP LEFT and y down: clip = (2x/W - 1, 1 - 2y/H) for the drawable
//      size W x H (the Screen() size the list was built for: Width(), Height()). uv in 0..1.
//      colour is RGBA8, straight (not premultiplied) alpha, bytes in the order r, g, b, a
//      (GL_UNSIGNED_BYTE x4, normalised).
//   3. Depth test and face culling off, blending on: src alpha, one minus src alpha
//      (glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA)).
//   4. Draw Batches() in order, each as glDrawArrays(GL_TRIANGLES, firstVertex, vertexCount) with:
//        White      -> colour = vertex colour (only used before any atlas page exists: once one
//                      does, plain rectangles are drawn from its solid block as GlyphPage quads)
//        GlyphPage  -> colour = vertex colour * vec4(1, 1, 1, texture(page, uv).r)
//        Picture    -> colour = vertex colour * texture(Pictures()[index], uv) (a named texture or
//                      procedural picture the renderer knows; draw white if it does not know it)
// The vectors are kept between frames (cleared, never shrunk): building allocates nothing once
// warmed up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace ll {

class Canvas;
class GlyphAtlas;
class Image;
class Scene;
class Text;

struct UIVertex {
    Vec2 position;  // screen pixels, origin top left
    Vec2 uv;
    uint8_t r, g, b, a;
};

enum class UITextureKind : uint8_t { White, GlyphPage, Picture };

struct UIDrawBatch {
    UITextureKind kind = UITextureKind::White;
    int index = 0;  // GlyphPage: the atlas page; Picture: index into Pictures()
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

class UIDrawList {
public:
    // Builds from the scene's canvases for the current Screen() size.
    void Build(Scene& scene, GlyphAtlas& atlas);
    void Build(Scene& scene);  // with GlyphAtlas::Shared()

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<UIDrawBatch>& Batches() const { return batches_; }
    const std::vector<std::string>& Pictures() const { return pictures_; }
    GlyphAtlas* Atlas() const { return atlas_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t QuadCount() const { return vertices_.size() / 6; }

private:
    void Visit(Object& o, const UIRect& parent, Vec2 parentScale, float alpha);
    void AddImage(const Image& image, const UIRect& rect, float alpha);
    void AddText(Text& text, const UIRect& rect, float alpha, float elementScale = 1.0f);
    struct Rgba8 {
        uint8_t r, g, b, a;
    };
    void AddQuad(UITextureKind kind, int index, Vec2 topLeft, Vec2 bottomRight, Vec2 uv0, Vec2 uv1, Color color,
                 float shear = 0);
    void AddQuad(UITextureKind kind, int index, Vec2 topLeft, Vec2 bottomRight, Vec2 uv0, Vec2 uv1, Rgba8 color,
                 float shear);
    Vec2 ToPixels(Vec2 canvasPoint) const { return {canvasPoint.x * scale_, height_ - canvasPoint.y * scale_}; }

    std::vector<UIVertex> vertices_;
    std::vector<UIDrawBatch> batches_;
    std::vector<std::string> pictures_;
    std::vector<Canvas*> roots_;
    GlyphAtlas* atlas_ = nullptr;
    int width_ = 0, height_ = 0;
    float scale_ = 1;
};

}  // namespace ll
