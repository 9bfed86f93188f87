#pragma once
// Chapter 2's neighbour: walks over the navigation mesh to her spot as the scene starts and can be
// talked to once she is there.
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

class _S2NPC : public Component {
public:
    Object* Target = nullptr;        // her spot
    Object* TargetLookAt = nullptr;  // kept for the scene; the walk does not use it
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

    void ToTarget();
    void ReachTarget();
    // One footstep from the person, called by the walk animation.
    void FootSteps();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace ll
