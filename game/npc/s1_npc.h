#pragma once
// Chapter 1's landlord: stands until the chapter script sends him off, walks over the navigation
// mesh to Target and, once there, turns to face Target2.
#include "game/npc/spot_walker.h"

namespace ll {

class S1NPC : public SpotWalker {
public:
    Object* Target2 = nullptr;  // what to face on arrival

    void ToTarget();

    void Start() override;
    void Update() override;
};

}  // namespace ll
