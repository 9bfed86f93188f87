#pragma once
// UTF-8 decoding for labels, and making texts that leave the game (the settings file, the log,
// the state report) valid UTF-8. Bad bytes decode to U+FFFD one byte at a time, so any byte
// string is safe.
#include <cstddef>
#include <string>
#include <string_view>

namespace ll {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at text[i] and moves i past it. i must be < text.size().
inline char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return kReplacementChar;
    }
    if (i + extra >= text.size()) {
        ++i;
        return kReplacementChar;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return kReplacementChar;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacementChar;
    }
    i += extra + 1;
    return cp;
}

// True if every byte belongs to a well-formed UTF-8 character.
inline bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        if (DecodeUtf8(text, i) == kReplacementChar && text.substr(at, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

// The text with every byte that is not part of a UTF-8 character replaced by U+FFFD; valid text
// comes back unchanged.
inline std::string ToValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const char32_t cp = DecodeUtf8(text, i);
        if (cp == kReplacementChar && text.substr(at, 3) != "\xEF\xBF\xBD") out += "\xEF\xBF\xBD";
        else out.append(text.substr(at, i - at));
    }
    return out;
}

}  // namespace ll
