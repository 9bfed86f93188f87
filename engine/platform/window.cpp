#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "engine/core/log.h"

namespace ll {
namespace {

int gSdlUsers = 0;  // windows alive; SDL's video goes down with the last

bool InitVideo(std::string& reason) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) return true;
    reason = SDL_GetError();
    // No display: try the offscreen driver (EGL) unless the user picked a driver.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0) {
            Log::Warning("No display (" + reason + "); drawing with the offscreen video driver");
            return true;
        }
        reason += std::string("; offscreen driver: ") + SDL_GetError();
    }
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    std::string reason;
    if (!InitVideo(reason)) {
        Log::Error("No window can be opened: " + reason +
                   ". Run on a desktop, under Xvfb (xvfb-run -a lowlight), with SDL_VIDEODRIVER=offscreen, "
                   "or use --headless.");
        return nullptr;
    }
    ++gSdlUsers;
    std::unique_ptr<Window> w(new Window());
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
    w->title_ = options.title;
    GLContext::PrepareAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    const int width = std::clamp(options.width, 64, 16384), height = std::clamp(options.height, 64, 16384);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, flags);
    if (!w->window_) {
        Log::Error(std::string("The window could not be created: ") + SDL_GetError() +
                   ". Check that Mesa's OpenGL drivers are installed (libgl1-mesa-dri, libegl-mesa0).");
        return nullptr;
    }
    std::string error;
    w->context_ = GLContext::Create(w->window_, &error);
    if (!w->context_) {
        Log::Error("The window has no usable OpenGL: " + error);
        return nullptr;
    }
    Log::Info("Window " + std::to_string(width) + "x" + std::to_string(height) + " on " + w->driver_ +
              ", OpenGL " + w->context_->Description());
    ScreenState& screen = Screen();
    screen.mode = w->appliedMode_ = options.mode;
    // Opened windowed and then made full screen, so that the window really covers the display.
    if (options.mode == WindowMode::FullScreenDesktop && w->driver_ != "offscreen") w->ApplyMode(options.mode);
    screen.vsync = w->appliedVsync_ = options.vsync;
    screen.vsyncInterval = w->appliedInterval_ = options.vsync ? 1 : 0;
    w->context_->SetVsync(options.vsync);
    screen.requested = w->appliedRequest_ = {width, height, screen.requested.refreshRate};
    w->ReadResolutions();
    w->RefreshSize();
    w->pads_.OpenConnected();
    w->lastFrame_ = std::chrono::steady_clock::now();
    return w;
}

Window::~Window() {
    context_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (--gSdlUsers <= 0) {
        gSdlUsers = 0;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
}

void Window::ReadResolutions() {
    auto& list = Screen().resolutions;
    list.clear();
    SDL_DisplayMode desktop;
    const int displayIndex = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
    if (SDL_GetDesktopDisplayMode(displayIndex, &desktop) == 0 && desktop.w > 0 && desktop.h > 0)
        Screen().display = {desktop.w, desktop.h, desktop.refresh_rate > 0 ? desktop.refresh_rate : 60};
    const int count = SDL_GetNumDisplayModes(displayIndex);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(displayIndex, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
        const Resolution r{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
        if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
    }
    if (list.empty()) {
        // Offscreen and virtual displays report no modes: offer the usual sizes.
        for (Resolution r : {Resolution{1920, 1080, 60}, Resolution{1600, 900, 60}, Resolution{1280, 720, 60},
                             Resolution{1024, 576, 60}})
            list.push_back(r);
        Screen().display = list.front();
    }
    std::sort(list.begin(), list.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width > b.width;
        if (a.height != b.height) return a.height > b.height;
        return a.refreshRate > b.refreshRate;
    });
}

void Window::RefreshSize() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // The surface's own size where EGL or GLX tells it: SDL reports the size it asked for, which a
    // window manager (or none) may not have granted, and a frame drawn to that size would be cropped.
    if (!context_ || !context_->SurfaceSize(w, h)) SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) w = ww, h = wh;
    if (std::max(w, 1) == width_ && std::max(h, 1) == height_ && Screen().width == width_ &&
        Screen().height == height_)
        return;
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    Screen().width = width_;
    Screen().height = height_;
    devices_.SetPointerScale(ww > 0 ? float(width_) / ww : 1.0f, wh > 0 ? float(height_) / wh : 1.0f);
    touch_.Layout(width_, height_);
}

bool Window::ResizeOffscreen(int width, int height) {
    // The offscreen driver's drawing surface keeps the size it was made with: a new hidden window of
    // the wanted size takes over the same GL context (the renderer's objects live on).
    SDL_Window* fresh = SDL_CreateWindow(title_.c_str(), 0, 0, width, height,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!fresh) return false;
    if (!context_->Rebind(fresh)) {
        SDL_DestroyWindow(fresh);
        return false;
    }
    SDL_DestroyWindow(window_);
    window_ = fresh;
    context_->SetSwapInterval(appliedInterval_);
    return true;
}

void Window::FitDisplay() {
    // Cover the display before asking for full screen: without a window manager the request alone
    // leaves the window at its old size while SDL reports the display's.
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
}

void Window::ApplyMode(WindowMode mode) {
    if (mode == WindowMode::FullScreenDesktop) {
        FitDisplay();
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("The window mode could not be changed: ") + SDL_GetError());
    } else {
        if (SDL_SetWindowFullscreen(window_, 0) != 0)
            Log::Warning(std::string("The window mode could not be changed: ") + SDL_GetError());
        // Back to the chosen window size, centred.
        const Resolution& r = Screen().requested;
        if (r.width >= 64 && r.height >= 64) SDL_SetWindowSize(window_, r.width, r.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void Window::PollInput(InputActions& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closeRequested_ = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSize(); break;
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        // Moved to another display: a full-screen window covers the new one.
                        ReadResolutions();
                        if (appliedMode_ == WindowMode::FullScreenDesktop && driver_ != "offscreen") ApplyMode(appliedMode_);
                        RefreshSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        devices_.ReleaseAll(input);  // keys let go while away would stay held
                        touch_.ReleaseAll(input);
                        break;
                    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                    default: break;
                }
                break;
            case SDL_DISPLAYEVENT:
                // A display came, went or turned: the offered sizes change, a full screen refits.
                ReadResolutions();
                if (appliedMode_ == WindowMode::FullScreenDesktop && driver_ != "offscreen") ApplyMode(appliedMode_);
                RefreshSize();
                break;
            default:
                if (devices_.HandleEvent(e, input)) break;
                if (pads_.HandleEvent(e, input)) break;
                touch_.HandleEvent(e, input);
                break;
        }
    }
    pads_.Update(input, Engine::Exists() ? Time().UnscaledDeltaTime() : 1.0f / 60.0f);
    Screen().focused = focused_;
    touchOverlay_.Clear();
    touch_.BuildOverlay(touchOverlay_, input);
    ApplyScreen();
    ApplyCursor(input);
}

void Window::ApplyScreen() {
    ScreenState& screen = Screen();
    if (screen.mode != appliedMode_ && driver_ == "offscreen") {
        // The offscreen driver has no display to fill and its drawing surface keeps the window's
        // first size, so a "full screen" there would only crop the picture: stay windowed.
        appliedMode_ = screen.mode;
    } else if (screen.mode != appliedMode_) {
        appliedMode_ = screen.mode;
        appliedRequest_ = screen.requested;  // leaving full screen restores the requested size
        ApplyMode(screen.mode);
        RefreshSize();
    }
    const int interval = screen.vsync ? (screen.vsyncInterval != 0 ? screen.vsyncInterval : 1) : 0;
    if (screen.vsync != appliedVsync_ || interval != appliedInterval_) {
        if (!context_->SetSwapInterval(interval)) Log::Warning("The driver refused to change vertical sync");
        appliedVsync_ = screen.vsync;
        appliedInterval_ = interval;
    }
    if (!(screen.requested == appliedRequest_)) {
        appliedRequest_ = screen.requested;
        const Resolution r = screen.requested;
        if (r.width < 64 || r.height < 64 || r.width > 16384 || r.height > 16384) {
            Log::Warning("Ignored a window size of " + std::to_string(r.width) + "x" + std::to_string(r.height));
        } else if (driver_ == "offscreen") {
            if (!ResizeOffscreen(r.width, r.height)) Log::Warning(std::string("The picture could not be resized: ") + SDL_GetError());
            RefreshSize();
        } else if (appliedMode_ == WindowMode::Windowed) {
            SDL_SetWindowSize(window_, r.width, r.height);
            RefreshSize();
        }
        // In full screen the size waits until the window is windowed again.
    }
    // A surface that changed size without an event (some drivers never send one) is caught here.
    RefreshSize();
}

void Window::ApplyCursor(const InputActions& input) {
    const bool lock = input.cursorLocked && focused_;
    if (lock != cursorLocked_) {
        SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
        cursorLocked_ = lock;
    }
    const bool visible = input.cursorVisible && !lock;
    if (visible != cursorVisible_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        cursorVisible_ = visible;
    }
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::Pace() {
    using namespace std::chrono;
    const int limit = Screen().frameRateLimit;
    auto now = steady_clock::now();
    if (limit > 0) {
        const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / limit));
        const auto due = lastFrame_ + frame;
        if (now < due) {
            std::this_thread::sleep_until(due);
            now = steady_clock::now();
        }
        // After a stall start afresh rather than racing to catch up.
        lastFrame_ = now - due > frame ? now : due;
        if (lastFrame_ > now) lastFrame_ = now;
    } else {
        lastFrame_ = now;
    }
}

void Window::SetTitle(const std::string& title) {
    title_ = title;
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace ll
