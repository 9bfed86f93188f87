#include "game/npc/s1_npc.h"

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

void S1NPC::Start() {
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
}

void S1NPC::ToTarget() {
    _ToTarget = true;
    if (!Agent || !Target) {
        Log::Warning(Obj().Path() + ": no navigation agent or no spot to walk to; he stays where he is");
        return;
    }
    Agent->isStopped = false;
    if (!Agent->SetDestination(Target->Position()))
        Log::Warning(Obj().Path() + ": his spot is off the navigation mesh; he stays where he is");
    SetAction(Anim, kActionWalk);
}

void S1NPC::Update() {
    if (!_ToTarget) return;
    // Without an agent there is no walk: he has arrived where he stands.
    if (Agent && (Agent->PathPending() || !Arrived(Agent->RemainingDistance(), Agent->stoppingDistance))) return;
    if (Agent) Agent->isStopped = true;
    SetAction(Anim, kActionStand);
    if (Target2) {
        // Faces the point about the vertical axis; he does not lean towards it.
        Vec3 to = Target2->Position() - Obj().Position();
        to.y = 0;
        if (glm::dot(to, to) > 1e-8f) Obj().SetRotation(LookRotation(to));
    }
    _ReachTarget = true;
}

void S1NPC::FootSteps() { PlayFootstep(Audio, Zudevede); }

void S1NPC::OnDestroy() { UnhookFootsteps(Anim); }

}  // namespace ll
