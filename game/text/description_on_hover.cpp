#include "game/text/description_on_hover.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {

void DescriptionOnHover::Start() {
    if (Object* o = GetScene().FindWithTag(tags::kSystem)) hub_ = o->Get<Zudevede>();
}

void DescriptionOnHover::OnPointerEnter() {
    if (hub_) hub_->UI(TextCode);
}

void DescriptionOnHover::OnPointerExit() {
    if (hub_) hub_->Blank();
}

}  // namespace ll
