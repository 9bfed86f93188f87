#pragma once
// The twelve languages in two numberings: the "Language" setting counts them in menu order, the
// text index (LanguageFix) in the order of the text tables.
#include "engine/platform/locale.h"

namespace ll {

inline constexpr int kLanguageCount = 12;
inline constexpr int kSimplifiedChinese = 9;  // text index

// Setting -> text index; a setting outside 0..11 gives 0.
int TextIndexForLanguage(int language);
// The setting chosen on first start from the system language; anything else (Chinese without a
// script included) gives 0.
int LanguageForSystem(SystemLanguage system);

}  // namespace ll
