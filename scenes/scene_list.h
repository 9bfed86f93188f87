#pragma once
// Registers every scene builder with the scene registry: build indices 0..15 and the named scenes.
namespace ll {
void RegisterScenes();
// How many scenes the story has (build indices 0 .. count - 1).
int StorySceneCount();
}
