#pragma once
// Scene builders registered by build index (0..15) and by name, and the one active scene.
// A load is a request: the old scene is replaced at the start of the next frame, never mid-frame.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace ll {

using SceneBuilder = std::function<void(Scene&)>;

struct SceneEntry {
    std::string name;
    int buildIndex = -1;  // -1: reachable by name only
    SceneBuilder build;
};

// The registry that scene files add themselves to at start-up.
class SceneRegistry {
public:
    static SceneRegistry& Get();
    void Register(int buildIndex, std::string name, SceneBuilder build);
    void RegisterNamed(std::string name, SceneBuilder build) { Register(-1, std::move(name), std::move(build)); }
    const SceneEntry* ByIndex(int buildIndex) const;
    const SceneEntry* ByName(const std::string& name) const;
    const std::vector<SceneEntry>& All() const { return entries_; }

private:
    std::vector<SceneEntry> entries_;
};

// How long the last scene change took to build, in real time: its builder and the systems'
// attaching to it (onLoaded). The front end adds the first frame's drawing to it.
struct SceneBuildTiming {
    std::chrono::steady_clock::time_point started{};
    double buildMs = 0;
};

class SceneManager {
public:
    // Requests: carried out at the start of the next frame. The last request of a frame wins.
    bool Load(int buildIndex);
    bool Load(const std::string& name);
    bool HasPending() const { return pending_ != nullptr; }

    Scene* Active() const { return active_.get(); }
    int ActiveBuildIndex() const { return active_ ? active_->BuildIndex() : -1; }
    // How many scenes have been loaded so far (a reload of the same scene counts).
    uint64_t LoadCount() const { return loads_; }
    const SceneBuildTiming& LastBuild() const { return lastBuild_; }

    // Engine side: replaces the active scene if a load was requested. Returns true if it did.
    bool ApplyPending();
    void Unload();
    // Called after a new scene is built and before its first Awake (systems attach here).
    std::function<void(Scene&)> onLoaded;
    std::function<void(Scene&)> onUnloading;

private:
    const SceneEntry* pending_ = nullptr;
    std::unique_ptr<Scene> active_;
    uint64_t loads_ = 0;
    SceneBuildTiming lastBuild_;
};

}  // namespace ll
