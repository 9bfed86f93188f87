/*
 * Sets the menu music and fires the camera's animation once at the chapter's start; without the
 * hub it does neither.
 */
#include "game/chapters/s0.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "game/core/zudevede.h"

namespace ll {

void _S0::ChapterStart() {
    if (!Zudevede) return;
    Zudevede->ChangeBGM(Bgm::Menu, 0.1f);
    if (Cam)
        if (auto* anim = Cam->Get<Animator>()) anim->SetTrigger("Menu");
}

}  // namespace ll
