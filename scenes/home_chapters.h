#pragma once
// The chapters that take place in the player's flat.
#include "engine/core/scene.h"

namespace ll {

void BuildChapter1(Scene& scene);  // the first day
void BuildChapter3(Scene& scene);  // the first offer
void BuildChapter5(Scene& scene);  // the lamps flicker; back to the title

}  // namespace ll
