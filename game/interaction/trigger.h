#pragma once
// A trigger volume that chapter scripts poll. A one-shot volume latches IsIn when the player first
// walks in and switches its collider off; a permanent one follows the player in and out.
#include "engine/core/component.h"

namespace ll {

class Trigger : public Component {
public:
    bool Permanent = false;
    bool IsIn = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace ll
