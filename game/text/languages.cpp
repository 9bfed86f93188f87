/*
 * Two lookups without state: one turns a language setting into a text index, the other turns the
 * system language into a setting, so the second's result can feed the first. Simplified Chinese,
 * for example, gives setting 8, and the table turns 8 into 9, the value of kSimplifiedChinese.
 */
#include "game/text/languages.h"

#include <array>

namespace ll {

int TextIndexForLanguage(int language) {
    // The position is the setting and the entry is the text index, so the order of entries
    // matters.
    static constexpr std::array<int, kLanguageCount> kTable = {0, 3, 6, 5, 4, 2, 1, 7, 9, 10, 8, 11};
    return language >= 0 && language < kLanguageCount ? kTable[language] : 0;
}

int LanguageForSystem(SystemLanguage system) {
    switch (system) {
        case SystemLanguage::Arabic: return 11;
        case SystemLanguage::French: return 1;
        case SystemLanguage::German: return 3;
        case SystemLanguage::Indonesian: return 5;
        case SystemLanguage::Italian: return 2;
        case SystemLanguage::Japanese: return 6;
        case SystemLanguage::Korean: return 7;
        case SystemLanguage::Russian: return 10;
        case SystemLanguage::Spanish: return 4;
        case SystemLanguage::ChineseSimplified: return 8;
        case SystemLanguage::ChineseTraditional: return 9;
        default: return 0;
    }
}

}  // namespace ll
