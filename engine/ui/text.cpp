/*
 * Caches three results for a label: its parsed runs, its drawing layout and its preferred size.
 * Each accessor first reparses if the text or rich flag changed, which raises textVersion_; the
 * version is part of both layout keys, so a new text makes the other two stale.
 */
#include "engine/ui/text.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"

namespace ll {

void Text::ReparseIfNeeded() {
    if (parsed_ && parsedRich_ == richText && parsedText_ == text) return;
    parsedText_ = text;  // reuses its capacity
    parsedRich_ = richText;
    parsed_ = true;
    ++textVersion_;
    // Parses the private copy, because the sprite names in runs_ point into it and text may be
    // edited freely.
    parser_.Parse(parsedText_, richText, runs_);
}

const std::vector<TextRun>& Text::Runs() {
    ReparseIfNeeded();
    return runs_;
}

std::string Text::VisibleText() {
    ReparseIfNeeded();
    std::string out;
    for (const TextRun& r : runs_) {
        if (r.lineBreak)
            out += '\n';
        else if (!r.sprite.empty())
            out.append("[").append(r.sprite).append("]");
        else
            out += r.Text(parsedText_);
    }
    return out;
}

const TextLayout& Text::LayoutFor(GlyphAtlas& atlas, float canvasScale, float widthPx, float heightPx) {
    ReparseIfNeeded();
    // Holds every input of the layout, with the atlas generation, so a change there also forces a
    // new layout.
    const Key key{textVersion_, fontSize,   canvasScale, widthPx, heightPx, lineSpacing, fontStyle,
                  alignment,    wrap,       &atlas,      atlas.Generation()};
    if (laidOut_ && key == layoutKey_) return layout_;
    layoutKey_ = key;
    laidOut_ = true;
    ++layoutCount_;
    TextLayoutParams p;
    p.pixelSize = fontSize * canvasScale;
    p.unitsToPixels = canvasScale;
    p.style = fontStyle;
    p.alignment = alignment;
    p.wrap = wrap;
    p.width = widthPx;
    p.height = heightPx;
    p.lineSpacing = lineSpacing;
    engine_.Layout(parsedText_, runs_, p, atlas, layout_);
    return layout_;
}

// Lays out once unwrapped for the width and, if wrapping in a rect, again at the rect's width for
// the height. It uses measure_, so LastLayout and LayoutCount are not disturbed.
Vec2 Text::PreferredSize(GlyphAtlas& atlas) {
    ReparseIfNeeded();
    const Canvas* canvas = FindCanvas(Obj());
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const RectTransform* rt = wrap ? Obj().Get<RectTransform>() : nullptr;
    const float widthPx = rt ? rt->Size().x * scale : 0;
    const Key key{textVersion_, fontSize, scale, widthPx, 0, lineSpacing, fontStyle,
                  alignment,    wrap,     &atlas, atlas.Generation()};
    if (measured_ && key == preferredKey_) return preferred_;
    TextLayoutParams p;
    p.pixelSize = fontSize * scale;
    p.unitsToPixels = scale;
    p.style = fontStyle;
    p.wrap = false;
    p.lineSpacing = lineSpacing;
    engine_.Layout(parsedText_, runs_, p, atlas, measure_);
    Vec2 size = measure_.size;
    if (rt) {
        p.wrap = true;
        p.width = widthPx;
        engine_.Layout(parsedText_, runs_, p, atlas, measure_);
        size.y = measure_.size.y;
    }
    preferredKey_ = key;
    measured_ = true;
    // Back from pixels to canvas units: 300 pixels at scale 2 give 150.
    preferred_ = size / scale;
    return preferred_;
}

Vec2 Text::PreferredSize() { return PreferredSize(GlyphAtlas::Shared()); }

}  // namespace ll
