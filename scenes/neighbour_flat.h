#pragma once
// The neighbour's flat across the landing: a hallway from the front door, the living room and the
// kitchen to the north, the bedroom and the bathroom off the hallway. Chapter 2 finds it in a mess.
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

struct NeighbourFlat {
    Object* root = nullptr;
    Vec3 frontDoor{0, 0, 0};  // the middle of the front doorway, on the floor
    Vec3 playerStart{0, 0, 0};
    Vec3 neighbourEntry{0, 0, 0};  // where the neighbour comes in from
    Vec3 neighbourSpot{0, 0, 0};   // where she waits while the player cleans
};

// Walls, floors, furniture and lamps; the usable things are the chapter's.
NeighbourFlat BuildNeighbourFlatRooms(Scene& scene);

// Chapter 2: the first paid job.
void BuildChapter2(Scene& scene);
// Chapter 8: the same flat, a quiet job.
void BuildChapter8(Scene& scene);

}  // namespace ll
