/*
 * Turns animation events into one-shot footstep sounds, with a clip picked from the hub at each
 * step. Start finds the hub and the source and fills event handlers that are still free; OnDestroy
 * empties the ones it filled.
 */
#include "game/chapters/little_footsteps.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/core/zudevede.h"
#include "game/interaction/world_sound.h"

namespace ll {

void LittleFootsteps::Start() {
    Zudevede = FindHub(Obj());
    audioSource = OwnOrEmitterSource(Obj(), Zudevede);
    auto step = [this](const std::string& name) {
        // The handler lives on the animator, so it has to check for itself that this component is
        // active and enabled.
        if (name == "FootSteps" && IsActiveAndEnabled()) FootSteps();
    };
    if (Animator* a = Obj().Get<Animator>(); a && !a->onEvent) {
        a->onEvent = step;
        hookedAnimator_ = a;
    }
    if (Animation* a = Obj().Get<Animation>(); a && !a->onEvent) {
        a->onEvent = step;
        hookedAnimation_ = a;
    }
}

void LittleFootsteps::OnDestroy() {
    // The handler holds a pointer to this component and must not outlive it. A handler that was
    // there before was never recorded, so it stays.
    if (hookedAnimator_ && !hookedAnimator_->IsDestroyed()) hookedAnimator_->onEvent = nullptr;
    if (hookedAnimation_ && !hookedAnimation_->IsDestroyed()) hookedAnimation_->onEvent = nullptr;
    hookedAnimator_ = nullptr;
    hookedAnimation_ = nullptr;
}

void LittleFootsteps::FootSteps() {
    if (!audioSource || !Zudevede) return;
    if (ClipRef clip = PickClip(Zudevede->FootSFX1)) audioSource->PlayOneShot(clip);
}

}  // namespace ll
