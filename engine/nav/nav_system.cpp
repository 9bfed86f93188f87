/*
 * Runs a Detour crowd over a mesh built from the scene and copies the outcome onto the agents'
 * objects. Build makes the mesh, then the crowd on it, then re-adds the agents; after that
 * Request, Stop and Warp change what an agent wants and Tick carries it out. crowdIndex_ alone
 * ties an agent to the crowd: -1 means it holds no slot, and the code then skips the crowd for it.
 * The agent pointers are borrowed, so an agent has to be off the list before it is destroyed.
 */
#include "engine/nav/nav_system.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"

namespace ll {

namespace {
NavSystem* gCurrent = nullptr;
// Half extents of the search box: 1 sideways, 2 up and down. They equal ClosestPoint's default, so
// Request and Warp agree on what is near enough to the mesh.
constexpr float kSnapExtents[3] = {1.0f, 2.0f, 1.0f};

// Standing still means now, not after braking: a stopped pursuer must not slide on.
void Halt(dtCrowd* crowd, int index) {
    // Puts the target state back to NONE, which Tick reads as not moving.
    crowd->resetMoveTarget(index);
    dtCrowdAgent* ag = crowd->getEditableAgent(index);
    // The crowd eases vel towards the wanted velocity within the acceleration limit, so a leftover
    // in any of the three would carry the agent on.
    for (int k = 0; k < 3; ++k) ag->vel[k] = ag->nvel[k] = ag->dvel[k] = 0;
}

bool Pending(const dtCrowdAgent* ag) {
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Walks the corners the crowd has looked up so far. These may stop short of the target, and the
// rest is then added as a straight line, so a long winding path reads too short until the agent
// gets nearer. Corners 2 and 3 apart with the target 4 beyond the last give 9.
float PathLength(const dtCrowdAgent* ag) {
    Vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
    float d = 0;
    bool reachedEnd = false;
    for (int i = 0; i < ag->ncorners; ++i) {
        Vec3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
        d += glm::length(c - at);
        at = c;
        if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
    }
    if (!reachedEnd) d += glm::length(Vec3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]) - at);
    return d;
}
}  // namespace

NavSystem* NavSystem::Current() { return gCurrent; }

NavSystem::NavSystem(NavMeshSettings s, int maxAgents) : settings(s), maxAgents_(std::max(1, maxAgents)) {
    // Remembered so that the destructor can make the earlier system current again.
    previous_ = gCurrent;
    gCurrent = this;
    agents_.reserve(maxAgents_);
}

NavSystem::~NavSystem() {
    // The agents may outlive the crowd, and a stale index would point into freed memory.
    for (NavAgent* a : agents_) a->crowdIndex_ = -1;
    dtFreeCrowd(crowd_);
    if (gCurrent == this) gCurrent = previous_;
}

bool NavSystem::Build(const Scene& scene) {
    triedBuild_ = true;
    // The crowd holds a query on the mesh, so it goes before the mesh is rebuilt. The agents stay
    // listed with their path state untouched, which lets ReAddAll resume them, even after a build
    // that failed in between.
    for (NavAgent* a : agents_) a->crowdIndex_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    if (!mesh_.BuildFromScene(scene, settings)) return false;
    crowd_ = dtAllocCrowd();
    if (!crowd_->init(maxAgents_, std::max(settings.agentRadius, 0.1f) * 2.0f, mesh_.Detour())) {
        Log::Error("Navigation: the crowd could not start");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return false;
    }
    // Medium-quality avoidance: people in a flat meet a few others at walking pace; the deeper
    // default sampling costs three times as much for no visible gain.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    ReAddAll();
    return true;
}

// Unlike Build this forgets the agents too. Clearing triedBuild_ lets the first Add of the next
// scene build a mesh if none has been tried by then.
void NavSystem::OnSceneUnloading(Scene& scene) {
    for (NavAgent* a : agents_) a->crowdIndex_ = -1;
    agents_.clear();
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    mesh_.Clear();
    triedBuild_ = false;
}

void NavSystem::ReAddAll() {
    std::vector<NavAgent*> all;
    all.swap(agents_);
    for (NavAgent* a : all) {
        agents_.push_back(a);
        // Has to be read before Warp, which clears both flags. Warp leaves destination_ alone, so
        // the same goal can be requested again on the new mesh.
        const bool hadPath = a->hasPath_ && a->wantsMove_;
        Warp(*a, a->Obj().Position());
        if (hadPath) Request(*a, a->destination_);
    }
}

void NavSystem::ApplyParams(NavAgent& a) {
    if (!crowd_ || a.crowdIndex_ < 0) return;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    // Both ranges grow with the body: a radius of 0.3 looks 3.6 units around for neighbours and
    // walls and 9 units along the path for shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Slot 0 is the one Build tuned.
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    crowd_->updateAgentParameters(a.crowdIndex_, &p);
    // The raw values are kept, not the clamped ones: Tick compares them with the agent's fields,
    // and a negative speed would otherwise look changed on each step.
    a.lastSpeed_ = a.speed;
    a.lastAcceleration_ = a.acceleration;
}

void NavSystem::Add(NavAgent& a) {
    // Listed before the build below, so a failed build still leaves the agent known for a later
    // one. Adding an agent twice lists it once, but the Warp at the end drops its path.
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    // A system added after its scene loaded builds the mesh when the first agent wants it.
    if (!crowd_ && !triedBuild_) Build(a.GetScene());
    Warp(a, a.Obj().Position());
}

void NavSystem::Remove(NavAgent& a) {
    if (crowd_ && a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    std::erase(agents_, &a);
}

bool NavSystem::Warp(NavAgent& a, Vec3 position) {
    // Giving up the old slot first means a full crowd can still take the agent back. The state is
    // reset before anything can fail, so on false the agent is out of the crowd, without a path,
    // and its object has not moved.
    if (crowd_ && a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.hasPath_ = false;
    a.pending_ = false;
    a.wantsMove_ = false;
    a.velocity_ = Vec3(0);
    a.remaining_ = 0;
    Vec3 snapped;
    if (!crowd_ || !mesh_.ClosestPoint(position, snapped)) return false;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxSpeed = a.speed;
    p.maxAcceleration = a.acceleration;
    a.crowdIndex_ = crowd_->addAgent(&snapped.x, &p);
    if (a.crowdIndex_ < 0) {
        Log::Warning("Navigation: too many agents, " + a.Obj().Path() + " stands still");
        return false;
    }
    ApplyParams(a);
    a.Obj().SetPosition(snapped);
    return true;
}

bool NavSystem::Request(NavAgent& a, Vec3 target) {
    if (!crowd_ || a.crowdIndex_ < 0) return false;
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    mesh_.Query()->findNearestPoly(&target.x, kSnapExtents, &filter, &ref, nearest);
    // The query can succeed and still find no polygon. Up to here nothing on the agent has
    // changed, so a refused request leaves its old destination in place.
    if (!ref) return false;
    if (!crowd_->requestMoveTarget(a.crowdIndex_, ref, nearest)) return false;
    a.destination_ = Vec3(nearest[0], nearest[1], nearest[2]);
    a.hasPath_ = true;
    a.pending_ = true;
    a.wantsMove_ = true;
    // The length is unknown until the path is found; infinity keeps a waiting agent from looking
    // as if it had arrived.
    a.remaining_ = std::numeric_limits<float>::infinity();
    return true;
}

void NavSystem::Stop(NavAgent& a) {
    if (crowd_ && a.crowdIndex_ >= 0) Halt(crowd_, a.crowdIndex_);
    // This is what separates Stop from isStopped: with wantsMove_ false, Tick does not request the
    // destination again.
    a.wantsMove_ = false;
    a.pending_ = false;
    a.velocity_ = Vec3(0);
}

void NavSystem::PreUpdate(Scene& scene) { Tick(Engine::Current().clock.DeltaTime()); }

void NavSystem::Tick(float dt) {
    // Written as a negation so that a NaN dt is turned away too.
    if (!crowd_ || agents_.empty() || !(dt > 0)) return;
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        if (a->speed != a->lastSpeed_ || a->acceleration != a->lastAcceleration_) ApplyParams(*a);
        // Stopping keeps the destination; going again picks the path up where it was.
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
        const bool moving = ag->targetState != DT_CROWDAGENT_TARGET_NONE;
        if (a->isStopped && moving) Halt(crowd_, a->crowdIndex_);
        else if (!a->isStopped && !moving && a->wantsMove_) {
            dtQueryFilter filter;
            dtPolyRef ref = 0;
            float nearest[3];
            // Halting dropped the crowd's target, so the polygon has to be looked up again. If
            // none is found, the next Tick tries again.
            mesh_.Query()->findNearestPoly(&a->destination_.x, kSnapExtents, &filter, &ref, nearest);
            if (ref) crowd_->requestMoveTarget(a->crowdIndex_, ref, nearest);
        }
    }
    crowd_->update(dt, nullptr);
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
        Object& o = a->Obj();
        // The crowd owns the position: moving the object by other means is overwritten here, so
        // use Warp.
        o.SetPosition(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
        a->velocity_ = Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
        a->pending_ = a->wantsMove_ && Pending(ag);
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            a->remaining_ = PathLength(ag);
            // The floor of 0.02 lets an agent with a stopping distance of 0 arrive, as it would
            // hardly ever hit the point exactly.
            if (a->remaining_ <= std::max(a->stoppingDistance, 0.02f)) {
                // Arrived: stand here rather than edging on to the exact point.
                Halt(crowd_, a->crowdIndex_);
                // Left true, the next Tick would see no target and send the agent off again.
                a->wantsMove_ = false;
                a->velocity_ = Vec3(0);
            }
        } else if (!a->wantsMove_ && a->hasPath_) {
            a->remaining_ = glm::length(a->destination_ - o.Position());
        }
        if (a->isStopped) a->velocity_ = Vec3(0);
        const Vec3 flat(a->velocity_.x, 0, a->velocity_.z);
        // Squared, so below 0.1 units per second the heading is kept instead of following jitter.
        if (a->updateRotation && glm::dot(flat, flat) > 0.01f) {
            const Quat want = LookRotation(flat);
            const Quat have = o.Rotation();
            const float angle = glm::angle(glm::normalize(glm::inverse(have) * want)) * kRad2Deg;
            const float stepDeg = a->angularSpeed * dt;
            // Turns by a share of the remaining angle: at 120 degrees per second and a dt of 0.02
            // the step is 2.4 degrees, which is 0.05 of a 48 degree turn.
            o.SetRotation(angle <= stepDeg || angle < 1e-3f ? want : glm::slerp(have, want, stepDeg / angle));
        }
    }
}

}  // namespace ll
