#pragma once
// The focus ray: from the camera through the view centre, 2.0 units, default layers. The thing
// hit hears OnMouseOver1() every frame it stays in focus; when the focus moves straight from A to
// B, B's OnMouseOver1() runs before A's OnMouseExit1(); looking at nothing usable clears it.
#include "engine/fps/i_interact.h"
#include "engine/physics/layers.h"

namespace ll {

class Camera;
class Component;
class Object;

class FocusRay {
public:
    static constexpr float kDistance = 2.0f;

    float distance = kDistance;
    LayerMask mask = kDefaultRaycastLayers;

    // One pass; a missing camera counts as looking at nothing.
    void Cast(const Camera* camera);
    void Clear();  // exit the current focus (scene end, controller off)

    iInteract* Current() const { return cur_; }
    Component* CurrentComponent() const { return curComponent_; }

    // The first component of the object that is usable (destroyed ones do not count).
    static iInteract* FindOn(const Object& o, Component** asComponent = nullptr);

private:
    iInteract* cur_ = nullptr;
    Component* curComponent_ = nullptr;
};

}  // namespace ll
