/*
 * Fills a DriverInfo from the current context, leaving the defaults in place for whatever the
 * driver does not report.
 */
#include "engine/render/gl/gl_driver.h"

#include <epoxy/gl.h>

namespace ll::gl {

DriverInfo CurrentDriver() {
    DriverInfo info;
    info.version = epoxy_gl_version();
    if (info.version < 33) return info;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    info.versionText = version ? version : "?";
    if (renderer) info.renderer = renderer;
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(0x9047 /* GL_GPU_MEMORY_TOTAL_AVAILABLE_MEMORY_NVX */, &kb);
        // The extension reports kilobytes; the division rounds down, so 6291456 gives 6144.
        info.memoryMB = kb / 1024;
    }
    return info;
}

}  // namespace ll::gl
