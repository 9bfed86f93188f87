#pragma once
// The children's things of chapter 6's basement and the figures the house shows: the five toys on
// the rug (each with its number on the board), the board of numbered toys, the planks over the
// toy box's alcove, the doll on her shelf, the girl, and the chains on the doors.
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

struct PlayCorner {
    Object* bear = nullptr;         // on the rug
    Object* changedBear = nullptr;  // torn, in the little chair, hidden until the house swaps them
};

// The bear, the blocks, the rocking horse, the dinosaur and the truck on the play rug.
PlayCorner BuildToys(Scene& scene, Object* parent);
// The combination the clue notes spell: each toy's number on the board, in the order they give.
std::string ToyCode();
// The pictures and numbers on the clue board, its front facing -Z turned by yaw.
Object& BuildClueBoard(Scene& scene, Object* parent, Vec3 at, float yaw);
// Planks nailed across the alcove whose front is at `at` (the floor under its middle).
Object& BuildPlanks(Scene& scene, Object* parent, Vec3 at);
// The porcelain doll sitting on a shelf; its feet at `at`.
Object& BuildShelfDoll(Scene& scene, Object* parent, Vec3 at);
// A small girl in a pale dress with black hair over her face, hidden.
Object& BuildGirl(Scene& scene, Object* parent, const std::string& name, Vec3 at, float yaw);
// A chain across a door and its padlock, the door's front facing -Z turned by yaw.
Object& BuildDoorChain(Scene& scene, Vec3 at, float yaw);

}  // namespace ll
