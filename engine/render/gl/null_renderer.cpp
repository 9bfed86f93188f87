/*
 * Answers a headless run's screenshot request with a warning and false, writing no picture.
 */
#include "engine/render/gl/null_renderer.h"

#include "engine/core/log.h"

namespace ll {

bool NullRenderer::CaptureScreenshot(const std::string& path) const {
    Log::Warning("Headless run: no picture to write to " + path);
    return false;
}

}  // namespace ll
