#pragma once
// The flat with the system rig around it, as every chapter at home starts: the player lying in
// bed, the wake-up moves on the camera, the chapter title over the black, the flat's ambience.
#include <vector>

#include "game/chapters/home_routine.h"
#include "scenes/player_flat.h"
#include "scenes/prefabs/system_rig.h"

namespace ll {

struct HomeRig {
    PlayerFlat flat;
    SystemRig rig;
};

HomeRig BuildHome(Scene& scene, int introNum, bool firstDay);
// The references every morning shares, with the chapter's trigger volumes in order.
HomeRefs HomeRefsOf(const PlayerFlat& flat, std::vector<Trigger*> t);

}  // namespace ll
