#include "game/interaction/world_label.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/interaction/line_of_sight.h"

namespace ll {

void WorldLabel::Start() {
    camera_ = SceneRig::Of(GetScene()).camera;
    if (label) {
        canvas_ = FindCanvas(label->Obj());
        rect_ = label->Obj().Get<RectTransform>();
    }
}

void WorldLabel::LateUpdate() {
    if (!label) return;
    readable_ = false;
    if (camera_ && canvas_ && rect_) {
        const float distance = glm::length(Obj().Position() - camera_->Obj().Position());
        if (distance < range && SeenFrom(*camera_, Obj(), occlusionMask)) {
            // Screen points are pixels from the bottom left; the canvas helpers count from the top.
            const Vec3 screen = camera_->WorldToScreenPoint(Obj().Position());
            const Vec2 topDown{screen.x, static_cast<float>(Screen().height) - screen.y};
            rect_->anchoredPosition = ScreenToCanvas(*canvas_, topDown);
            // A few steps of size only: every size is its own set of glyphs.
            const float scale = std::clamp(2.0f / std::max(distance, 0.1f), 0.5f, 1.5f);
            label->fontSize = fontSize * (scale > 1.2f ? 1.5f : scale > 0.85f ? 1.0f : scale > 0.6f ? 0.7f : 0.5f);
            // Full strength within two thirds of the range, gone at its end.
            label->color.a = std::clamp(3.0f * (1.0f - distance / range), 0.0f, 1.0f);
            readable_ = true;
        }
    }
    label->Obj().SetActive(readable_);
}

}  // namespace ll
