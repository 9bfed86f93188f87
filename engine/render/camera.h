#pragma once
// A perspective camera. Viewport points run 0..1 from the bottom left with z the distance in
// front of the camera (negative behind it); screen points are pixels from the bottom left.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/screen.h"

#include <string>

#include "engine/physics/layers.h"

namespace ll {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 100.0f;
    Color clearColor{0, 0, 0, 1};
    int depth = 0;  // the highest-depth enabled camera draws last (on top)
    // What the camera draws: objects on these layers only.
    LayerMask cullingMask = kAllLayers;
    // A camera with a target picture draws into that picture instead of the window: a UI image whose
    // sprite is this name shows it (transparent where nothing was drawn). It is drawn while some
    // image shows it, once unless drawnEveryFrame. Such a camera is never the main camera.
    std::string targetPicture;
    int targetWidth = 256;
    int targetHeight = 256;
    bool drawnEveryFrame = false;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(Screen().Aspect()); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const;
};

}  // namespace ll
