/*
 * Switches its own object off as soon as Start runs.
 */
#include "game/interaction/disable_at_start.h"

#include "engine/core/object.h"

namespace ll {

void DisableAtStart::Start() { Obj().SetActive(false); }

}  // namespace ll
