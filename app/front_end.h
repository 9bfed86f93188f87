#pragma once
// What the frame loop draws to: a window with the GL renderer, or nothing (headless).
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace ll {

struct RunOptions;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Systems (renderer, device input, audio) join the engine here.
    virtual bool Attach(Engine& engine) = 0;
    virtual void Detach(Engine& engine) {}
    // After each frame: present it; false when the player closed the window.
    virtual bool Present() { return true; }
    // Writes the last composed frame as PNG; headless has none.
    virtual bool Screenshot(const std::string& path) { return false; }
    // Sleeps the rest of the frame when a frame-rate limit is set.
    virtual void Pace() {}
    // True when frames can no longer be shown (the renderer gave up); the run then stops.
    virtual bool Broken() const { return false; }
};

std::unique_ptr<FrontEnd> MakeHeadlessFrontEnd();
// nullptr with a logged reason when no window can be opened.
std::unique_ptr<FrontEnd> MakeWindowFrontEnd(const RunOptions& options);

}  // namespace ll
