/*
 * Fills a key button from its KeyCode and passes presses and pointer events on to the hub with
 * that code. KeyCode has to be set before Start, which picks the picture just once.
 */
#include "game/interaction/key.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {

void Key::Start() {
    Zudevede = SceneRig::Of(GetScene()).hub;
    if (Object* picture = Obj().Find("Item Image")) Img = picture->Get<Image>();
    if (Object* name = Obj().Find("Text")) Label = name->Get<Text>();
    if (Img && Zudevede && !Zudevede->ItemPictures.empty()) {
        const auto& pictures = Zudevede->ItemPictures;
        // A negative or too large code falls back to the first picture: with 5 pictures, code 7
        // shows picture 0.
        const size_t index = KeyCode >= 0 && static_cast<size_t>(KeyCode) < pictures.size() ? KeyCode : 0;
        Img->sprite = pictures[index];
    }
    Re();
}

// Renames the object as well as the label; it leaves the picture alone.
void Key::Re() {
    const std::string name = Zudevede::ReName(KeyCode);
    Obj().SetName(name);
    if (Label) Label->text = name;  // the player picks a key by what it says
}

void Key::UseKey() {
    if (Zudevede) Zudevede->UseKey(KeyCode);
}

void Key::OnPointerEnter() {
    if (Zudevede) Zudevede->OnPointerEnter(KeyCode);
}

void Key::OnPointerExit() {
    if (Zudevede) Zudevede->OnPointerExit(KeyCode);
}

}  // namespace ll
