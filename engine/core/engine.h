#pragma once
// The engine: owns the clock, the input actions, the stored settings, the scene manager and the
// application services, and runs one frame in a fixed order:
//   poll input -> load a requested scene -> Awake of new components (lowest Order first, so the
//   menu wakes before anything starts) -> Start -> fixed physics steps and trigger events ->
//   Update -> routines -> LateUpdate -> render -> deferred destroys.
// Backends (window, renderer, audio, physics, navigation) plug in as systems.
#include <memory>
#include <vector>

#include "engine/core/app_services.h"
#include "engine/core/clock.h"
#include "engine/core/input_actions.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings_store.h"

namespace ll {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnSceneLoaded(Scene& scene) {}      // after the builder, before the first Awake
    virtual void OnSceneUnloading(Scene& scene) {}
    virtual void PollInput(InputActions& input) {}  // devices report into the actions
    virtual void FixedStep(Scene& scene, float dt) {}
    virtual void PreUpdate(Scene& scene) {}         // after physics, before Update
    virtual void PostLateUpdate(Scene& scene) {}    // after LateUpdate (audio listener, agents)
    virtual void Render(Scene& scene) {}
};

struct EngineOptions {
    std::filesystem::path settingsFile;  // empty: settings kept in memory only
    float fixedDelta = 0;                // > 0: every frame lasts exactly this long
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the last one constructed and still alive).
    static Engine& Current();
    static bool Exists();

    Clock clock;
    InputActions input;
    SettingsStore settings;
    SceneManager scenes;
    AppServices app;

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Runs one frame; measuredRealDelta is ignored in fixed-step mode.
    void Frame(float measuredRealDelta);
    // Runs frames of the fixed length until the seconds of real time have passed (tests).
    void Advance(double seconds, float step = 1.0f / 60.0f);

private:
    std::vector<EngineSystem*> systems_;
    double physicsAccumulator_ = 0;
    Engine* previous_ = nullptr;
};

// Short ways to reach the current engine's services.
inline Clock& Time() { return Engine::Current().clock; }
inline InputActions& Input() { return Engine::Current().input; }
inline SettingsStore& Prefs() { return Engine::Current().settings; }
inline SceneManager& Scenes() { return Engine::Current().scenes; }
inline AppServices& App() { return Engine::Current().app; }

}  // namespace ll
