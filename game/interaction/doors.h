#pragma once
// A door that swings open by itself the first time the player walks into its trigger: it plays
// the "Door_open" state of its animator and then switches itself off.
#include "engine/core/component.h"

namespace ll {

class Doors : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ll
