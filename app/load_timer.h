#pragma once
// How long each scene change takes in real time, from the start of its build to its first frame on
// screen, and its parts: the build (the old scene torn down, the builder, the systems attaching),
// the start (Awake, Start and the first update) and the first draw (the renderer's first frame of
// it, with the surface images it had to make and the driver's shader compiling, and the present).
// Every change is logged; the benchmark prints the first.
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/core/engine.h"

namespace ll {

struct SceneLoadTime {
    int scene = -1;
    double totalMs = 0, buildMs = 0, startMs = 0, drawMs = 0, texturesMs = 0, trimMs = 0;
};

class LoadTimer : public EngineSystem {
public:
    // Around each frame of the loop: before Engine::Frame and after the frame is presented.
    void BeginFrame(const Engine& engine);
    // Returns the change this frame finished, if any (also logged). After a change the allocator's
    // free memory is handed back (the build's buffers are gone by then); that is counted too.
    std::optional<SceneLoadTime> EndFrame(const Engine& engine);
    void PostLateUpdate(Scene&) override { updated_ = std::chrono::steady_clock::now(); }

    const std::optional<SceneLoadTime>& First() const { return first_; }

private:
    uint64_t loadsBefore_ = 0;
    double texturesBefore_ = 0;
    std::chrono::steady_clock::time_point updated_{};
    std::optional<SceneLoadTime> first_;
};

// Hands the pages the allocator holds free back to the system; returns how many bytes it held
// free before (0 where the allocator cannot tell).
size_t ReturnFreeMemory();

}  // namespace ll
