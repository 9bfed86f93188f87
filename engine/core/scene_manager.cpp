/*
 * Keeps one process-wide table of scene builders and swaps the single active scene on request.
 * Load only finds an entry and stores a pointer to it; ApplyPending later unloads the old scene,
 * then creates, builds and times the new one. That pointer goes into the registry's vector, so no
 * scene may be registered between a Load and the ApplyPending that serves it.
 */
#include "engine/core/scene_manager.h"

#include <cstdio>

#include "engine/core/log.h"

namespace ll {

SceneRegistry& SceneRegistry::Get() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::Register(int buildIndex, std::string name, SceneBuilder build) {
    // Index -1 is never compared, so entries without an index clash by name only; the first clash
    // is overwritten in place.
    for (auto& e : entries_)
        if ((buildIndex >= 0 && e.buildIndex == buildIndex) || e.name == name) {
            e = {std::move(name), buildIndex, std::move(build)};
            return;
        }
    entries_.push_back({std::move(name), buildIndex, std::move(build)});
}

const SceneEntry* SceneRegistry::ByIndex(int buildIndex) const {
    for (auto& e : entries_)
        if (e.buildIndex == buildIndex && buildIndex >= 0) return &e;
    return nullptr;
}

const SceneEntry* SceneRegistry::ByName(const std::string& name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::Load(int buildIndex) {
    const SceneEntry* e = SceneRegistry::Get().ByIndex(buildIndex);
    if (!e) {
        Log::Error("No scene has build index " + std::to_string(buildIndex));
        return false;
    }
    pending_ = e;
    return true;
}

bool SceneManager::Load(const std::string& name) {
    const SceneEntry* e = SceneRegistry::Get().ByName(name);
    if (!e) {
        Log::Error("No scene is named " + name);
        return false;
    }
    pending_ = e;
    return true;
}

void SceneManager::Unload() {
    if (!active_) return;
    // The callback runs while the scene and its objects still exist.
    if (onUnloading) onUnloading(*active_);
    active_.reset();
}

bool SceneManager::ApplyPending() {
    if (!pending_) return false;
    const SceneEntry* e = pending_;
    // Cleared before the build, so a Load made by the builder or by onLoaded stays pending for the
    // next call.
    pending_ = nullptr;
    using Clock = std::chrono::steady_clock;
    lastBuild_.started = Clock::now();
    Unload();
    active_ = std::make_unique<Scene>(e->name, e->buildIndex);
    ++loads_;
    e->build(*active_);
    if (onLoaded) onLoaded(*active_);
    lastBuild_.buildMs = std::chrono::duration<double, std::milli>(Clock::now() - lastBuild_.started).count();
    char line[160];
    std::snprintf(line, sizeof line, "Scene %d (%s) built in %.1f ms", e->buildIndex, e->name.c_str(), lastBuild_.buildMs);
    Log::Info(line);
    return true;
}

}  // namespace ll
