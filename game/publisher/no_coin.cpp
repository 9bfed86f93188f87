/*
 * Each enable starts a coroutine that waits in real time and then deactivates its own object.
 */
#include "game/publisher/no_coin.h"

#include "engine/core/object.h"

namespace ll {

void NoCoin::OnEnable() { StartRoutine(HideLater()); }

Routine NoCoin::HideLater() {
    co_await WaitReal(kShownSeconds);
    Obj().SetActive(false);
}

}  // namespace ll
