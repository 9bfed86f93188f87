#include "scenes/scene_list.h"

#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/gl/bench_room.h"
#include "game/core/story_scenes.h"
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
namespace {

// The story's scenes in build order: the index the menu and the save use, the scene's name and the
// builder. A scene still to be built has no builder: a plain room stands in for it, with an error
// in the log so it is never mistaken for the chapter.
struct StoryScene {
    int index;
    const char* name;
    void (*build)(Scene&);
};

constexpr StoryScene kStory[] = {
    {0, "Title", BuildTitleScene},
    {1, "Chapter 1", BuildChapter1},    // the first day at home
    {2, "Chapter 2", BuildChapter2},    // the neighbour's flat
    {3, "Chapter 3", BuildChapter3},    // the first offer
    {4, "Chapter 4", BuildChapter4},    // the dark flat
    {5, "Chapter 5", BuildChapter5},    // the lamps flicker; back to the title
    {6, "Chapter 6", BuildChapter6},    // the basement
    {7, "Chapter 7", BuildChapter7},    // the doll
    {8, "Chapter 8", BuildChapter8},    // the neighbour's flat again
    {9, "Chapter 9", BuildChapter9},    // men at the door
    {10, "Chapter 10", BuildChapter10}, // the house of men
    {11, "Chapter 11", BuildChapter11}, // the escape
    {12, "Chapter 12", BuildChapter12}, // the newspaper, the office job
    {13, "Chapter 13", BuildChapter13}, // the office at night
    {14, "Chapter 14", BuildChapter14}, // the last night
    {15, "Chapter 15", BuildChapter15}, // the credits
};

constexpr bool InBuildOrder() {
    for (size_t i = 0; i < std::size(kStory); ++i)
        if (kStory[i].index != static_cast<int>(i)) return false;
    return true;
}
static_assert(InBuildOrder(), "the story's table lists every build index once, in order");
static_assert(std::size(kStory) == story::kSceneCount, "the game's scene rules know every scene of the table");

}  // namespace

int StorySceneCount() { return static_cast<int>(std::size(kStory)); }

void RegisterScenes() {
    SceneRegistry& r = SceneRegistry::Get();
    for (const StoryScene& scene : kStory) {
        if (scene.build) {
            r.Register(scene.index, scene.name, scene.build);
            continue;
        }
        const int index = scene.index;
        r.Register(index, scene.name, [index](Scene& s) {
            Log::Error("Scene " + std::to_string(index) + " has no builder yet; a plain room stands in for it");
            BuildChapterRoom(s, index);
        });
    }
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
