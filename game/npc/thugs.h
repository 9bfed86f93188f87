#pragma once
// The men of the escape: disabled until the chapter lets them loose, then they walk after the
// player and catch at 1.5 m. Every man shares the chapter's IsDead: the first catch sets it, so two
// men arriving in the same frame make one death; the escape sets it too, and then nobody catches.
// The catch: the attack, the sound of Black, the camera held on ToLookAt, Blood 0.4 s later and
// the death screen 0.8 s after that (real time).
#include "game/npc/pursuer.h"

namespace ll {

class _S11;

class Thugs : public Pursuer {
public:
    static constexpr float kCatchDistance = 1.5f;

    Object* Black = nullptr;     // carries the sound of the catch
    Object* ToLookAt = nullptr;  // where the camera is held after the catch
    Object* Blood = nullptr;     // shown 0.4 s after the catch
    _S11* S11 = nullptr;         // on the object tagged "System"
    bool LookCam = false;

    void Start() override;
    void Update() override;
    Routine TriggerPlayerCaught();

private:
    bool ChaseOver() const;
};

}  // namespace ll
