/*
 * Start looks up the scene's hub once, and the pointer events then pass it this entry's code or
 * blank its lines; without a hub they do nothing.
 */
#include "game/text/description_on_hover.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {

void DescriptionOnHover::Start() {
    hub_ = SceneRig::Of(GetScene()).hub;
}

void DescriptionOnHover::OnPointerEnter() {
    if (hub_) hub_->UI(TextCode);
}

void DescriptionOnHover::OnPointerExit() {
    if (hub_) hub_->Blank();
}

}  // namespace ll
