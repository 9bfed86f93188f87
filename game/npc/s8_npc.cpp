#include "game/npc/s8_npc.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/nav/nav_agent.h"
#include "game/core/zudevede.h"
#include "game/interaction/world_sound.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/walk_parts.h"

namespace ll {
namespace {
// Metres of path left that count as there; an agent told to stop further out counts as there
// where it stops, or it would walk on the spot for ever.
constexpr float kArrived = 0.2f;
}

void _S8NPC::Start() {
    Zudevede = FindHub(Obj());
    if (!Dial) Dial = Obj().Get<NPCDialogue>();
    Agent = Obj().Get<NavAgent>();
    Anim = Obj().GetInChildren<Animator>();
    Audio = OwnOrEmitterSource(Obj(), Zudevede);
    HookFootsteps(Anim, [this] { FootSteps(); });
    if (!Agent) Log::Warning(Obj().Path() + ": no navigation agent; she stands where she is");
    StartRoutine(Starting());
}

Routine _S8NPC::Starting() {
    co_await WaitGame(2.5);
    Target = Targets[0];
    co_await WaitGame(4);
    if (Dial) Dial->Interactable = true;
}

Routine _S8NPC::NextTarget() {
    co_await WaitGame(0.6);
    Target = Targets[1];
    co_await WaitGame(6);
    if (Dial) Dial->Interactable = true;
}

void _S8NPC::Update() {
    if (!Target) return;
    if (!Agent) {
        Target = nullptr;
        return;
    }
    // Sent again only when the spot has moved: a new request starts the path anew and leaves it
    // pending for the frame.
    const Vec3 spot = Target->Position();
    if (!hasAsked_ || glm::length(asked_ - spot) > 0.05f) {
        asked_ = spot;
        hasAsked_ = true;
        if (!Agent->SetDestination(spot)) {
            Log::Warning(Obj().Path() + ": her spot is off the navigation mesh; she stays where she is");
            SetAction(Anim, kActionStand);
            Target = nullptr;
            hasAsked_ = false;
            return;
        }
    }
    if (Agent->PathPending()) return;
    if (!Arrived(Agent->RemainingDistance(), std::max(kArrived, Agent->stoppingDistance))) {
        SetAction(Anim, kActionWalk);
    } else {
        SetAction(Anim, kActionStand);
        Agent->ResetPath();
        Target = nullptr;
        hasAsked_ = false;
    }
}

void _S8NPC::FootSteps() { PlayFootstep(Audio, Zudevede); }

void _S8NPC::OnDestroy() { UnhookFootsteps(Anim); }

}  // namespace ll
