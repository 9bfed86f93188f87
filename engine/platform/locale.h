#pragma once
// The system language, read from the locale the player's system runs in. Chinese is told apart
// by script: Simplified (zh_CN, zh_SG, zh-Hans), Traditional (zh_TW, zh_HK, zh_MO, zh-Hant) and
// Chinese reported without a script or region (plain "zh"), which the game treats as unknown.
#include <string>
#include <string_view>

namespace ll {

enum class SystemLanguage {
    Unknown,
    English,
    French,
    Italian,
    German,
    Spanish,
    Indonesian,
    Japanese,
    Korean,
    Russian,
    Arabic,
    Chinese,             // no script given
    ChineseSimplified,
    ChineseTraditional,
};

const char* SystemLanguageName(SystemLanguage language);

// "zh_CN.UTF-8", "zh-Hant-TW", "fr_FR@euro", "ja", "C" ... Case and separators (_ or -) do not matter.
SystemLanguage ParseLocale(std::string_view locale);

// The locale name the system reports for messages: LC_ALL, then LC_MESSAGES, then LANG, then the
// first entry of LANGUAGE; empty when none is set.
std::string SystemLocaleName();
SystemLanguage DetectSystemLanguage();

}  // namespace ll
