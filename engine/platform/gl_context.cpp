/*
 * Creates and owns an OpenGL context for an SDL window, checks the version the driver really gave,
 * and passes the graphics details on to SystemInfo. PrepareAttributes comes first, then the
 * window, then Create. The swap-interval and surface-size calls act on whatever context is current
 * on the calling thread, not on the stored handle, so this context must be current when they are
 * used.
 */
#include "engine/platform/gl_context.h"
#include "engine/platform/system_info.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl/gl_driver.h"

namespace ll {

void GLContext::PrepareAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Nothing draws into the window with depth (the scene, pictures and shadows have targets of
    // their own; the window only gets the finished frame and the UI), so it asks for none.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

std::unique_ptr<GLContext> GLContext::Create(SDL_Window* window, std::string* error) {
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    if (!ctx) {
        if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Owned from here on, so the early return below deletes the context through the destructor.
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<GLContext> out(new GLContext(window, ctx));
    // SDL makes a new context current when it creates it, so the driver can be asked at once.
    const gl::DriverInfo driver = gl::CurrentDriver();
    // The version is major * 10 + minor: 33 means 3.3, and 21 would be reported as "2.1".
    if (driver.version < 33) {
        if (error) *error = "the OpenGL driver offers version " + std::to_string(driver.version / 10) + "." +
                            std::to_string(driver.version % 10) + ", 3.3 is needed";
        return nullptr;
    }
    out->description_ = driver.versionText + " " + (driver.renderer.empty() ? "?" : driver.renderer);
    // The settings page shows the graphics chip; its memory only where the driver tells.
    SystemInfo::Get().SetGraphics(driver.renderer.empty() ? "Unknown" : driver.renderer, driver.memoryMB);
    return out;
}

GLContext::~GLContext() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void GLContext::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

bool GLContext::SetSwapInterval(int frames) {
    // A request for 1 goes through SetVsync and so tries adaptive sync first. The fallback from a
    // refused count, say 2, goes straight to plain 1.
    if (frames == 0 || frames == 1) return SetVsync(frames == 1);
    if (SDL_GL_SetSwapInterval(frames) == 0) return true;
    return SDL_GL_SetSwapInterval(1) == 0;
}

bool GLContext::Rebind(SDL_Window* window) {
    if (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context_)) != 0) return false;
    // Stored only after SDL has accepted the move, so a refusal leaves the old window on record.
    window_ = window;
    return true;
}

// Use width and height only when this returns true: some failures leave them untouched, others
// write a zero size.
bool GLContext::SurfaceSize(int& width, int& height) const {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::strcmp(driver, "x11") != 0) {
        // Offscreen, Wayland and the console drivers draw through EGL.
        if (!epoxy_has_egl()) return false;
        EGLDisplay display = eglGetCurrentDisplay();
        EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
        EGLint w = 0, h = 0;
        if (!eglQuerySurface(display, surface, EGL_WIDTH, &w) || !eglQuerySurface(display, surface, EGL_HEIGHT, &h))
            return false;
        width = w, height = h;
        return w > 0 && h > 0;
    }
    // Under X11 the context may have come from either EGL or GLX; a current EGL context settles
    // which one to ask.
    if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) {
        EGLint w = 0, h = 0;
        EGLDisplay display = eglGetCurrentDisplay();
        EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        if (eglQuerySurface(display, surface, EGL_WIDTH, &w) && eglQuerySurface(display, surface, EGL_HEIGHT, &h)) {
            width = w, height = h;
            return w > 0 && h > 0;
        }
        // GLX knows nothing of an EGL context's surface, so there is no point in going on to it.
        return false;
    }
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return false;
    // Starting from zero makes a query that fills in nothing end in false.
    unsigned w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    width = static_cast<int>(w), height = static_cast<int>(h);
    return w > 0 && h > 0;
}

bool GLContext::SetVsync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // An interval of -1 asks for adaptive sync, where a frame that misses the refresh is shown at
    // once instead of waiting for the next. Drivers without it refuse, and plain sync is tried.
    if (SDL_GL_SetSwapInterval(-1) == 0) return true;
    return SDL_GL_SetSwapInterval(1) == 0;
}

}  // namespace ll
