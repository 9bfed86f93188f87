/*
 * Deactivates its own object on Start when the scene's build index is 0.
 */
#include "scenes/prefabs/gameplay_only.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace ll {

void GameplayOnly::Start() {
    if (GetScene().BuildIndex() == 0) Obj().SetActive(false);
}

}  // namespace ll
