#pragma once
// Chapter 2's neighbour: walks over the navigation mesh to her spot as the scene starts and can be
// talked to once she is there.
#include "game/npc/spot_walker.h"

namespace ll {

class _S2NPC : public SpotWalker {
public:
    Object* TargetLookAt = nullptr;  // kept for the scene; the walk does not use it

    void ToTarget();
    void ReachTarget();

    void Start() override;
    void Update() override;
};

}  // namespace ll
