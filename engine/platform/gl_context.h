#pragma once
// An OpenGL 3.3 core context on an SDL window, loaded through libepoxy (GLX under X, EGL with the
// offscreen driver). The window creates it; the renderer only needs it to be current.
//
//   auto ctx = GLContext::Create(sdlWindow, &error);
//   ctx->SetVsync(true);
#include <memory>
#include <string>

struct SDL_Window;

namespace ll {

class GLContext {
public:
    // Sets the attributes SDL needs before a GL window is created (call before SDL_CreateWindow).
    static void PrepareAttributes();
    // nullptr and a reason when the driver cannot give a 3.3 core context.
    static std::unique_ptr<GLContext> Create(SDL_Window* window, std::string* error);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    void MakeCurrent();
    // Moves the context onto another window of the same kind (the old window may then be destroyed).
    bool Rebind(SDL_Window* window);
    // The size of the surface the context draws into, asked of EGL or GLX rather than of SDL: when a
    // window manager ignores a full-screen request, SDL reports the size it asked for while the
    // surface keeps the old one. False when neither can tell.
    bool SurfaceSize(int& width, int& height) const;
    // Vertical sync on or off; adaptive sync is tried first when on. False if the driver refused.
    bool SetVsync(bool on);
    // Swaps wait for this many display refreshes (0 none, 1 each, 2 every other; negative: adaptive).
    // A count the driver refuses falls back to 1. False if the driver refused everything.
    bool SetSwapInterval(int frames);
    // "4.5 (Core Profile) Mesa ... llvmpipe", for the log and the system information.
    const std::string& Description() const { return description_; }

private:
    GLContext(SDL_Window* window, void* context) : window_(window), context_(context) {}
    SDL_Window* window_;
    void* context_;
    std::string description_;
};

}  // namespace ll
