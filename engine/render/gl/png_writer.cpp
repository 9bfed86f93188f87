/*
 * Writes an RGBA picture to a PNG file through stb_image_write and logs the outcome, refusing an
 * empty size or null pixels first.
 */
#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/render/gl/gl_renderer.h"

namespace ll {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Error("No picture to write to " + path);
        return false;
    }
    // Rows are tightly packed at 4 bytes a pixel, so the stride is width * 4.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        Log::Error("The screenshot could not be written to " + path);
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}

}  // namespace ll
