#include "app/front_end.h"
#include "app/game_loop.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/ui_pass.h"

namespace ll {
namespace {

// A real window (or the offscreen driver) with the GL renderer.
class WindowFrontEnd : public FrontEnd {
public:
    explicit WindowFrontEnd(const RunOptions& o) {
        options_.width = o.width;
        options_.height = o.height;
        options_.hidden = o.benchmarkFrames > 0;
    }

    bool Attach(Engine& engine) override {
        // Without a CJK font the menus cannot be read: stop with the packages to install (logged).
        if (!UIFontAvailable()) return false;
        window_ = Window::Open(options_);
        if (!window_) return false;
        renderer_ = GLRenderer::Create();
        if (!renderer_) return false;
        renderer_->SetOverlay(&window_->TouchOverlay());
        engine.AddSystem(window_.get());
        engine.AddSystem(renderer_.get());
        return true;
    }

    void Detach(Engine& engine) override {
        if (renderer_) engine.RemoveSystem(renderer_.get());
        if (window_) engine.RemoveSystem(window_.get());
        renderer_.reset();  // before the window: its GL objects die with the context
        window_.reset();
    }

    bool Present() override {
        if (Broken()) return false;
        window_->Swap();
        return !window_->CloseRequested();
    }
    bool Broken() const override { return renderer_ && renderer_->Failed(); }

    // Written when the next frame has been drawn.
    bool Screenshot(const std::string& path) override {
        if (!renderer_) return false;
        renderer_->RequestScreenshot(path);
        return true;
    }
    void Pace() override { window_->Pace(); }

private:
    WindowOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GLRenderer> renderer_;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeWindowFrontEnd(const RunOptions& options) {
    return std::make_unique<WindowFrontEnd>(options);
}

}  // namespace ll
