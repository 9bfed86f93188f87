#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context. Works under X, under Xvfb and with
// SDL_VIDEODRIVER=offscreen (EGL, no X server); with no display at all it falls back to the
// offscreen driver, and if that fails too Open() logs what to do and returns nullptr.
//
//   auto window = Window::Open({.width = 1280, .height = 720});
//   if (!window) return 1;                       // the reason is in the log
//   engine.AddSystem(window.get());              // PollInput: events into the input actions
//   while (!window->CloseRequested()) {
//       engine.Frame(dt);                        // the renderer draws in Render()
//       window->Swap();
//       window->Pace();                          // frame-rate limit from Screen().frameRateLimit
//   }
//
// The window keeps Screen() current: width/height (drawable pixels), focused, resolutions; and
// follows it: mode, vsync, requested resolution. Input().cursorVisible/cursorLocked are applied
// every frame (a locked cursor is hidden and reports relative motion).
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/device_input.h"
#include "engine/platform/gamepad.h"
#include "engine/platform/gl_context.h"
#include "engine/platform/touch_controls.h"
#include "engine/render/screen.h"

struct SDL_Window;

namespace ll {

struct WindowOptions {
    std::string title = "lowlight";
    int width = 1280;
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
    bool vsync = true;
    bool hidden = false;  // benchmarks and tests: draw without showing anything
};

class Window : public EngineSystem {
public:
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // EngineSystem: pumps SDL events into the actions and applies Screen() and cursor wishes.
    void PollInput(InputActions& input) override;

    void Swap();
    // Sleeps out the rest of the frame when Screen().frameRateLimit is set (and vsync is off or slower).
    void Pace();
    void SetTitle(const std::string& title);

    int Width() const { return width_; }  // drawable pixels
    int Height() const { return height_; }
    bool CloseRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }
    bool Focused() const { return focused_; }
    // "x11", "offscreen", ...
    const std::string& VideoDriver() const { return driver_; }
    GLContext& Context() { return *context_; }
    DeviceInput& Devices() { return devices_; }
    Gamepads& Pads() { return pads_; }
    TouchControls& Touch() { return touch_; }
    // The touch controls' shapes, refreshed by PollInput (empty while they are hidden):
    //   renderer->SetOverlay(&window->TouchOverlay());
    const OverlayList& TouchOverlay() const { return touchOverlay_; }

    // Reads the display's modes into Screen().resolutions (largest first, one per size and rate).
    void ReadResolutions();

private:
    Window() = default;
    void ApplyScreen();
    void ApplyMode(WindowMode mode);
    void FitDisplay();
    bool ResizeOffscreen(int width, int height);
    void ApplyCursor(const InputActions& input);
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<GLContext> context_;
    DeviceInput devices_;
    Gamepads pads_;
    TouchControls touch_;
    OverlayList touchOverlay_;
    std::string driver_;
    std::string title_;
    int width_ = 0, height_ = 0;
    bool closeRequested_ = false;
    bool focused_ = true;
    // What was last applied, so that a change in Screen() is noticed.
    WindowMode appliedMode_ = WindowMode::Windowed;
    bool appliedVsync_ = true;
    int appliedInterval_ = 1;
    Resolution appliedRequest_;
    bool cursorLocked_ = false, cursorVisible_ = true;
    std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace ll
