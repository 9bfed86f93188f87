/*
 * The first test feeds locale names to the parser and checks the language it picks; the second
 * checks which environment variable supplies the name.
 */
#include <gtest/gtest.h>

#include "engine/platform/locale.h"

namespace ll {
namespace {

TEST(Locale, SystemLocalesMapToTheLanguagesTheGameKnows) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Underscore and hyphen both separate the parts, letter case doesn't matter, and whatever
    // follows a dot or an at sign is ignored. Plain "zh" has neither script nor region to decide
    // by, so it stays the general Chinese.
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},  // the script outranks the region
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"ZH-mo", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"fr_FR@euro", SystemLanguage::French},
        {"de_AT", SystemLanguage::German},
        {"es", SystemLanguage::Spanish},
        {"it_IT", SystemLanguage::Italian},
        {"id_ID", SystemLanguage::Indonesian},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko_KR", SystemLanguage::Korean},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"ar_EG", SystemLanguage::Arabic},
        {"pt_BR", SystemLanguage::Unknown},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"__..@@", SystemLanguage::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLocale(c.locale), c.language)
            << "'" << c.locale << "' gave " << SystemLanguageName(ParseLocale(c.locale));
}

TEST(Locale, MessagesLocaleFollowsThePrecedenceOfTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        const char* expected;
    };
    // An empty value counts as not set and passes the choice on. LANGUAGE comes last and may be a
    // list, of which the first entry is taken: "ko:en" gives "ko".
    const Case cases[] = {
        {"zh_TW", "ja_JP", "fr_FR", "de", "zh_TW"},
        {"", "ja_JP", "fr_FR", "de", "ja_JP"},
        {"", "", "fr_FR", "de", "fr_FR"},
        {"", "", "", "ko:en", "ko"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // The environment belongs to the whole process, so each row overwrites all four variables;
        // a value left from the row before could otherwise win.
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LC_MESSAGES", c.lcMessages, 1);
        setenv("LANG", c.lang, 1);
        setenv("LANGUAGE", c.language, 1);
        EXPECT_EQ(SystemLocaleName(), c.expected);
    }
}

}  // namespace
}  // namespace ll
