#pragma once
// Chapter 8's neighbour: walks to her first spot shortly after the scene starts and to the second
// when the chapter script asks, and can be talked to a while after each walk has begun.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class Animator;
class AudioSource;
class NavAgent;
class NPCDialogue;
class Object;
class Zudevede;

class _S8NPC : public Component {
public:
    Object* Target = nullptr;  // where she walks now; none while she stands
    std::array<Object*, 2> Targets{};
    ll::NPCDialogue* Dial = nullptr;
    NavAgent* Agent = nullptr;
    Animator* Anim = nullptr;
    AudioSource* Audio = nullptr;
    ll::Zudevede* Zudevede = nullptr;

    // The walk to the second spot (the chapter script starts it after a conversation).
    Routine NextTarget();
    // One footstep from the person, called by the walk animation.
    void FootSteps();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine Starting();

    Vec3 asked_{0, 0, 0};  // the spot the agent was last sent to
    bool hasAsked_ = false;
};

}  // namespace ll
