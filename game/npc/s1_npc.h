#pragma once
// Chapter 1's landlord: stands until the chapter script sends him off, walks over the navigation
// mesh to Target and, once there, turns to face Target2.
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

class S1NPC : public Component {
public:
    Object* Target = nullptr;   // where to walk
    Object* Target2 = nullptr;  // what to face on arrival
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
    // One footstep from the person, called by the walk animation.
    void FootSteps();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace ll
