#pragma once
// Walks its object over the scene's navigation mesh to a destination, around furniture and
// around other agents. The object's position is the agent's feet.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class NavSystem;

class NavAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second the object turns towards where it walks
    float stoppingDistance = 0.0f;
    float radius = 0.3f;
    float height = 1.8f;
    bool updateRotation = true;
    bool isStopped = false;  // keeps the path but stands still

    // Asks for a path; false when there is no navigation mesh or the point is off it.
    bool SetDestination(Vec3 target);
    Vec3 Destination() const { return destination_; }
    // Path distance still to walk; 0 once arrived, infinity while no path is known.
    float RemainingDistance() const { return remaining_; }
    bool PathPending() const { return pending_; }
    bool HasPath() const { return hasPath_; }
    Vec3 Velocity() const { return velocity_; }
    // Puts the agent somewhere else at once (snapped to the mesh), dropping its path.
    bool Warp(Vec3 position);
    void ResetPath();
    bool OnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    int crowdIndex_ = -1;
    Vec3 destination_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
    float remaining_ = 0;
    bool pending_ = false;
    bool hasPath_ = false;
    bool wantsMove_ = false;
    bool paramsDirty_ = true;
    float lastSpeed_ = -1, lastAcceleration_ = -1;
};

}  // namespace ll
