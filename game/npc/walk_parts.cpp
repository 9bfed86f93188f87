/*
 * Small helpers for people who walk: the arrival test, the animator's action parameter and the
 * route from an animation event to a footstep sound. They keep no state of their own; the hook
 * lives in the animator's onEvent.
 */
#include "game/npc/walk_parts.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "game/core/zudevede.h"
#include "game/interaction/world_sound.h"

namespace ll {

// With a stopping distance of 0, 0.015 left counts as arrived and 0.03 does not; with 0.5,
// anything up to 0.5 does.
bool Arrived(float remaining, float stoppingDistance) {
    return remaining <= std::max(stoppingDistance, 0.02f);
}

void SetAction(Animator* anim, int value) {
    if (anim && anim->GetInteger(kActionParam) != value) anim->SetInteger(kActionParam, value);
}

bool HookFootsteps(Animator* anim, std::function<void()> step) {
    if (!anim || anim->onEvent) return false;
    anim->onEvent = [step = std::move(step)](const std::string& name) {
        if (name == "FootSteps") step();
    };
    return true;
}

void UnhookFootsteps(Animator* anim) {
    // At teardown the animator may already have been destroyed, in which case its handler is left
    // alone.
    if (anim && !anim->IsDestroyed()) anim->onEvent = nullptr;
}

void PlayFootstep(AudioSource* source, const Zudevede* hub) {
    if (!source || !hub) return;
    if (ClipRef clip = PickClip(hub->FootSFX1)) source->PlayOneShot(clip);
}

}  // namespace ll
