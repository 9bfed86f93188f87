#include "game/chapters/doll_rotate.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/chapters/turn_towards.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/interaction/is_visible.h"

namespace ll {

void DollRotate::Start() {
    IsVisible = Obj().Get<ll::IsVisible>();
    cameraObject = SceneRig::Of(GetScene()).mainCamera;
    if (!IsVisible) Log::Warning(Obj().Path() + ": DollRotate without IsVisible stays still");
    if (!cameraObject) Log::Warning(Obj().Path() + ": DollRotate finds no camera tagged \"MainCamera\"");
}

void DollRotate::LateUpdate() {
    // Without a probe it cannot know it is unseen, so it keeps still.
    if (!IsVisible || !cameraObject) return;
    // Seen at the probe's update: stay. Unseen then: ask again, the camera may have turned since.
    if (IsVisible->_IsVisible || IsVisible->Probe()) return;
    TurnTowardsFlat(Obj(), cameraObject->Position(), 10 * Time().DeltaTime());
}

}  // namespace ll
