/*
 * At start, fills the object's own label with the hub's laptop text 21; without a label it warns,
 * and without a hub the label keeps its text.
 */
#include "game/chapters/end_translate.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/core/zudevede.h"
#include "game/interaction/world_sound.h"

namespace ll {

void EndTranslate::Start() {
    Zudevede = FindHub(Obj());
    text = Obj().Get<Text>();
    if (!text) {
        Log::Warning(Obj().Path() + ": EndTranslate has no text label");
        return;
    }
    if (Zudevede) text->text = Zudevede->LaptopText(21);
}

}  // namespace ll
