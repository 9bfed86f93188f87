#pragma once
// The showroom: a small flat furnished from the modelling kit (a living room with its kitchen
// counters, table, sofa, bed and a window onto the night; a tiled bathroom through a door; blood
// on the floor and walls), walkable with the player rig, so the kit can be seen as a player sees it.
#include "engine/core/scene.h"

namespace ll {

void BuildShowroom(Scene& scene);

}  // namespace ll
