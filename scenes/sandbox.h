#pragma once
// The sandbox: the walkable demo rooms with a flickering lamp and a turning crate, for tests and demos.
#include "engine/core/scene.h"

namespace ll {

void BuildSandbox(Scene& scene);

}  // namespace ll
