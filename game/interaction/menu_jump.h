#pragma once
// A one-shot menu effect: the first call shows the Chain object for 3 s of real time (the menu
// runs with the time scale at 0) while the hub's video effect 5 is on.
#include "engine/core/component.h"

namespace ll {

class Object;
class Zudevede;

class MenuJump : public Component {
public:
    Object* Chain = nullptr;
    ll::Zudevede* Zudevede = nullptr;
    bool Activated = false;

    void Start() override;
    // Bound to a widget event in the scene; works once per scene.
    void Chained();

private:
    Routine _Chained();
};

}  // namespace ll
