#pragma once
// Registers every scene builder with the scene registry: build indices 0..15 and the named scenes.
namespace ll {
void RegisterScenes();
}
