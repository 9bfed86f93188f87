/*
 * Switches the light on its own object by where the camera is, testing height first and distance
 * second. Update does nothing until Start has found both a light and a camera.
 */
#include "game/chapters/light_optimize.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"

namespace ll {

void LightOptimize::Start() {
    light = Obj().Get<Light>();
    if (!light) Log::Warning(Obj().Path() + ": LightOptimize has no light to switch");
    if (!DistanceFromObject) DistanceFromObject = &Obj();
    cameraObject = SceneRig::Of(GetScene()).mainCamera;
    if (!cameraObject) GetScene().Destroy(*this);  // nothing to measure from in this scene
}

void LightOptimize::Update() {
    if (!light || !cameraObject || !DistanceFromObject) return;
    const Vec3 cam = cameraObject->Position();
    if (UseFloorHeight) {
        PlayerFloor = cam.y;
        // With the camera at y 5, a FloorHeight of 3 or 7 already puts the light out, while 3.1 to
        // 6.9 goes on to the distance test.
        if (FloorHeight <= PlayerFloor - 2 || FloorHeight >= PlayerFloor + 2) {
            light->SetEnabled(false);
            return;
        }
    }
    Distance = glm::distance(cam, DistanceFromObject->Position());
    // At exactly VisibilityDistance neither branch runs and the light keeps its last state.
    if (VisibilityDistance > Distance) light->SetEnabled(true);
    else if (VisibilityDistance < Distance) light->SetEnabled(false);
}

}  // namespace ll
