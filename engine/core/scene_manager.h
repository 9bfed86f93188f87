#pragma once
// Scene builders registered by build index (0..15) and by name, and the one active scene.
// A load is a request: the old scene is replaced at the start of the next frame, never mid-frame.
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
};

}  // namespace ll
