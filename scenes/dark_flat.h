#pragma once
// The dark flat of chapter 4: a long hallway from the front door with the living room and the
// kitchen to the west, the bathroom and the study to the east, and the bedroom at its far end.
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

struct DarkFlat {
    Object* root = nullptr;
    Vec3 playerStart{0, 0.05f, -5.3f};
    Vec3 cleaningStart{-2.3f, 0.05f, -3.0f};  // the living room's doorway, where the work begins
};

// Walls, floors, furniture and the faint light from the windows; the usable things are the chapter's.
DarkFlat BuildDarkFlatRooms(Scene& scene);

// Chapter 4: the second job.
void BuildChapter4(Scene& scene);

}  // namespace ll
