#pragma once
// The rich-text subset the game's labels use, parsed into styled runs:
//   <b> <i> <u> ... </b> </i> </u>, <color=red> / <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>,
//   <size=N> ... </size>, <sprite name=Warning> (or name="Warning"), <br> and "\n" line breaks.
// Tag names are case-insensitive. What a player should never see is a crash or a swallowed word, so:
//   - an unknown, malformed or never-closed tag is shown as it was typed;
//   - a closing tag with nothing open is dropped (a stray "</b>" is an authoring slip, not text);
//   - a "<" with no ">" after it is literal.
// Runs point into the source text (no copies); the parser's scratch is reused between calls.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ll {

struct TextRun {
    uint32_t begin = 0;  // byte range of the run's text in the parsed source
    uint32_t length = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hasColor = false;  // false: the label's own colour
    Color color{1, 1, 1, 1};
    float size = 0;          // > 0: a <size=N> font size in canvas units; 0: the label's size
    std::string_view sprite;  // non-empty: an inline picture (points into the source)
    bool lineBreak = false;   // a line break and nothing else

    std::string_view Text(std::string_view source) const { return source.substr(begin, length); }
};

class RichTextParser {
public:
    // Replaces runs with the runs of text. With rich off, only "\n" splits the text.
    void Parse(std::string_view text, bool rich, std::vector<TextRun>& runs);

    // "red", "#FF000080", ... (what <color=...> accepts); false if it is not a colour.
    static bool ParseColor(std::string_view value, Color& out);

private:
    enum class TagKind : uint8_t { Bold, Italic, Underline, Color, Size, Count };
    struct Token {
        uint32_t begin = 0, end = 0;  // the whole "<...>"
        enum class Type : uint8_t { Open, Close, Break, Sprite } type = Type::Open;
        TagKind kind = TagKind::Bold;
        bool matched = false;  // an open with its close later, or a close with its open earlier
        Color color;
        float size = 0;
        uint32_t spriteBegin = 0, spriteLength = 0;
    };
    void Tokenize(std::string_view text);
    void Match();
    void Emit(std::string_view text, std::vector<TextRun>& runs);

    std::vector<Token> tokens_;
    std::vector<uint32_t> openStack_;  // token indices, for matching
    std::vector<Color> colorStack_;
    std::vector<float> sizeStack_;
};

}  // namespace ll
