#pragma once
// A monkey for long soak runs: it presses random actions, moves and looks about and clicks random
// spots on the screen, and watches the game while it does: every frame that takes longer than
// the limit (after the run's first; frames that load a scene are marked) and every stretch in which the player could move, was being
// moved, and did not get anywhere (wedged) is written to a report, one JSON object a line.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace ll {

class FirstPersonController;

class SoakMonkey : public EngineSystem {
public:
    SoakMonkey(const std::string& reportFile, uint32_t seed);

    double frameLimitMs = 250;
    double stuckSeconds = 15;   // movable and pushed about this long without getting 5 cm away
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;
    void PollInput(InputActions& input) override;
    // What was found: frames over the limit (scene loads among them) and wedged stretches.
    int SlowFrames() const { return slowFrames_; }
    int SlowLoadFrames() const { return slowLoadFrames_; }
    int Stuck() const { return stuck_; }
    void WriteSummary();

private:
    void Act(InputActions& input, double now);
    void Watch(double now);
    void Report(const std::string& json);

    std::ofstream out_;
    std::mt19937 rng_;
    FirstPersonController* player_ = nullptr;
    std::string sceneName_;
    std::chrono::steady_clock::time_point lastFrame_{};
    int polls_ = 0;
    bool loadedThisFrame_ = false;
    double nextAct_ = 0;
    double moveUntil_ = 0;
    // The stretch being watched: where it started, how long it has run while movable and pushed.
    Vec3 stretchStart_{0};
    double stretchPushed_ = 0;
    bool stretchReported_ = false;
    double lastWatch_ = -1;
    int slowFrames_ = 0, slowLoadFrames_ = 0, stuck_ = 0;
};

}  // namespace ll
