/*
 * Shows an object together with a hub video effect for a short time, once.
 */
#include "game/interaction/menu_jump.h"

#include "engine/core/object.h"
#include "game/core/zudevede.h"
#include "game/interaction/world_sound.h"

namespace ll {

void MenuJump::Start() {
    if (!Zudevede) Zudevede = FindHub(Obj());
}

void MenuJump::Chained() {
    if (Activated) return;
    StartRoutine(_Chained());
}

Routine MenuJump::_Chained() {
    // Set before the wait, so a second call during the 3 s is ignored too.
    Activated = true;
    if (Chain) Chain->SetActive(true);
    if (Zudevede) Zudevede->VideoEffect(5);
    co_await WaitReal(3);
    if (Chain) Chain->SetActive(false);
    if (Zudevede) Zudevede->VideoEffect(0);
}

}  // namespace ll
