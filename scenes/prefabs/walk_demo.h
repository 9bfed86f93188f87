#pragma once
// Two rooms to walk: walls to bump into, a table to walk around with crates that tumble, a door on
// a hinge that swings open when the player comes near, a low beam to crouch under, a trigger volume
// in the back room, a person walking round the table, a radio that lights up in focus and the
// player rig. Needs the physics and navigation systems on the engine.
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/fps/i_interact.h"

namespace ll {

class Animation;
class Animator;
class MeshRenderer;
class NavAgent;

void BuildWalkDemo(Scene& scene);

// Opens the door while the player stands in its volume.
class DemoDoorSensor : public Component {
public:
    Animation* door = nullptr;
    int opens = 0;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

// Walks its agent back and forth between two points, with the walk animation ("Action" 1 while
// walking, 0 standing) and its footstep events.
class DemoPatrol : public Component {
public:
    Vec3 a{0, 0, 0}, b{0, 0, 0};
    int legs = 0;       // completed walks
    int footsteps = 0;  // steps the walk animation asked for
    void Start() override;
    void Update() override;

private:
    NavAgent* agent_ = nullptr;
    Animator* animator_ = nullptr;
    bool toB_ = true;
};

// Glows while in focus.
class DemoUsable : public Component, public iInteract {
public:
    bool focused = false;
    void OnMouseOver1() override;
    void OnMouseExit1() override;
};

// Counts the player's visits.
class DemoVolume : public Component {
public:
    int visits = 0;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ll
