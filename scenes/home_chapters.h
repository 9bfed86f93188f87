#pragma once
// The chapters that take place in the player's flat.
#include "engine/core/scene.h"

namespace ll {

void BuildChapter1(Scene& scene);  // the first day
void BuildChapter3(Scene& scene);  // the first offer
void BuildChapter5(Scene& scene);  // the lamps flicker; back to the title
void BuildChapter7(Scene& scene);  // the doll: kept or thrown away
void BuildChapter9(Scene& scene);  // men at the door, the door chained
void BuildChapter12(Scene& scene);  // the newspaper, the girl, the office job
void BuildChapter14(Scene& scene);  // the last night

}  // namespace ll
