/*
 * Drives one pursuer frame by frame: chase, test the distance, catch. The chapter's IsDead flag is
 * the state the men share; once it is set, Update only keeps the man standing and, for the one who
 * made the catch, the camera turned. The catch is a routine that sets the flag before its first
 * wait, so the death sequence runs once.
 */
#include "game/npc/thugs.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/chapters/s11.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/npc/walk_parts.h"

namespace ll {

void Thugs::Start() {
    FindParts();
    if (Object* system = SceneRig::Of(GetScene()).system) S11 = system->Get<_S11>();
    if (!S11) Log::Error(Obj().Path() + ": no chapter flag to share; this man never catches anyone");
    if (!ToLookAt) ToLookAt = Obj().Find("Body/Head/Cam Target");
}

// Without the chapter's flag there is no chase to run.
bool Thugs::ChaseOver() const { return !S11 || S11->IsDead; }

void Thugs::Update() {
    // Must come before the ChaseOver test: the catch itself ends the chase, and the early return
    // below would otherwise leave the camera unheld from the next frame on.
    if (LookCam) LookCameraAt(ToLookAt);
    if (ChaseOver()) {
        Stand();
        SetAnimAction(kActionStand);
        return;
    }
    if (!player) return;
    if (DistanceToPlayer() <= kCatchDistance) {
        Stand();
        StartRoutine(TriggerPlayerCaught());
        return;
    }
    SetAnimAction(Chase() ? kActionWalk : kActionStand);
}

Routine Thugs::TriggerPlayerCaught() {
    // Tested again although Update has just done so, because another man's catch may have set the
    // flag before this body starts; the second routine then ends without effect.
    if (ChaseOver()) co_return;
    S11->IsDead = true;
    if (Anim) Anim->SetTrigger("Attack");
    if (Pause) {
        Pause->Pauseable = false;
        Pause->Movement(false);
    }
    if (Crosshair) Crosshair->SetTrigger("CrossOff");
    LookCam = true;
    // Turns the camera in the moment of the catch; Update repeats it on later frames through
    // LookCam.
    LookCameraAt(ToLookAt);
    if (Black)
        if (auto* s = Black->Get<AudioSource>()) s->Play();
    co_await WaitReal(0.4);
    if (Blood) Blood->SetActive(true);
    co_await WaitReal(0.8);
    if (Pause) Pause->YouDead();
}

}  // namespace ll
