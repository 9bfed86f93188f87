/*
 * Drives each frame by calling the registered systems and the active scene in a fixed sequence.
 * Scaled frame time collects in physicsAccumulator_ and is spent in fixed steps before Update.
 * Systems are raw pointers the engine does not own, and every phase visits them in the order they
 * were added.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace ll {
namespace {
Engine* gCurrent = nullptr;
constexpr int kMaxPhysicsSteps = 8;  // after a stall, catch up a little and drop the rest
}  // namespace

Engine::Engine(EngineOptions options) : settings(options.settingsFile), previous_(gCurrent) {
    gCurrent = this;
    clock.SetFixedDelta(options.fixedDelta);
    settings.Load();
    scenes.onLoaded = [this](Scene& s) {
        // Time left over from the previous scene must not step the new one.
        physicsAccumulator_ = 0;
        for (auto* sys : systems_) sys->OnSceneLoaded(s);
    };
    scenes.onUnloading = [this](Scene& s) {
        for (auto* sys : systems_) sys->OnSceneUnloading(s);
    };
}

Engine::~Engine() {
    // Unloading comes before gCurrent is restored, so the systems' unloading hooks still reach
    // this engine through Current().
    scenes.Unload();
    gCurrent = previous_;
}

Engine& Engine::Current() {
    if (!gCurrent) {
        Log::Error("The engine was used before it was created");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::Exists() { return gCurrent != nullptr; }

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::Frame(float measuredRealDelta) {
    clock.BeginFrame(measuredRealDelta);
    // Polling precedes BeginFrame so that a key reported now reads as pressed in this same frame.
    for (auto* sys : systems_) sys->PollInput(input);
    input.BeginFrame();

    scenes.ApplyPending();
    Scene* scene = scenes.Active();
    if (!scene) return;

    scene->AwakePending();
    scene->StartPending();

    physicsAccumulator_ += clock.DeltaTime();
    int steps = 0;
    // A 0.05 s frame gives two steps and leaves about 0.01 s for later; the 1e-9 keeps rounding
    // from delaying a step that is due.
    while (physicsAccumulator_ + 1e-9 >= Clock::kFixedStep && steps < kMaxPhysicsSteps) {
        for (auto* sys : systems_) sys->FixedStep(*scene, Clock::kFixedStep);
        physicsAccumulator_ -= Clock::kFixedStep;
        ++steps;
    }
    // At time scale 1 a 0.25 s frame holds 12 steps: 8 run and the other 0.09 s or so is dropped.
    if (steps == kMaxPhysicsSteps) physicsAccumulator_ = 0;

    for (auto* sys : systems_) sys->PreUpdate(*scene);
    scene->UpdateAll();
    scene->RunRoutines();
    scene->LateUpdateAll();
    for (auto* sys : systems_) sys->PostLateUpdate(*scene);
    for (auto* sys : systems_) sys->Render(*scene);
    scene->EndOfFrame(clock.GameClock());
}

void Engine::Advance(double seconds, float step) {
    const float saved = clock.FixedDelta();
    clock.SetFixedDelta(step);
    // Adding 0.5 rounds to the nearest frame: 0.1 s at 1/60 gives 6.
    const auto frames = static_cast<long>(seconds / step + 0.5);
    for (long i = 0; i < frames; ++i) Frame(step);
    clock.SetFixedDelta(saved);
}

}  // namespace ll
