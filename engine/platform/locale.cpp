/*
 * Turns the locale name from the environment into a SystemLanguage. DetectSystemLanguage() passes
 * the name from SystemLocaleName() to ParseLocale(), which cuts it into lower-case subtags and
 * looks up the first one; only Chinese goes on to read the later subtags. Nothing is cached, so a
 * change in the environment shows on the next call.
 */
#include "engine/platform/locale.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace ll {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits "zh-hant-tw" into its subtags, dropping the encoding (".utf-8") and modifier ("@euro").
std::vector<std::string> Subtags(std::string_view locale) {
    // When neither mark is present, cut is npos and substr keeps the whole name.
    const size_t cut = locale.find_first_of(".@");
    const std::string base = Lower(locale.substr(0, cut));
    std::vector<std::string> parts;
    std::string part;
    for (char c : base) {
        if (c == '_' || c == '-') {
            // Empty pieces are skipped, so doubled or leading separators do not shift the subtags.
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

SystemLanguage Chinese(const std::vector<std::string>& parts) {
    // Script is searched through all subtags before any region is considered, so "zh-Hant-CN" is
    // Traditional although its region alone would give Simplified. The loops start at 1 because
    // parts[0] is the language.
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "hans") return SystemLanguage::ChineseSimplified;
        if (p == "hant") return SystemLanguage::ChineseTraditional;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "cn" || p == "sg" || p == "my") return SystemLanguage::ChineseSimplified;
        if (p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown: return "Unknown";
        case SystemLanguage::English: return "English";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Indonesian: return "Indonesian";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Arabic: return "Arabic";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    }
    return "Unknown";
}

SystemLanguage ParseLocale(std::string_view locale) {
    const std::vector<std::string> parts = Subtags(locale);
    // Happens for an empty name and for one with nothing before the encoding, such as ".UTF-8".
    if (parts.empty()) return SystemLanguage::Unknown;
    const std::string& lang = parts[0];
    struct Row {
        const char* code;
        SystemLanguage language;
    };
    // "in" is the former ISO code for Indonesian, which some systems still report.
    static constexpr Row kRows[] = {
        {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},   {"it", SystemLanguage::Italian},
        {"de", SystemLanguage::German},     {"es", SystemLanguage::Spanish},  {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"ru", SystemLanguage::Russian},    {"ar", SystemLanguage::Arabic},
    };
    // "cmn" and "yue" are the codes for Mandarin and Cantonese. "zh_TW.UTF-8" becomes "zh", "tw"
    // and gives ChineseTraditional.
    if (lang == "zh" || lang == "cmn" || lang == "yue") return Chinese(parts);
    // The whole first subtag must match: "en_GB" is English, while "C" and "POSIX" end as Unknown.
    for (const Row& r : kRows)
        if (lang == r.code) return r.language;
    return SystemLanguage::Unknown;
}

std::string SystemLocaleName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable set to an empty string counts as unset. The first one with text wins even if
        // it names no language: with LANG=C, LANGUAGE is not looked at.
        if (v && *v) return v;
    }
    if (const char* v = std::getenv("LANGUAGE"); v && *v) {
        std::string list(v);
        // LANGUAGE is a list in order of preference: "zh_TW:zh_CN" gives "zh_TW".
        return list.substr(0, list.find(':'));
    }
    return {};
}

SystemLanguage DetectSystemLanguage() { return ParseLocale(SystemLocaleName()); }

}  // namespace ll
