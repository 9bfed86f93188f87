#include "game/npc/s2_npc.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/camera.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/world_sound.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/walk_parts.h"

namespace ll {

void _S2NPC::Start() {
    Scene& scene = GetScene();
    Zudevede = FindHub(Obj());
    if (Object* p = scene.FindWithTag("Pause")) Pause = p->Get<ll::Pause>();
    if (Object* p = scene.FindWithTag("Player")) Player = p->Get<FirstPersonController>();
    if (Object* c = scene.FindWithTag("MainCamera")) _Camera = c->Get<Camera>();
    if (Object* c = scene.FindWithTag("Crosshair")) Crosshair = c->Get<Animator>();
    if (!NPCDialogue) NPCDialogue = Obj().Get<ll::NPCDialogue>();
    Agent = Obj().Get<NavAgent>();
    Anim = Obj().GetInChildren<Animator>();
    Audio = OwnOrEmitterSource(Obj(), Zudevede);
    HookFootsteps(Anim, [this] { FootSteps(); });

    if (Agent) Agent->isStopped = true;
    SetAction(Anim, kActionStand);
    ToTarget();
}

void _S2NPC::ToTarget() {
    _ToTarget = true;
    _ReachTarget = false;
    if (!Agent || !Target) {
        // Nowhere to walk to: she is where she stays, and talkable there.
        Log::Warning(Obj().Path() + ": no navigation agent or no spot to walk to; she stays where she is");
        ReachTarget();
        return;
    }
    Agent->isStopped = false;
    if (!Agent->SetDestination(Target->Position()))
        Log::Warning(Obj().Path() + ": her spot is off the navigation mesh; she stays where she is");
    SetAction(Anim, kActionWalk);
}

void _S2NPC::Update() {
    if (!_ToTarget || !Agent || Agent->PathPending()) return;
    if (Arrived(Agent->RemainingDistance(), Agent->stoppingDistance)) ReachTarget();
}

void _S2NPC::ReachTarget() {
    _ToTarget = false;
    _ReachTarget = true;
    if (Agent) Agent->isStopped = true;
    SetAction(Anim, kActionStand);
    if (NPCDialogue) NPCDialogue->Interactable = true;
}

void _S2NPC::FootSteps() { PlayFootstep(Audio, Zudevede); }

void _S2NPC::OnDestroy() { UnhookFootsteps(Anim); }

}  // namespace ll
