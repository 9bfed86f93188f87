#include "game/chapters/little_footsteps.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/core/zudevede.h"
#include "game/interaction/world_sound.h"

namespace ll {

void LittleFootsteps::Start() {
    Zudevede = FindHub(Obj());
    audioSource = OwnOrEmitterSource(Obj(), Zudevede);
}

void LittleFootsteps::FootSteps() {
    if (!audioSource || !Zudevede) return;
    if (ClipRef clip = PickClip(Zudevede->FootSFX1)) audioSource->PlayOneShot(clip);
}

}  // namespace ll
