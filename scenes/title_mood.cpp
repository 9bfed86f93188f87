/*
 * Asks the object tagged System for track 0 once, at start; without that object or its hub nothing
 * happens.
 */
#include "scenes/title_mood.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/zudevede.h"

namespace ll {

void TitleMood::Start() {
    if (Object* s = GetScene().FindWithTag("System"))
        if (auto* hub = s->Get<Zudevede>()) hub->ChangeBGM(0, 0.1f);
}

}  // namespace ll
