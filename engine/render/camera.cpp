#include "engine/render/camera.h"
#include "engine/render/pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace ll {

ScreenState& Screen() {
    static ScreenState screen;
    return screen;
}

Pictures& Pictures::Get() {
    static Pictures pictures;
    return pictures;
}

void Pictures::Request(PictureRequest request) {
    for (PictureRequest& r : pending_)
        if (r.name == request.name) {
            r = std::move(request);
            return;
        }
    pending_.push_back(std::move(request));
}

std::vector<PictureRequest> Pictures::TakePending() {
    std::vector<PictureRequest> out;
    out.swap(pending_);
    return out;
}

int ShadowMapTexels(ShadowQuality quality, int frameHeight) {
    if (quality == ShadowQuality::Off) return 0;
    const int at1080 = quality == ShadowQuality::Low      ? 512
                       : quality == ShadowQuality::Medium ? 768
                       : quality == ShadowQuality::High   ? 1024
                                                          : 1536;
    const double texels = at1080 * std::max(frameHeight, 1) / 1080.0;
    return std::clamp(static_cast<int>(std::lround(texels / 64.0)) * 64, 256, 2048);
}

// Objects look along +Z with +X to their right and +Y up (a left-handed frame); GL looks down -Z,
// so the view flips z, which also flips triangle winding: front faces are clockwise in GL terms.
Mat4 Camera::ViewMatrix() const {
    const Object& o = Obj();
    Mat4 world = glm::translate(Mat4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation());
    Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    return flip * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(fieldOfView * kDeg2Rad, aspect, nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Object& o = Obj();
    const Vec3 local = glm::inverse(o.Rotation()) * (world - o.Position());  // camera space, +z ahead
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    const float aspect = Screen().Aspect();
    if (std::abs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
    // Divide by |z| so points behind the camera do not mirror into view; z keeps the sign.
    const float x = local.x / (std::abs(local.z) * tanHalf * aspect);
    const float y = local.y / (std::abs(local.z) * tanHalf);
    return {0.5f + x * 0.5f, 0.5f + y * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * Screen().width, v.y * Screen().height, v.z};
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Object& o = Obj();
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    const Vec3 local((viewport.x * 2 - 1) * tanHalf * Screen().Aspect(), (viewport.y * 2 - 1) * tanHalf, 1.0f);
    Ray r;
    r.direction = glm::normalize(o.Rotation() * local);
    r.origin = o.Position() + r.direction * nearClip;
    return r;
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay({screen.x / Screen().width, screen.y / Screen().height, screen.z});
}

}  // namespace ll
