#pragma once
// What the hostile pursuers share: their parts found at scene start, the walk after the player
// over the navigation mesh (the crowd keeps several of them apart), the doors on the way, standing
// still, the footsteps, and turning the player's camera onto something at the catch.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/npc/pursuer_doors.h"

namespace ll {

class Animator;
class AudioSource;
class NavAgent;
class Pause;
class Zudevede;

class Pursuer : public Component {
public:
    ll::Zudevede* Zudevede = nullptr;
    ll::Pause* Pause = nullptr;
    NavAgent* Agent = nullptr;
    Animator* Anim = nullptr;
    AudioSource* Audio = nullptr;
    Animator* Crosshair = nullptr;
    Object* player = nullptr;  // the object tagged "Player"
    Object* Cam = nullptr;     // the object tagged "MainCamera"

    // One footstep from the pursuer, called by the walk animation.
    void FootSteps();
    void OnDisable() override;
    void OnDestroy() override;

    // Height between the feet within which the player counts as on the pursuer's floor.
    static constexpr float kSameFloor = 1.2f;

    // Distance from the pursuer's feet to the player's, over the floor.
    float DistanceToPlayer() const;
    const PursuerDoors& Doors() const { return doors_; }

protected:
    void FindParts();
    // Walks on toward the player; false when a door holds it this frame (it stands).
    bool Chase();
    void Stand();
    // Points the main camera straight at the object.
    void LookCameraAt(const Object* target) const;
    void SetAnimAction(int value);

private:
    // Where the walk to the target leads from here, for a pursuer standing at a door.
    Vec3 WayToward(Vec3 target) const;

    PursuerDoors doors_;
    Vec3 asked_{0, 0, 0};  // the destination last asked of the agent
    bool hasAsked_ = false;
    Vec3 heading_{0, 0, 1};  // the way it last walked, or at a door the way it would walk now
    // Held by a door last frame. The way on is asked of the mesh each frame while it stands, so a
    // man at a locked door leaves it once the player can be reached another way.
    bool heldAtDoor_ = false;
    mutable std::vector<Vec3> corners_;  // kept to spare an allocation a frame
};

}  // namespace ll
