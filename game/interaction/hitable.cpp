/*
 * Turns physics contacts into sound. Start finds the hub, the audio source and the rigid body and
 * hooks the body's contact callback; OnCollisionEnter filters each report and plays a clip.
 */
#include "game/interaction/hitable.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "game/core/zudevede.h"
#include "game/interaction/world_sound.h"

namespace ll {

namespace {
constexpr float kSoundingSpeed = 0.1f;
}

void Hitable::Start() {
    Zudevede = FindHub(Obj());
    Obj().SetLayer(kHitableLayer);
    Source = OwnOrEmitterSource(Obj(), Zudevede);
    body_ = Obj().Get<Rigidbody>();
    if (!body_) {
        // Nothing moves it, so nothing can knock it; it stays quiet.
        if (!Static) Log::Warning(Obj().Path() + ": Hitable without a rigid body never hears a contact");
        return;
    }
    if (body_->onCollisionEnter) Log::Warning(Obj().Path() + ": Hitable replaces an earlier contact handler");
    body_->onCollisionEnter = [this](Collider& other, float speed) { OnCollisionEnter(other, speed); };
}

void Hitable::OnDestroy() {
    // The callback captures this, so it must not outlive the component; the body may already be
    // destroyed.
    if (body_ && !body_->IsDestroyed()) body_->onCollisionEnter = nullptr;
    body_ = nullptr;
}

void Hitable::OnCollisionEnter(Collider&, float relativeSpeed) {
    // Strictly faster than the limit: a contact at exactly 0.1 stays silent.
    if (Static || !(relativeSpeed > kSoundingSpeed) || !IsActiveAndEnabled()) return;
    if (!Source || !Zudevede) return;
    if (ClipRef clip = PickClip(Zudevede->FootSFX1)) Source->PlayOneShot(clip);
}

}  // namespace ll
