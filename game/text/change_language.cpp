// The language option: the setting is cycled, stored and the menu refreshed. The texts stay in
// Simplified Chinese in this build; the stored choice is kept for the day they do not.
#include "engine/core/engine.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/publisher/adss.h"
#include "game/text/languages.h"

namespace ll {

void Pause::LanguageUp() {
    Language = Language >= kLanguageCount - 1 || Language < 0 ? 0 : Language + 1;
    StartRoutine(ChangeLanguage());
}

void Pause::LanguageDown() {
    Language = Language <= 0 || Language >= kLanguageCount ? kLanguageCount - 1 : Language - 1;
    StartRoutine(ChangeLanguage());
}

Routine Pause::ChangeLanguage() {
    Prefs().SetInt("Language", Language);
    if (Zudevede) Zudevede->Blank();
    co_await WaitReal(0.1);  // real time: the settings page runs with the game stopped
    if (Zudevede) Zudevede->StartTranslateMenu();
}

void Zudevede::_TranslateMenu() {
    ADSS::Ins().ShowCustomAd();
    StartTranslateMenu();
}

}  // namespace ll
