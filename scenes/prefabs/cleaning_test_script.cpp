#include "scenes/prefabs/cleaning_test_script.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {

void CleaningTestScript::Start() { StartRoutine(Begin()); }

Routine CleaningTestScript::Begin() {
    // Waiting also lets the hub's own start lock every cleanable first.
    co_await WaitGame(delay);
    Zudevede* hub = SceneRig::Of(GetScene()).hub;
    if (!hub) {
        Log::Warning("The cleaning room has no hub; the job never begins");
        co_return;
    }
    hub->StartCleaning();
    hub->RefreshObjective(0);
    hub->ShowObjective(true);
}

}  // namespace ll
