#pragma once
// A visibility probe: whether the main camera sees the object right now (on screen, in front of
// the camera, its renderer on and nothing of the occlusion layers between). Others read
// _IsVisible every frame (the doll that turns only while unseen).
#include <cstdint>

#include "engine/core/component.h"

namespace ll {

class Camera;
class MeshRenderer;

class IsVisible : public Component {
public:
    bool _IsVisible = false;
    MeshRenderer* CurrentRender = nullptr;
    Camera* Cam = nullptr;
    uint32_t OcclusionLayer = ~0u;

    void Start() override;
    void Update() override;
    // Runs before the components that read the result in the same frame.
    int Order() const override { return -10; }

    // The probe itself, for callers that need it outside the frame order.
    bool Probe() const;
};

}  // namespace ll
