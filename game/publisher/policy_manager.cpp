#include "game/publisher/policy_manager.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/publisher/adss.h"

namespace ll {

void PolicyManager::setPolicy(const std::string& value) {
    if (value == "-1") Hide();  // any other answer leaves the entry as it is
}

void PolicyManager::Asked() {
    if (FirstEnable) return;
    FirstEnable = true;
    if (auto* button = Obj().Get<Button>()) button->onClick.AddListener([] { ADSS::Ins().ShowAD("Policy"); });
}

}  // namespace ll
