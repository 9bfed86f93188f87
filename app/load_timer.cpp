/*
 * Brackets one frame and, if the scene load count moved in between, splits the time since that
 * build began into build, start, first draw and heap trim. BeginFrame takes the baselines,
 * PostLateUpdate stamps the end of the update, and EndFrame does the arithmetic, so they must run
 * in that order.
 */
#include "app/load_timer.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/render/gl/surface_texture.h"

namespace ll {

void LoadTimer::BeginFrame(const Engine& engine) {
    loadsBefore_ = engine.scenes.LoadCount();
    texturesBefore_ = SurfaceBuildMs();
    // Cleared so that a stamp left by an earlier frame can't pass for this frame's update.
    updated_ = {};
}

std::optional<SceneLoadTime> LoadTimer::EndFrame(const Engine& engine) {
    if (engine.scenes.LoadCount() == loadsBefore_) return std::nullopt;
    using Ms = std::chrono::duration<double, std::milli>;
    const auto presented = std::chrono::steady_clock::now();
    const size_t heldFree = ReturnFreeMemory();
    const auto now = std::chrono::steady_clock::now();
    const SceneBuildTiming& b = engine.scenes.LastBuild();
    SceneLoadTime t;
    t.scene = engine.scenes.ActiveBuildIndex();
    t.totalMs = Ms(now - b.started).count();
    t.trimMs = Ms(now - presented).count();
    t.buildMs = b.buildMs;
    // A frame that stopped before its update (no active scene) has no start of its own.
    const auto updated = updated_ == std::chrono::steady_clock::time_point{} ? presented : updated_;
    // With a 100 ms build, an update ending at 130, a total of 180 and a trim of 10, start is 30
    // and draw is 40.
    t.startMs = std::max(0.0, Ms(updated - b.started).count() - t.buildMs);
    t.drawMs = std::max(0.0, t.totalMs - t.buildMs - t.startMs - t.trimMs);
    t.texturesMs = SurfaceBuildMs() - texturesBefore_;
    char line[240];
    std::snprintf(line, sizeof line,
                  "Scene %d loaded in %.1f ms: build %.1f, start %.1f, first draw %.1f (surface images %.1f), "
                  "%.1f MB of free heap returned in %.1f",
                  t.scene, t.totalMs, t.buildMs, t.startMs, t.drawMs, t.texturesMs, heldFree / 1048576.0, t.trimMs);
    Log::Info(line);
    if (!first_) first_ = t;
    return t;
}

size_t ReturnFreeMemory() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    malloc_trim(0);
    return info.fordblks;
#else
    return 0;
#endif
}

}  // namespace ll
