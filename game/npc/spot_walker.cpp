/*
 * Sets a walking person up and sends them to Target. FindParts runs first: it fills the Agent and
 * Anim that WalkToTarget needs and leaves the agent stopped in the standing pose. During the walk
 * the animator's footstep events come back through the hook to FootSteps, until OnDestroy takes
 * the hook off.
 */
#include "game/npc/spot_walker.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/camera.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/interaction/world_sound.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/walk_parts.h"

namespace ll {

void SpotWalker::FindParts() {
    Scene& scene = GetScene();
    Zudevede = FindHub(Obj());
    const SceneRig& rig = SceneRig::Of(scene);
    Pause = rig.pause;
    Player = rig.controller;
    _Camera = rig.camera;
    Crosshair = rig.crosshair;
    // A dialogue assigned beforehand is kept, whereas Agent, Anim and Audio are looked up afresh
    // on each call.
    if (!NPCDialogue) NPCDialogue = Obj().Get<ll::NPCDialogue>();
    Agent = Obj().Get<NavAgent>();
    Anim = Obj().GetInChildren<Animator>();
    Audio = OwnOrEmitterSource(Obj(), Zudevede);
    HookFootsteps(Anim, [this] { FootSteps(); });

    if (Agent) Agent->isStopped = true;
    SetAction(Anim, kActionStand);
}

bool SpotWalker::WalkToTarget() {
    if (!Agent || !Target) {
        Log::Warning(Obj().Path() + ": no navigation agent or no spot to walk to; the person stays put");
        return false;
    }
    // FindParts left the agent stopped, so it has to be released or the new destination would not
    // move it.
    Agent->isStopped = false;
    if (!Agent->SetDestination(Target->Position()))
        Log::Warning(Obj().Path() + ": the spot is off the navigation mesh; the person stays put");
    SetAction(Anim, kActionWalk);
    return true;
}

void SpotWalker::FootSteps() { PlayFootstep(Audio, Zudevede); }

// The handler captures this walker, so it must be cleared before an animator that lives longer can
// call into a destroyed object.
void SpotWalker::OnDestroy() { UnhookFootsteps(Anim); }

}  // namespace ll
