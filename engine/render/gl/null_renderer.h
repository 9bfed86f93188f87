#pragma once
// The renderer of headless runs: draws nothing, counts frames, and answers screenshots with a
// clear log line (there is no picture without a window).
//
//   NullRenderer renderer;
//   engine.AddSystem(&renderer);
#include <cstdint>
#include <string>

#include "engine/core/engine.h"

namespace ll {

class NullRenderer : public EngineSystem {
public:
    void Render(Scene& scene) override { ++frames_; }
    uint64_t Frames() const { return frames_; }
    bool CaptureScreenshot(const std::string& path) const;

private:
    uint64_t frames_ = 0;
};

}  // namespace ll
