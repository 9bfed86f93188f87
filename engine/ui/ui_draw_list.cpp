/*
 * Turns the scene's canvas trees into one vertex array, cut into batches whose order is the
 * painting order. Build resets the frame's state and starts Visit at each root canvas; Visit
 * resolves rectangles and fades alpha on the way down, then hands graphics to AddImage and
 * AddText. Those convert canvas units (y up) to pixels (y down), and AddQuad appends the
 * triangles. The helpers read scale_, height_ and atlas_, which Build must set first.
 */
#include "engine/ui/ui_draw_list.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"

namespace ll {
namespace {

// Adding a half turns the truncating cast into rounding: 0.5 becomes 127.5 + 0.5 = 128, and 1
// becomes 255.5, cut to 255. Clamping first keeps large tints from overflowing the byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Color Tinted(Color c, const Color& tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

constexpr float kItalicShear = 0.2f;  // top edge moves right by this much of the glyph height

}  // namespace

void UIDrawList::Build(Scene& scene) { Build(scene, GlyphAtlas::Shared()); }

void UIDrawList::Build(Scene& scene, GlyphAtlas& atlas) {
    vertices_.clear();
    // pictures_ is not cleared with the others, so an index handed out in an earlier frame still
    // names the same picture.
    batches_.clear();
    atlas_ = &atlas;
    atlas.BeginFrame();
    width_ = Screen().width;
    height_ = Screen().height;
    RootCanvases(scene, roots_);
    for (Canvas* c : roots_) {
        scale_ = c->ScaleFactorFor(width_, height_);
        // The canvas is measured in its own units: 1920 pixels at scale 1.5 are 1280 units.
        // ToPixels multiplies the scale back in.
        const Vec2 size(width_ / scale_, height_ / scale_);
        Visit(c->Obj(), {0, 0, size.x, size.y}, {1, 1}, 1.0f);
    }
}

void UIDrawList::Visit(Object& o, const UIRect& parent, Vec2 parentScale, float alpha) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    const RectTransform* rt = nullptr;
    bool root = false;
    // Up to a few graphics per object, drawn in component order after the rect is known.
    UIComponent* graphics[4];
    int graphicCount = 0;
    for (const auto& c : o.Components()) {
        if (c->IsDestroyed()) continue;
        auto* ui = dynamic_cast<UIComponent*>(c.get());
        if (!ui) continue;
        switch (ui->Kind()) {
            case UIKind::Group: {
                auto* group = static_cast<UIGroup*>(ui);
                // alpha is this call's own copy, so a group fades its object and subtree but not
                // its siblings; 0.5 inside 0.5 gives 0.25. Graphics are drawn after the loop, so a
                // group listed behind an Image still fades it.
                if (group->Enabled()) alpha *= glm::clamp(group->alpha, 0.0f, 1.0f);
                break;
            }
            case UIKind::RectTransform: rt = static_cast<RectTransform*>(ui); break;
            case UIKind::Canvas: root = static_cast<Canvas*>(ui)->IsRoot(); break;
            case UIKind::Image:
            case UIKind::Text:
                if (ui->Enabled() && graphicCount < 4) graphics[graphicCount++] = ui;
                break;
            default: break;
        }
    }
    if (alpha <= 0) return;  // a hidden panel costs nothing
    UIRect rect = parent;
    Vec2 scale = parentScale;
    // A root canvas keeps the full-screen rectangle from Build even if it has a RectTransform.
    if (rt && !root) rect = rt->RectIn(parent, parentScale, &scale);
    for (int i = 0; i < graphicCount; ++i) {
        if (graphics[i]->Kind() == UIKind::Image)
            AddImage(*static_cast<Image*>(graphics[i]), rect, alpha);
        else
            AddText(*static_cast<Text*>(graphics[i]), rect, alpha, scale.y);
    }
    for (Object* child : o.Children()) Visit(*child, rect, scale, alpha);
}

void UIDrawList::AddQuad(UITextureKind kind, int index, Vec2 tl, Vec2 br, Vec2 uv0, Vec2 uv1, Color color,
                         float shear) {
    AddQuad(kind, index, tl, br, uv0, uv1, Rgba8{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)},
            shear);
}

void UIDrawList::AddQuad(UITextureKind kind, int index, Vec2 tl, Vec2 br, Vec2 uv0, Vec2 uv1, Rgba8 c, float shear) {
    // Only the last batch can grow. Returning to an earlier texture opens a new batch, because
    // joining the older one would change what lies on top: picture 0, page 0, picture 0 makes
    // three batches.
    if (batches_.empty() || batches_.back().kind != kind || batches_.back().index != index) {
        UIDrawBatch b;
        b.kind = kind;
        b.index = index;
        b.firstVertex = static_cast<uint32_t>(vertices_.size());
        batches_.push_back(b);
    }
    const uint8_t r = c.r, g = c.g, b = c.b, a = c.a;
    const size_t n = vertices_.size();
    // At least doubling keeps reallocations rare while quads arrive six vertices at a time.
    if (n + 6 > vertices_.capacity()) vertices_.reserve(std::max<size_t>(1024, vertices_.capacity() * 2));
    vertices_.resize(n + 6);
    UIVertex* v = vertices_.data() + n;
    // The triangles are top left, top right, bottom right and top left, bottom right, bottom left.
    // Only the top corners take the shear, so slanted glyphs keep their baseline.
    v[0] = {{tl.x + shear, tl.y}, {uv0.x, uv0.y}, r, g, b, a};
    v[1] = {{br.x + shear, tl.y}, {uv1.x, uv0.y}, r, g, b, a};
    v[2] = {{br.x, br.y}, {uv1.x, uv1.y}, r, g, b, a};
    v[3] = v[0];
    v[4] = v[2];
    v[5] = {{tl.x, br.y}, {uv0.x, uv1.y}, r, g, b, a};
    batches_.back().vertexCount += 6;
}

void UIDrawList::AddImage(const Image& image, const UIRect& rect, float alpha) {
    const Color color = Tinted(image.color, image.stateTint, alpha);
    if (color.a <= 0 || !(rect.width > 0) || !(rect.height > 0)) return;  // also drops NaN sizes
    // rect.y is the bottom edge, so the top is y + height. With height_ 1080 and scale_ 2, y 100
    // and height 50 give pixel rows 780 to 880.
    Vec2 tl = ToPixels({rect.x, rect.y + rect.height});
    Vec2 br = ToPixels({rect.x + rect.width, rect.y});
    Vec2 uv0(0, 0), uv1(1, 1);
    const float fill = glm::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    if (image.fillMethod == FillMethod::Horizontal) {
        br.x = tl.x + (br.x - tl.x) * fill;
        uv1.x = fill;
    } else {
        // Other fill methods keep the bottom edge and grow upward: between 100 and 300, a fill of
        // 0.25 moves the top to 250. uv0.y becomes 0.75, so the picture is cropped, not squeezed.
        tl.y = br.y - (br.y - tl.y) * fill;
        uv0.y = 1 - fill;
    }
    if (image.sprite.empty()) {
        // Drawn from the atlas's solid block when there is a page, so panels and their labels
        // stay in one batch.
        const int page = atlas_->WhitePage();
        // Both corners get the same uv, so the whole rectangle samples one spot. A partial fill
        // still shows, since it has already moved the corners.
        if (page >= 0)
            AddQuad(UITextureKind::GlyphPage, page, tl, br, atlas_->WhiteUv(), atlas_->WhiteUv(), color);
        else
            AddQuad(UITextureKind::White, 0, tl, br, uv0, uv1, color);
        return;
    }
    int index = -1;
    for (size_t i = 0; i < pictures_.size(); ++i)
        if (pictures_[i] == image.sprite) index = static_cast<int>(i);
    if (index < 0) {
        index = static_cast<int>(pictures_.size());
        pictures_.push_back(image.sprite);
    }
    AddQuad(UITextureKind::Picture, index, tl, br, uv0, uv1, color);
}

void UIDrawList::AddText(Text& text, const UIRect& rect, float alpha, float elementScale) {
    const Color base = Tinted(text.color, text.stateTint, alpha);
    if (base.a <= 0 || text.text.empty()) return;
    const Vec2 origin = ToPixels({rect.x, rect.y + rect.height});
    // Only the glyph size follows the element's scale; the layout box below uses the canvas scale
    // alone.
    const float glyphScale = text.followScale && elementScale > 0 ? scale_ * elementScale : scale_;
    const TextLayout& layout = text.LayoutFor(*atlas_, glyphScale, rect.width * scale_, rect.height * scale_);
    const Rgba8 baseBytes{ToByte(base.r), ToByte(base.g), ToByte(base.b), ToByte(base.a)};
    // The rim: the glyphs once more in the outline colour, a pixel or two off along the four
    // diagonals, all under the letters.
    const float luminance = 0.2126f * base.r + 0.7152f * base.g + 0.0722f * base.b;
    // Luminance is taken after tinting, so dark text, such as a grey of 0.3, gets no rim.
    if (text.outline && luminance > 0.35f && text.outlineColor.a > 0) {
        // Whole pixels, at least one: at scale 1, size 36 gives 1.29, rounded to 1, and size 48
        // gives 1.71, rounded to 2. Adding d after rounding the position keeps the rim on the
        // pixel grid.
        const float d = std::max(1.0f, std::round(text.fontSize * scale_ / 28.0f));
        const Rgba8 rim{ToByte(text.outlineColor.r), ToByte(text.outlineColor.g), ToByte(text.outlineColor.b),
                        ToByte(text.outlineColor.a * base.a)};
        for (const Vec2 off : {Vec2(-d, -d), Vec2(d, -d), Vec2(-d, d), Vec2(d, d)})
            for (const GlyphQuad& q : layout.quads) {
                if (q.page < 0) continue;  // underlines and blocks keep their own edge
                const Vec2 tl = glm::round(origin + q.position) + off;
                AddQuad(UITextureKind::GlyphPage, q.page, tl, tl + q.size, q.uv0, q.uv1, rim,
                        q.italic ? q.size.y * kItalicShear : 0);
            }
    }
    for (const GlyphQuad& q : layout.quads) {
        Rgba8 c = baseBytes;
        // A run's own colour replaces the label's colour but keeps the state tint, and base.a
        // makes it fade with the label and its groups.
        if (q.hasColor)
            c = {ToByte(q.color.r * text.stateTint.r), ToByte(q.color.g * text.stateTint.g),
                 ToByte(q.color.b * text.stateTint.b), ToByte(q.color.a * base.a)};
        // Glyph bitmaps land on whole pixels so they stay sharp under linear filtering.
        const Vec2 tl = glm::round(origin + q.position);
        const int page = q.page >= 0 ? q.page : atlas_->WhitePage();
        const UITextureKind kind = page >= 0 ? UITextureKind::GlyphPage : UITextureKind::White;
        AddQuad(kind, page >= 0 ? page : 0, tl, tl + q.size, q.uv0, q.uv1, c,
                q.italic ? q.size.y * kItalicShear : 0);
    }
}

}  // namespace ll
