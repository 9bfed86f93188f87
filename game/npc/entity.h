#pragma once
// A generic pursuer: held still while Idle, otherwise it walks after the player and catches them at
// its agent's stopping distance plus 0.3: the camera is turned onto LookAt, the player is frozen,
// and 1.3 s later (real time) the death screen comes up. DevMode lets it reach the player and
// stand there without the catch, for trying a scene out.
#include "game/npc/pursuer.h"

namespace ll {

class Entity : public Pursuer {
public:
    static constexpr int kActionAttack = 2;
    static constexpr float kCatchMargin = 0.3f;  // beyond the agent's stopping distance

    bool DevMode = false;
    bool Idle = true;
    Object* LookAt = nullptr;  // what the camera is turned to at the catch
    bool Hit = false;          // the player has been caught
    Object* Target = nullptr;  // the player

    float CatchDistance() const;

    void Start() override;
    void Update() override;
    Routine DeadSequence();
};

}  // namespace ll
