/*
 * Writes the host's account and the stored mail domain into the label, if there is one, or hides
 * the line.
 */
#include "game/publisher/email_manager.h"

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace ll {

void EmailManager::setEmail(const std::string& value) {
    if (value == "-1") {
        Hide();
        return;
    }
    if (EmailNum) EmailNum->text = "客服邮箱：" + value + Prefs().GetString(kMailDomainSetting, "");
}

}  // namespace ll
