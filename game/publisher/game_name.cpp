/*
 * Finds its label on its own object unless one was assigned, then shows the host's text unchanged
 * or hides.
 */
#include "game/publisher/game_name.h"

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace ll {

void GameName::Awake() {
    if (!EmailNum) EmailNum = Obj().Get<Text>();
}

void GameName::setEmail(const std::string& value) {
    if (value == "-1") {
        Hide();
        return;
    }
    if (EmailNum) EmailNum->text = value;
}

}  // namespace ll
