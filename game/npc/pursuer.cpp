#include "game/npc/pursuer.h"

#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_system.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/interaction/world_sound.h"
#include "game/npc/walk_parts.h"

namespace ll {

namespace {
// The player is asked for again once they have moved this far from the last destination: a fresh
// path every frame would cost a search per pursuer per frame for no visible gain.
constexpr float kRepathDistance = 0.25f;
}  // namespace

void Pursuer::FindParts() {
    Scene& scene = GetScene();
    Zudevede = FindHub(Obj());
    const SceneRig& rig = SceneRig::Of(scene);
    Pause = rig.pause;
    player = rig.player;
    Cam = rig.mainCamera;
    Crosshair = rig.crosshair;
    Agent = Obj().Get<NavAgent>();
    Anim = Obj().GetInChildren<Animator>();
    Audio = OwnOrEmitterSource(Obj(), Zudevede);
    HookFootsteps(Anim, [this] { FootSteps(); });
    doors_.Find(scene);
}

// Measured over the floor: the player's feet and a man's stand at slightly different heights, and a
// man on the stairs above or below is no nearer for it. Someone on another floor is out of reach.
float Pursuer::DistanceToPlayer() const {
    if (!player) return std::numeric_limits<float>::infinity();
    const Vec3 d = player->Position() - Obj().Position();
    if (std::abs(d.y) > kSameFloor) return std::numeric_limits<float>::infinity();
    return std::hypot(d.x, d.z);
}

bool Pursuer::Chase() {
    if (!Agent || !player) return false;
    const Vec3 target = player->Position();
    const Vec3 v = Agent->Velocity();
    if (heldAtDoor_)
        heading_ = WayToward(target);  // standing, his walk says nothing of where he would go now
    else if (v.x * v.x + v.z * v.z > 0.01f)
        heading_ = v;
    else if (!hasAsked_)
        heading_ = target - Obj().Position();
    heldAtDoor_ = doors_.Blocked(Obj().Position(), heading_);
    if (heldAtDoor_) {
        Stand();
        return false;
    }
    Agent->isStopped = false;
    // A fresh path when the player has moved on, or when the agent lost its own (it was warped).
    if (!hasAsked_ || !Agent->HasPath() || glm::length(target - asked_) > kRepathDistance) {
        hasAsked_ = Agent->SetDestination(target);
        asked_ = target;
    }
    return true;
}

// The first step of the way to the target over the navigation mesh; straight at it without one.
Vec3 Pursuer::WayToward(Vec3 target) const {
    const Vec3 from = Obj().Position();
    const NavSystem* nav = NavSystem::Current();
    if (nav && nav->Mesh().Valid() && nav->Mesh().FindPath(from, target, corners_))
        for (const Vec3& c : corners_)
            if (std::hypot(c.x - from.x, c.z - from.z) > 0.05f) return c - from;
    return target - from;
}

void Pursuer::Stand() {
    if (Agent) Agent->isStopped = true;
}

void Pursuer::SetAnimAction(int value) { SetAction(Anim, value); }

void Pursuer::LookCameraAt(const Object* target) const {
    if (!Cam || !target) return;
    const Vec3 to = target->Position() - Cam->Position();
    if (glm::length(to) < 1e-4f) return;
    Cam->SetRotation(LookRotation(glm::normalize(to)));
}

void Pursuer::FootSteps() { PlayFootstep(Audio, Zudevede); }

// A pursuer switched off mid-chase stands where it is; enabled again, it asks for a fresh path.
void Pursuer::OnDisable() {
    Stand();
    hasAsked_ = false;
    heldAtDoor_ = false;
}

void Pursuer::OnDestroy() { UnhookFootsteps(Anim); }

}  // namespace ll
