#pragma once
// Lays out styled runs into positioned glyph quads inside a rectangle, in pixels with the origin
// at the rectangle's top left (y down). Chinese text wraps between any two CJK characters, Latin
// words at spaces; closing punctuation (，。！？、；：”）》 …) never starts a line and opening
// punctuation never ends one. A word longer than the line is cut where it overflows.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rich_text.h"

namespace ll {

class GlyphAtlas;

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Bit flags of a label's font style.
namespace FontStyle {
inline constexpr uint8_t Normal = 0;
inline constexpr uint8_t Bold = 1;
inline constexpr uint8_t Italic = 2;
inline constexpr uint8_t Underline = 4;
inline constexpr uint8_t UpperCase = 8;
}  // namespace FontStyle

struct TextLayoutParams {
    float pixelSize = 36;      // the label's font size in pixels
    float unitsToPixels = 1;   // <size=N> is in canvas units; this converts it
    uint8_t style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float width = 0;           // the rectangle, pixels
    float height = 0;
    float lineSpacing = 1.0f;  // multiplies the font's line height
};

// A quad to draw: a glyph, an inline picture or an underline (uv on the atlas's solid block).
struct GlyphQuad {
    Vec2 position{0, 0};  // top-left, pixels from the rectangle's top left
    Vec2 size{0, 0};
    Vec2 uv0{0, 0}, uv1{0, 0};
    int page = -1;        // atlas page; -1: solid colour (underline without an atlas)
    bool hasColor = false;
    bool italic = false;  // the renderer shears the top edge right
    Color color{1, 1, 1, 1};
};

struct TextLine {
    uint32_t first = 0, count = 0;  // characters of the line in TextLayout::chars
    float width = 0;                // pixels, trailing spaces left out
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Vec2 size{0, 0};  // the text's own extent: widest line and the sum of line heights
    int lineCount = 0;
    std::vector<char32_t> chars;  // every character laid out (a picture is 0, a line break '\n')
    std::vector<TextLine> lines;
    void Clear() {
        chars.clear();
        lines.clear();
        quads.clear();
        size = {0, 0};
        lineCount = 0;
    }
};

bool IsClosingPunctuation(char32_t cp);
bool IsOpeningPunctuation(char32_t cp);
bool IsCjk(char32_t cp);

class TextLayoutEngine {
public:
    // Replaces out with the layout of runs (parsed from source).
    void Layout(std::string_view source, const std::vector<TextRun>& runs, const TextLayoutParams& params,
                GlyphAtlas& atlas, TextLayout& out);

private:
    struct Item {
        char32_t cp = 0;
        uint32_t run = 0;
        float advance = 0;
        float pixelSize = 0;
        bool isBreak = false;   // a forced line break
        bool isSprite = false;
        bool bold = false;
    };
    struct Line {
        uint32_t first = 0, last = 0;  // items [first, last)
        float width = 0;
        float ascender = 0, lineHeight = 0;
    };
    bool CanBreakBefore(size_t k) const;
    std::vector<Item> items_;
    std::vector<Line> lines_;
};

}  // namespace ll
