/*
 * Keeps a per-frame answer to whether the main camera sees this object. Start fetches the
 * renderer, camera and occlusion mask, and Update stores what Probe returns; Probe changes nothing
 * itself, so it can be called at other times too.
 */
#include "game/interaction/is_visible.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/interaction/line_of_sight.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/zudevede.h"

namespace ll {

void IsVisible::Start() {
    CurrentRender = Obj().Get<MeshRenderer>();
    const SceneRig& rig = SceneRig::Of(GetScene());
    Cam = rig.camera;
    if (!Cam) Log::Warning(Obj().Path() + ": no camera tagged \"MainCamera\"; never visible");
    if (rig.hub) OcclusionLayer = rig.hub->OcclusionLayer;
}

void IsVisible::Update() { _IsVisible = Probe(); }

bool IsVisible::Probe() const {
    // The cheap tests come first and spare the ray in SeenFrom.
    if (!CurrentRender || !CurrentRender->Enabled() || !Cam || !Cam->IsActiveAndEnabled()) return false;
    return SeenFrom(*Cam, Obj(), OcclusionLayer);
}

}  // namespace ll
