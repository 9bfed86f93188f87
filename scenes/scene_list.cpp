#include "scenes/scene_list.h"

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/object.h"
#include "engine/render/gl/bench_room.h"
#include "game/settings/graphics_settings.h"
#include "scenes/basement.h"
#include "scenes/chapter_rooms.h"
#include "scenes/credits.h"
#include "scenes/dark_flat.h"
#include "scenes/home_chapters.h"
#include "scenes/men_house.h"
#include "scenes/neighbour_flat.h"
#include "scenes/office.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/npc_props.h"
#include "scenes/prop_turntable.h"
#include "scenes/sandbox.h"
#include "scenes/showroom.h"

namespace ll {

void RegisterScenes() {
    SceneRegistry& r = SceneRegistry::Get();
    r.Register(0, "Title", BuildTitleScene);
    r.Register(1, "Chapter 1", BuildChapter1);
    r.Register(2, "Chapter 2", BuildChapter2);
    r.Register(3, "Chapter 3", BuildChapter3);
    r.Register(4, "Chapter 4", BuildChapter4);
    r.Register(5, "Chapter 5", BuildChapter5);
    r.Register(6, "Chapter 6", BuildChapter6);
    r.Register(7, "Chapter 7", BuildChapter7);
    r.Register(8, "Chapter 8", BuildChapter8);
    r.Register(9, "Chapter 9", BuildChapter9);
    r.Register(10, "Chapter 10", BuildChapter10);
    r.Register(11, "Chapter 11", BuildChapter11);
    r.Register(12, "Chapter 12", BuildChapter12);
    r.Register(13, "Chapter 13", BuildChapter13);
    r.Register(14, "Chapter 14", BuildChapter14);
    r.Register(15, "Chapter 15", BuildChapter15);
    r.RegisterNamed("sandbox", BuildSandbox);
    // The benchmark room has no menu: it applies the player's stored picture settings itself, so a
    // benchmark measures the chosen preset.
    r.RegisterNamed("bench-room", [](Scene& s) {
        BuildBenchmarkRoom(s);
        s.Create("Picture Settings").AddComponent<StoredPictureSettings>();
    });
    r.RegisterNamed("interaction-test", BuildInteractionTestScene);
    r.RegisterNamed("npc-test", BuildNpcTestScene);
    r.RegisterNamed("cleaning-test", BuildCleaningTestScene);
    r.RegisterNamed("showroom", BuildShowroom);
    r.RegisterNamed("prop-turntable", BuildPropTurntable);
}

}  // namespace ll
