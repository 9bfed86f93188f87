#pragma once
// A text label: UTF-8 text with the rich-text subset (rich_text.h), a font size in canvas units,
// style flags (FontStyle::Bold | Italic | Underline | UpperCase), alignment and wrapping.
// The parsed runs and the layout are cached and redone only when the text, size, style,
// alignment, wrapping or the rect's pixel size change; the colour can change freely.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace ll {

class GlyphAtlas;

class Text : public Graphic {
public:
    UIKind Kind() const override { return UIKind::Text; }
    std::string text;
    float fontSize = 36;  // canvas units
    uint8_t fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;     // off: lines break only at line breaks and overflow the rect
    bool richText = true;
    bool autoSize = false;  // best fit is not offered; kept so prefab code reads as designed
    float lineSpacing = 1.0f;
    // A dark rim around light letters, so they read on a bright background (a lit wall, the
    // flashlight's circle) as well as on a dark one. Dark letters are drawn without it.
    bool outline = true;
    Color outlineColor{0, 0, 0, 0.85f};
    // Lay the text out at the size its parents' scale gives it, not at its own font size in a
    // shrunk box (for a screen drawn small over a thing in the world). Callers keep the scale to a
    // few steps: each size is its own set of glyphs.
    bool followScale = false;

    // The styled runs of the current text.
    const std::vector<TextRun>& Runs();
    // The text a player reads: tags removed, line breaks as "\n", sprites as "[name]".
    std::string VisibleText();

    // Layout for a rect of widthPx x heightPx screen pixels, with canvasScale pixels per canvas unit.
    const TextLayout& LayoutFor(GlyphAtlas& atlas, float canvasScale, float widthPx, float heightPx);
    // The layout the draw list made last (for tests and the state dump).
    const TextLayout& LastLayout() const { return layout_; }
    // How many times the label has been laid out for drawing (a cached layout is not redone).
    uint32_t LayoutCount() const { return layoutCount_; }
    // Preferred size in canvas units: unwrapped width; height wrapped in the current rect width
    // when wrapping is on.
    Vec2 PreferredSize(GlyphAtlas& atlas);
    Vec2 PreferredSize();  // with the shared atlas

private:
    void ReparseIfNeeded();

    RichTextParser parser_;
    std::vector<TextRun> runs_;
    std::string parsedText_;
    bool parsedRich_ = true;
    bool parsed_ = false;

    TextLayoutEngine engine_;
    TextLayout layout_;
    struct Key {
        uint64_t textVersion = 0;
        float fontSize = 0, scale = 0, width = 0, height = 0, lineSpacing = 0;
        uint8_t style = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        const GlyphAtlas* atlas = nullptr;
        uint32_t generation = 0;
        bool operator==(const Key&) const = default;
    };
    Key layoutKey_;
    bool laidOut_ = false;
    uint32_t layoutCount_ = 0;
    uint64_t textVersion_ = 0;
    TextLayout measure_;  // scratch for preferred sizes
    Key preferredKey_;
    Vec2 preferred_{0, 0};
    bool measured_ = false;
};

}  // namespace ll
