#pragma once
// A furnished room for the render benchmark and the sandbox: walls, floor and ceiling, shelves,
// desks and crates (about 300 boxes), 8 ceiling lamps, a camera with a shadowed flashlight, the
// fog, and a post-processing volume with every effect on.
//
//   SceneRegistry::Get().RegisterNamed("bench-room", BuildBenchmarkRoom);
#include "engine/core/scene.h"

namespace ll {

inline constexpr int kBenchmarkRoomLamps = 8;

void BuildBenchmarkRoom(Scene& scene);

}  // namespace ll
