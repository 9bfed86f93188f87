/*
 * Lays styled runs out as positioned glyph quads in pixels, y down. Layout first flattens the runs
 * into items, one per character, sprite or line break, each with its advance. It then fills lines
 * greedily with index ranges into those items, and last walks the lines to place quads and
 * underlines. Widths and heights must be complete before placing, because alignment depends on
 * them. items_ and lines_ are scratch, rebuilt on each call.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/glyph_atlas.h"
#include "engine/core/utf8.h"

namespace ll {
namespace {

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// The anchor value counts across three columns, then down the rows: 5 gives column 2 and row 1, so
// x is 1 (right) and y is 0.5 (middle). The integer division has to come before the
// multiplication.
float AnchorX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
float AnchorY(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace

// Characters that must not begin a line.
bool IsClosingPunctuation(char32_t cp) {
    switch (cp) {
        case U'，': case U'。': case U'！': case U'？': case U'、': case U'；': case U'：': case U'”': case U'’':
        case U'）': case U'》': case U'」': case U'』': case U'】': case U'〕': case U'〉': case U'］': case U'｝':
        case U'…': case U'·': case U'．': case U'～': case U'%':
        case ',': case '.': case '!': case '?': case ';': case ':': case ')': case ']': case '}':
            return true;
        default:
            return false;
    }
}

// Characters that must not end a line.
bool IsOpeningPunctuation(char32_t cp) {
    switch (cp) {
        case U'“': case U'‘': case U'（': case U'《': case U'「': case U'『': case U'【': case U'〔': case U'〈':
        case U'［': case U'｛': case '(': case '[': case '{':
            return true;
        default:
            return false;
    }
}

bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Whether a line may start at item k, which must be at least 1 as the item before it is read. The
// punctuation rules come first, so a closing mark is not split off even after a space. Latin words
// break only at spaces, while CJK text and sprites can break on either side.
bool TextLayoutEngine::CanBreakBefore(size_t k) const {
    const Item& prev = items_[k - 1];
    const Item& cur = items_[k];
    if (IsClosingPunctuation(cur.cp) || IsOpeningPunctuation(prev.cp)) return false;
    if (IsSpace(cur.cp)) return false;  // break after the spaces, never before them
    if (IsSpace(prev.cp)) return true;
    return IsCjk(prev.cp) || IsCjk(cur.cp) || prev.isSprite || cur.isSprite;
}

void TextLayoutEngine::Layout(std::string_view source, const std::vector<TextRun>& runs,
                              const TextLayoutParams& params, GlyphAtlas& atlas, TextLayout& out) {
    out.Clear();
    items_.clear();
    lines_.clear();
    // Glyphs are requested at whole pixel sizes, at least 1.
    const int basePx = std::max(1, static_cast<int>(std::lround(params.pixelSize)));
    const bool upper = params.style & FontStyle::UpperCase;

    for (uint32_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const int px = run.size > 0 ? std::max(1, static_cast<int>(std::lround(run.size * params.unitsToPixels))) : basePx;
        const bool bold = run.bold || (params.style & FontStyle::Bold);
        // One item is reused for the whole run; only the code point and advance change per
        // character.
        Item item;
        item.run = r;
        item.pixelSize = static_cast<float>(px);
        item.bold = bold;
        if (run.lineBreak) {
            item.isBreak = true;
            items_.push_back(item);
            continue;
        }
        if (!run.sprite.empty()) {
            item.isSprite = true;
            item.advance = atlas.Sprite(run.sprite, px).advance;
            items_.push_back(item);
            continue;
        }
        const std::string_view text = run.Text(source);
        for (size_t i = 0; i < text.size();) {
            // DecodeUtf8 has to move i forward, as the loop has no step of its own. Tabs become
            // spaces before the control character test, which would otherwise drop them.
            char32_t cp = DecodeUtf8(text, i);
            if (cp == '\t') cp = ' ';
            if (cp < 0x20 || cp == 0x7F) continue;  // stray control characters draw nothing
            // Only a to z are raised; other letters keep their case.
            if (upper && cp >= 'a' && cp <= 'z') cp = cp - 'a' + 'A';
            item.cp = cp;
            item.advance = atlas.Glyph(cp, px, bold).advance;
            items_.push_back(item);
        }
    }

    // Greedy line filling.
    const float maxWidth = params.wrap && params.width > 0 ? params.width : std::numeric_limits<float>::infinity();
    const size_t n = items_.size();
    size_t start = 0;
    // Each pass makes one line from start. It runs at least once, so empty text still gives one
    // line with the base font's height.
    while (true) {
        size_t end = n, next = n;
        size_t lastBreak = 0;
        float x = 0;
        for (size_t k = start; k < n; ++k) {
            const Item& it = items_[k];
            if (it.isBreak) {
                end = k;
                next = k + 1;
                break;
            }
            // Noted before the overflow test, so the line can break right before the item that
            // does not fit.
            if (k > start && CanBreakBefore(k)) lastBreak = k;
            // The first item is accepted however wide it is, or the loop would never advance. The
            // 0.01 absorbs rounding when the rect is exactly as wide as the text. Spaces may hang
            // over the edge: with a width of 50 and advances of 10, "aaaa bbb" keeps the space on
            // line one and breaks before the first b.
            if (k > start && x + it.advance > maxWidth + 0.01f && !IsSpace(it.cp)) {
                if (lastBreak > start) {
                    end = lastBreak;
                } else {
                    end = k;  // nowhere to break: cut the word, but keep punctuation off the line start
                    while (end > start + 1 && IsClosingPunctuation(items_[end].cp)) --end;
                }
                // Spaces at the cut are passed over, so the next line does not start indented.
                next = end;
                while (next < n && IsSpace(items_[next].cp)) ++next;
                break;
            }
            x += it.advance;
        }
        Line line;
        line.first = static_cast<uint32_t>(start);
        line.last = static_cast<uint32_t>(end);
        // Trailing spaces stay in the line's range but not in its width, so centred and
        // right-aligned lines go by what is visible.
        size_t visibleEnd = end;
        while (visibleEnd > start && IsSpace(items_[visibleEnd - 1].cp)) --visibleEnd;
        // Base metrics serve a line with no items, such as between two breaks. Otherwise the first
        // item replaces them and the rest take the maximum, so a line of only small text can be
        // lower than the base font.
        const FaceMetrics base = atlas.Metrics(basePx, params.style & FontStyle::Bold);
        line.ascender = base.ascender;
        line.lineHeight = base.lineHeight;
        bool first = true;
        for (size_t k = start; k < end; ++k) {
            if (k < visibleEnd) line.width += items_[k].advance;
            const FaceMetrics m = atlas.Metrics(static_cast<int>(items_[k].pixelSize), items_[k].bold);
            line.ascender = first ? m.ascender : std::max(line.ascender, m.ascender);
            line.lineHeight = first ? m.lineHeight : std::max(line.lineHeight, m.lineHeight);
            first = false;
        }
        // The ascender is not scaled, so line spacing leaves the first baseline where it was.
        line.lineHeight *= params.lineSpacing;
        lines_.push_back(line);
        // A break as the last item still opens an empty line: "a\n" gives two lines, the second
        // pass starting at n.
        if (next >= n && !(next == n && end < n && items_[end].isBreak)) break;
        start = next;
    }

    float totalHeight = 0, widest = 0;
    for (const Line& l : lines_) {
        totalHeight += l.lineHeight;
        widest = std::max(widest, l.width);
    }
    out.size = {widest, totalHeight};
    out.lineCount = static_cast<int>(lines_.size());
    // One entry per item, so the first index and count in out.lines apply directly to out.chars.
    for (const Item& it : items_) out.chars.push_back(it.isBreak ? U'\n' : it.cp);
    for (const Line& l : lines_) out.lines.push_back({l.first, l.last - l.first, l.width});

    const float hx = AnchorX(params.alignment), vy = AnchorY(params.alignment);
    // With height 100 and text 40 high, middle alignment starts at 30. Text taller than the rect
    // gives a negative start and spills out at both ends. A height of 0 means no vertical
    // alignment.
    float top = params.height > 0 ? (params.height - totalHeight) * vy : 0;
    const int whitePage = atlas.WhitePage();
    const Vec2 whiteUv = atlas.WhiteUv();
    for (const Line& l : lines_) {
        const float baseline = top + l.ascender;
        float x = params.width > 0 ? (params.width - l.width) * hx : 0;
        float underlineStart = 0;
        bool underlining = false;
        // Closes the open underline as one quad coloured by the given item's run. Both uv corners
        // are the same white point, so the quad is a solid bar. At 32 pixels it is 2 thick and 3.2
        // below the baseline.
        const auto endUnderline = [&](float xEnd, const Item& it) {
            if (!underlining) return;
            underlining = false;
            const TextRun& run = runs[it.run];
            GlyphQuad q;
            const float thickness = std::max(1.0f, std::round(it.pixelSize / 16.0f));
            q.position = {underlineStart, baseline + it.pixelSize * 0.1f};
            q.size = {xEnd - underlineStart, thickness};
            q.page = whitePage;
            q.uv0 = q.uv1 = whiteUv;
            q.hasColor = run.hasColor;
            q.color = run.color;
            if (q.size.x > 0) out.quads.push_back(q);
        };
        const Item* prev = nullptr;
        for (uint32_t k = l.first; k < l.last; ++k) {
            const Item& it = items_[k];
            const TextRun& run = runs[it.run];
            const bool underline = run.underline || (params.style & FontStyle::Underline);
            // A colour change also ends the bar, since a quad has one colour. It is closed with
            // prev, whose colour it had, and the next test can start a new one at the same x.
            if (underlining && (!underline || (prev && runs[prev->run].color != run.color))) endUnderline(x, *prev);
            if (underline && !underlining && !IsSpace(it.cp)) {
                underlining = true;
                underlineStart = x;
            }
            const GlyphInfo& g = it.isSprite ? atlas.Sprite(run.sprite, static_cast<int>(it.pixelSize))
                                             : atlas.Glyph(it.cp, static_cast<int>(it.pixelSize), it.bold);
            // A glyph with no page or no width, such as a space, draws nothing but still moves x
            // below.
            if (g.page >= 0 && g.size.x > 0) {
                GlyphQuad q;
                // The vertical bearing is subtracted because it measures up from the baseline
                // while y grows down.
                q.position = {x + g.bearing.x, baseline - g.bearing.y};
                q.size = g.size;
                q.uv0 = g.uv0;
                q.uv1 = g.uv1;
                q.page = g.page;
                q.hasColor = run.hasColor;
                q.color = run.color;
                q.italic = !it.isSprite && (run.italic || (params.style & FontStyle::Italic));
                out.quads.push_back(q);
            }
            x += it.advance;
            prev = &it;
        }
        if (prev) {
            // Trailing spaces are not underlined.
            float xEnd = x;
            for (uint32_t k = l.last; k > l.first && IsSpace(items_[k - 1].cp); --k) xEnd -= items_[k - 1].advance;
            // Closes an underline still open at the line's end, so each wrapped line has its own
            // bar. The max keeps the width from going negative.
            endUnderline(std::max(xEnd, underlineStart), *prev);
        }
        top += l.lineHeight;
    }
}

}  // namespace ll
