#include "game/interaction/is_visible.h"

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
    if (Object* cam = GetScene().FindWithTag("MainCamera")) Cam = cam->Get<Camera>();
    if (!Cam) Log::Warning(Obj().Path() + ": no camera tagged \"MainCamera\"; never visible");
    if (Object* system = GetScene().FindWithTag("System"))
        if (Zudevede* hub = system->Get<Zudevede>()) OcclusionLayer = hub->OcclusionLayer;
}

void IsVisible::Update() { _IsVisible = Probe(); }

bool IsVisible::Probe() const {
    if (!CurrentRender || !CurrentRender->Enabled() || !Cam || !Cam->IsActiveAndEnabled()) return false;
    const Vec3 target = Obj().Position();
    const Vec3 view = Cam->WorldToViewportPoint(target);
    if (view.z <= 0 || view.x < 0 || view.x > 1 || view.y < 0 || view.y > 1) return false;
    const Vec3 from = Cam->Obj().Position();
    const Vec3 toTarget = target - from;
    const float distance = glm::length(toTarget);
    if (distance < 1e-5f) return true;
    RaycastHit hit;
    if (!Physics::Raycast(Ray{from, toTarget / distance}, distance, OcclusionLayer, hit)) return true;
    // The object's own collider is met on the way to its centre; it does not hide the object.
    return hit.object && (hit.object == &Obj() || hit.object->IsChildOf(Obj()));
}

}  // namespace ll
