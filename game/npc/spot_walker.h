#pragma once
// What chapter 1's and chapter 2's walkers share: the person's parts found at scene start, the
// walk to Target over the navigation mesh with the "Action" parameter, and the footsteps.
#include "engine/core/component.h"

namespace ll {

class Animator;
class AudioSource;
class Camera;
class FirstPersonController;
class NavAgent;
class NPCDialogue;
class Object;
class Pause;
class Zudevede;

class SpotWalker : public Component {
public:
    Object* Target = nullptr;  // the spot
    bool _ToTarget = false;
    bool _ReachTarget = false;

    ll::NPCDialogue* NPCDialogue = nullptr;
    ll::Zudevede* Zudevede = nullptr;
    ll::Pause* Pause = nullptr;
    FirstPersonController* Player = nullptr;
    Camera* _Camera = nullptr;
    Animator* Crosshair = nullptr;
    NavAgent* Agent = nullptr;
    Animator* Anim = nullptr;
    AudioSource* Audio = nullptr;

    // One footstep from the person, called by the walk animation.
    void FootSteps();
    void OnDestroy() override;

protected:
    // Finds the parts and leaves the person standing.
    void FindParts();
    // Sends the agent to Target; false (logged) when there is no walk to make.
    bool WalkToTarget();
};

}  // namespace ll
