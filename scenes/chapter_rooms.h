#pragma once
// Scenes whose chapters are still to come: a furnished room with the rig, and an exit door that
// ends the chapter the way the finished chapter will (save, then the next scene). And the title.
#include "engine/core/scene.h"

namespace ll {

void BuildChapterRoom(Scene& scene, int buildIndex);
void BuildTitleScene(Scene& scene);

}  // namespace ll
