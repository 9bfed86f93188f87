#include "scenes/scene_list.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/render/gl/bench_room.h"
#include "scenes/chapter_rooms.h"
#include "scenes/dark_flat.h"
#include "scenes/men_house.h"
#include "scenes/neighbour_flat.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/npc_props.h"
#include "scenes/sandbox.h"

namespace ll {

void RegisterScenes() {
    SceneRegistry& r = SceneRegistry::Get();
    r.Register(0, "Title", BuildTitleScene);
    r.Register(2, "Chapter 2", BuildChapter2);
    r.Register(4, "Chapter 4", BuildChapter4);
    r.Register(10, "Chapter 10", BuildChapter10);
    r.Register(11, "Chapter 11", BuildChapter11);
    // The chapters still to be built are plain rooms whose exit door ends them as the story does.
    for (int i = 1; i <= 15; ++i)
        if (i != 2 && i != 4 && i != 10 && i != 11) r.Register(i, "Chapter " + std::to_string(i), [i](Scene& s) { BuildChapterRoom(s, i); });
    r.RegisterNamed("sandbox", BuildSandbox);
    r.RegisterNamed("bench-room", BuildBenchmarkRoom);
    r.RegisterNamed("interaction-test", BuildInteractionTestScene);
    r.RegisterNamed("npc-test", BuildNpcTestScene);
    r.RegisterNamed("cleaning-test", BuildCleaningTestScene);
}

}  // namespace ll
