#pragma once
// The family basement of chapter 6: a short flight of stairs down from the house door in the
// south-west corner, a storage room of shelves and boxes to the north-west, the open middle under
// bare bulbs and ceiling pipes, the boiler corner to the south-east with the garden door, and the
// children's play corner to the north-east. Everything the chapter moves or uses is its own; this
// builder lays out walls, floors, furniture, pipes and the faint light from outside, in one place
// so the look can be restyled without touching the story.
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

struct Basement {
    Object* root = nullptr;
    Vec3 stairDoor{-6.3f, 0.8f, -5.0f};  // the house door at the top of the stairs, floor of the landing
    Vec3 playerStart{-6.3f, 0.85f, -4.55f};
    Vec3 cleaningStart{-4.6f, 0.05f, -1.6f};   // the foot of the stairs, where the work begins
    Vec3 storeDoor{0.0f, 0.0f, 5.0f};          // the locked cold-store door in the north wall
    Vec3 gardenDoor{7.0f, 0.0f, -3.0f};        // the way out to the garden, east wall
    float height = 2.6f;                       // ceiling
};

Basement BuildBasementRooms(Scene& scene);
// A stack of count cardboard boxes on the floor at `at`, each turned a little (by seed).
void BasementBoxes(Scene& scene, Object* parent, const std::string& name, Vec3 at, int count, float seed);

// Chapter 6: the third job.
void BuildChapter6(Scene& scene);

}  // namespace ll
