/*
 * Turns label markup into styled runs in three passes over one token list. Tokenize records the
 * well-formed tags with their byte ranges, Match pairs closing tags with opening ones, and Emit
 * walks the text between tokens and writes the runs. The order matters: Emit relies on the matched
 * flags to tell a working tag from one to show or drop. A malformed tag gets no token, so its
 * characters stay ordinary text. With rich off the token list is empty and Emit only splits at
 * newlines.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace ll {
namespace {

constexpr size_t kMaxTagLength = 128;  // longer "<...>" is text, not a tag

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// Removes one pair of quotes only if both ends carry the same mark: "red" in quotes gives red,
// while a value with just an opening quote, or a lone quote character, comes back unchanged and is
// left for the caller to reject.
std::string_view StripQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsSpriteNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ';
}

struct NamedColor {
    std::string_view name;
    Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"red", Color::FromBytes(255, 0, 0)},       {"green", Color::FromBytes(0, 128, 0)},
    {"blue", Color::FromBytes(0, 0, 255)},      {"white", Color::FromBytes(255, 255, 255)},
    {"black", Color::FromBytes(0, 0, 0)},       {"yellow", Color::FromBytes(255, 255, 0)},
    {"orange", Color::FromBytes(255, 165, 0)},  {"purple", Color::FromBytes(160, 32, 240)},
    {"grey", Color::FromBytes(128, 128, 128)},  {"gray", Color::FromBytes(128, 128, 128)},
};

}  // namespace

// Writes out only on success, so a caller's colour survives a failed parse. "#FF000080" gives
// bytes 255, 0, 0, 128; without a '#', the value must equal a table name in full, ignoring case.
bool RichTextParser::ParseColor(std::string_view value, Color& out) {
    value = StripQuotes(value);
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 255, so the six-digit form is opaque.
        int bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < hex.size(); i += 2) {
            // The length is 6 or 8 here, so hex[i + 1] is always in range.
            const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            bytes[i / 2] = hi * 16 + lo;
        }
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    for (const auto& named : kNamedColors)
        if (EqualsNoCase(value, named.name)) {
            out = named.color;
            return true;
        }
    return false;
}

// Fills tokens_ in text order with ranges that never overlap, which Emit needs to walk the text
// once from left to right.
void RichTextParser::Tokenize(std::string_view text) {
    tokens_.clear();
    size_t p = 0;
    while (p < text.size()) {
        if (text[p] != '<') {
            ++p;
            continue;
        }
        // The tag ends at the first '>'; another '<' first means this one is literal.
        size_t q = p + 1;
        while (q < text.size() && q - p <= kMaxTagLength && text[q] != '>' && text[q] != '<') ++q;
        // After a failed scan, resume at the '<' that stopped it, so "a <b <i>" still finds the
        // second tag. Otherwise step over this one '<' only, because a real tag may start further
        // on. The length cap also bounds how far each '<' makes the scan look ahead.
        if (q >= text.size() || text[q] != '>' || q - p > kMaxTagLength) {
            p = q < text.size() && text[q] == '<' ? q : p + 1;
            continue;
        }
        const std::string_view body = text.substr(p + 1, q - p - 1);
        Token t;
        t.begin = static_cast<uint32_t>(p);
        t.end = static_cast<uint32_t>(q + 1);
        // Cleared when the name or its value is rejected. No token is then pushed, and the tag's
        // characters fall into the plain text around it.
        bool known = true;
        static constexpr std::pair<std::string_view, TagKind> kSimple[] = {
            {"b", TagKind::Bold}, {"i", TagKind::Italic}, {"u", TagKind::Underline}};
        bool simple = false;
        // The body must match exactly, so "<b >" with a space is not a tag.
        for (const auto& [name, kind] : kSimple) {
            if (EqualsNoCase(body, name)) {
                t.type = Token::Type::Open;
                t.kind = kind;
                simple = true;
            } else if (body.size() == name.size() + 1 && body[0] == '/' && EqualsNoCase(body.substr(1), name)) {
                t.type = Token::Type::Close;
                t.kind = kind;
                simple = true;
            }
        }
        if (simple) {
        } else if (EqualsNoCase(body, "br") || EqualsNoCase(body, "br/") || EqualsNoCase(body, "br /")) {
            t.type = Token::Type::Break;
        } else if (StartsWithNoCase(body, "color=")) {
            t.type = Token::Type::Open;
            t.kind = TagKind::Color;
            known = ParseColor(body.substr(6), t.color);
        } else if (EqualsNoCase(body, "/color")) {
            t.type = Token::Type::Close;
            t.kind = TagKind::Color;
        } else if (StartsWithNoCase(body, "size=")) {
            std::string_view v = StripQuotes(body.substr(5));
            // "24px" becomes "24". A bare "px" is left alone and then fails as a number.
            if (v.size() > 2 && EqualsNoCase(v.substr(v.size() - 2), "px")) v.remove_suffix(2);
            int n = 0;
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The number must use up the whole value: "24pt" stops at 'p' and is refused, as is
            // one too big for an int. The lower bound of 1 matters because a run size of 0 means
            // the label's own size.
            known = ec == std::errc() && end == v.data() + v.size() && n >= 1 && n <= 1000;
            t.type = Token::Type::Open;
            t.kind = TagKind::Size;
            t.size = static_cast<float>(n);
        } else if (EqualsNoCase(body, "/size")) {
            t.type = Token::Type::Close;
            t.kind = TagKind::Size;
        } else if (StartsWithNoCase(body, "sprite name=")) {
            const std::string_view raw = body.substr(12);
            const std::string_view name = StripQuotes(raw);
            // A quote without its partner is still in the name here and fails the character test.
            known = !name.empty() && std::all_of(name.begin(), name.end(), IsSpriteNameChar) &&
                    (name.size() == raw.size() || name.size() + 2 == raw.size());
            t.type = Token::Type::Sprite;
            // name is still a view into text, so the pointer difference is its byte offset there.
            t.spriteBegin = static_cast<uint32_t>(name.data() - text.data());
            t.spriteLength = static_cast<uint32_t>(name.size());
        } else {
            known = false;
        }
        if (known) tokens_.push_back(t);
        p = q + 1;
    }
}

// Pairs tags by kind, not by strict nesting. In "<b><i>x</b></i>" the "</b>" takes the first open
// from under the "<i>", which stays on the stack for its own close. Opens left over at the end
// keep matched false.
void RichTextParser::Match() {
    openStack_.clear();
    for (uint32_t i = 0; i < tokens_.size(); ++i) {
        Token& t = tokens_[i];
        if (t.type == Token::Type::Open) {
            openStack_.push_back(i);
        } else if (t.type == Token::Type::Close) {
            // The latest open of the same kind still waiting; nested tags of one kind pair inside out.
            for (size_t k = openStack_.size(); k-- > 0;) {
                if (tokens_[openStack_[k]].kind == t.kind) {
                    tokens_[openStack_[k]].matched = true;
                    t.matched = true;
                    openStack_.erase(openStack_.begin() + static_cast<long>(k));
                    break;
                }
            }
        } else {
            // Breaks and sprites have no partner, so they count as matched at once.
            t.matched = true;
        }
    }
}

// Keeps the current style as a nesting depth per tag kind plus stacks of colours and sizes, whose
// tops are the innermost values. pending is the first byte not yet written out; each handled token
// flushes the text before it and then changes the style.
void RichTextParser::Emit(std::string_view text, std::vector<TextRun>& runs) {
    int counts[static_cast<int>(TagKind::Count)] = {};
    colorStack_.clear();
    sizeStack_.clear();
    const auto style = [&] {
        TextRun r;
        // A depth rather than a flag: in "<b><b>x</b>y</b>" the y is still bold after the first
        // close.
        r.bold = counts[static_cast<int>(TagKind::Bold)] > 0;
        r.italic = counts[static_cast<int>(TagKind::Italic)] > 0;
        r.underline = counts[static_cast<int>(TagKind::Underline)] > 0;
        r.hasColor = !colorStack_.empty();
        if (r.hasColor) r.color = colorStack_.back();
        r.size = sizeStack_.empty() ? 0 : sizeStack_.back();
        return r;
    };
    // Writes the text in [from, to) in the current style, cutting it at newlines. "a\n\nb" gives
    // a, break, break, b: a newline is a run of its own with length 0, and empty stretches give no
    // text run.
    const auto flush = [&](size_t from, size_t to) {
        while (from < to) {
            const size_t nl = text.find('\n', from);
            const size_t stop = nl == std::string_view::npos || nl > to ? to : nl;
            if (stop > from) {
                TextRun r = style();
                r.begin = static_cast<uint32_t>(from);
                r.length = static_cast<uint32_t>(stop - from);
                runs.push_back(r);
            }
            if (stop < to) {
                TextRun r = style();
                r.begin = static_cast<uint32_t>(stop);
                r.lineBreak = true;
                runs.push_back(r);
            }
            // Steps over the newline. If the range ended without one, from passes to and the loop
            // stops.
            from = stop + 1;
        }
    };
    size_t pending = 0;
    for (const Token& t : tokens_) {
        // pending is not moved, so the tag's own characters go out with the text around it.
        if (t.type == Token::Type::Open && !t.matched) continue;  // shown as typed
        // Must come before the style changes below, since this text precedes the tag.
        flush(pending, t.begin);
        pending = t.end;
        const int k = static_cast<int>(t.kind);
        switch (t.type) {
            case Token::Type::Open:
                ++counts[k];
                if (t.kind == TagKind::Color) colorStack_.push_back(t.color);
                if (t.kind == TagKind::Size) sizeStack_.push_back(t.size);
                break;
            case Token::Type::Close:
                // pending is already past the tag, so its characters disappear, and the depth
                // stays untouched.
                if (!t.matched) break;  // stray: dropped
                --counts[k];
                // Only matched opens were pushed, and a close pairs with the latest open of its
                // kind, so the top entry is the one to remove.
                if (t.kind == TagKind::Color && !colorStack_.empty()) colorStack_.pop_back();
                if (t.kind == TagKind::Size && !sizeStack_.empty()) sizeStack_.pop_back();
                break;
            case Token::Type::Break: {
                TextRun r = style();
                r.begin = t.begin;
                r.lineBreak = true;
                runs.push_back(r);
                break;
            }
            case Token::Type::Sprite: {
                TextRun r = style();
                r.begin = t.begin;
                // A view into text, not a copy: the runs are usable only as long as the source
                // text stays alive and unchanged.
                r.sprite = text.substr(t.spriteBegin, t.spriteLength);
                runs.push_back(r);
                break;
            }
        }
    }
    // The tail after the last token, or the whole text when there are no tokens.
    flush(pending, text.size());
}

void RichTextParser::Parse(std::string_view text, bool rich, std::vector<TextRun>& runs) {
    runs.clear();
    // Emit reads tokens_ even with rich off, so tokens from an earlier call must not remain.
    tokens_.clear();
    // Offsets are stored as uint32_t; the cut keeps them, and the sum of begin and length, within
    // range.
    if (text.size() > UINT32_MAX / 2) text = text.substr(0, UINT32_MAX / 2);
    if (rich) {
        Tokenize(text);
        Match();
    }
    Emit(text, runs);
}

}  // namespace ll
