#include "app/benchmark_start.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/ui/ui_group.h"
#include "game/core/tags.h"

namespace ll {

bool BenchmarkStart::TitleHolds(const Scene& scene) {
    // Only a chapter that fades its title over the dark gives the title its own group.
    const Object* title = nullptr;
    for (Object* o : scene.FindAllWithTag(tags::kIntroText))
        if (o->Get<UIGroup>()) title = o;
    const Object* player = scene.FindWithTag(tags::kPlayer);
    const auto* fps = player ? player->Get<FirstPersonController>() : nullptr;
    if (!title || !fps) return false;
    // Still in bed, or up with the title still fading.
    return !fps->playerCanMove || UIGroup::EffectiveAlpha(*title) > 0.01f;
}

bool BenchmarkStart::Counting(const Scene* scene, double realSeconds) {
    if (counting_) return true;
    if (!checkedOnce_) {
        checkedOnce_ = true;
        startedAt_ = realSeconds;
    }
    secondsWaited_ = realSeconds - startedAt_;
    const bool holds = scene && TitleHolds(*scene);
    if (holds && secondsWaited_ < kMaxWaitSeconds) {
        ++framesWaited_;
        return false;
    }
    if (holds) Log::Warning("The chapter title still holds the screen; the benchmark counts from here");
    counting_ = true;
    if (framesWaited_ == 0) return true;
    // The frame that found the scene ready was still drawn under the opening: counting starts with
    // the next.
    ++framesWaited_;
    return false;
}

}  // namespace ll
