#include "scenes/scene_list.h"

#include "engine/core/scene_manager.h"
#include "scenes/sandbox.h"

namespace ll {

void RegisterScenes() {
    SceneRegistry& r = SceneRegistry::Get();
    r.RegisterNamed("sandbox", BuildSandbox);
}

}  // namespace ll
