/*
 * Sends her to her spot at scene start and checks the agent each frame; on arrival ReachTarget
 * opens her dialogue and clears _ToTarget, which ends the checking.
 */
#include "game/npc/s2_npc.h"

#include "engine/nav/nav_agent.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/walk_parts.h"

namespace ll {

void _S2NPC::Start() {
    FindParts();
    ToTarget();
}

void _S2NPC::ToTarget() {
    _ToTarget = true;
    _ReachTarget = false;
    // Nowhere to walk to: she is where she stays, and talkable there.
    if (!WalkToTarget()) ReachTarget();
}

void _S2NPC::Update() {
    // While the path is pending, the remaining distance cannot yet show an arrival.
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

}  // namespace ll
