#pragma once
// The OpenGL 3.3 renderer: draws the active scene's mesh renderers lit by its lights (the nearest
// 8 per object, up to 64 per scene, one shadowed spot light: the flashlight), with fog, then the
// post-processing volume's effects and anti-aliasing, then the UI (the scene's canvases, through
// the UI draw list) and the overlay (touch controls), straight into the window's framebuffer.
// Thin boxes longer than a few metres (floors, walls, ceilings) are drawn in tiles of about two
// metres, each lit only by the lights that reach it. Objects that take the same lights and mesh are
// drawn in one instanced call (see scene_items.h): software rasterisers pay for every draw call on
// the application's thread.
//
//   auto window = Window::Open({});              // a GL context must be current
//   auto renderer = GLRenderer::Create();        // nullptr (logged) if the shaders fail
//   engine.AddSystem(renderer.get());            // Render() draws each frame
//   renderer->CaptureScreenshot("/tmp/shot.png");
//
// Destroy the renderer before the window (its GL objects die with the context). A window run
// should check UIFontAvailable() (ui_pass.h) first and stop if it logs that no font is installed.
// The environment comes from the scene's EnvironmentVolume, else SetEnvironment's value; the
// effects from the first active PostVolume (none: no effects, no anti-aliasing). Quality comes
// from Screen(): shadows (Off/Low/Medium/High/VeryHigh: none, 512, 768, 1024, 1536 texels at 1080 lines,
// in proportion to the frame's height, one filtered tap; no caster beyond the shadow distance), the
// player's effect switches (an effect runs only where both the volume and the player have it), texture
// limit, brightness, render scale and the anti-aliasing cap (the lower of it and the volume's mode
// is drawn). SMAA and TAA use the FXAA-class filter with a wider edge search.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/gl/overlay.h"
#include "engine/render/post_volume.h"
#include "engine/render/screen.h"

namespace ll {

class Camera;
class Light;
class MeshRenderer;

struct RenderStats {
    int drawCalls = 0;
    int objectsDrawn = 0;
    int objectsCulled = 0;
    int lights = 0;
    int shadowCasters = 0;
    long long triangles = 0;  // drawn in the camera's view and the shadow map
};

class GLRenderer : public EngineSystem {
public:
    static std::unique_ptr<GLRenderer> Create();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // The renderer of this process (the last created and alive), or nullptr.
    static GLRenderer* Current();

    void Render(Scene& scene) override { RenderFrame(scene); }
    // Draws the scene at Screen()'s size and copies the frame to the default framebuffer.
    void RenderFrame(Scene& scene);

    void SetEnvironment(const Environment& environment) { environment_ = environment; }
    // Shapes drawn over everything each frame; the list must outlive its use (nullptr: none).
    void SetOverlay(const OverlayList* overlay) { overlay_ = overlay; }
    // The 3D frame is drawn at this fraction of the screen (0.25..1) and filtered up before the
    // effects' final pass and the UI, which stay sharp: the speed knob for software rasterisers.
    void SetRenderScale(float scale) { renderScale_ = scale < 0.25f ? 0.25f : (scale > 1 ? 1 : scale); }
    float RenderScale() const { return renderScale_; }
    // Things wholly behind walls, floors and cupboards are not drawn (on unless switched off).
    void SetOcclusionCulling(bool on);
    // The UI (every canvas of the scene) over the 3D frame; on by default.
    void SetDrawUI(bool draw) { drawUI_ = draw; }
    // Copy the composed frame to the window's framebuffer (off for benchmarks of the passes alone).
    void SetPresent(bool present) { present_ = present; }

    // The last composed frame, RGBA, top row first. In a window, call between Render and Swap
    // (after the swap the window's back buffer is undefined).
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // Writes the last composed frame as PNG now (same timing rule); false (logged) on failure.
    bool CaptureScreenshot(const std::string& path) const;
    // Writes the next frame as PNG as soon as it is drawn (safe to call at any time).
    void RequestScreenshot(const std::string& path) { pendingShot_ = path; }

    const RenderStats& Stats() const { return stats_; }
    // True once the frame's targets could not be made even at the smallest size: nothing more is
    // drawn, and the game should stop (it says why in the log).
    bool Failed() const { return failed_; }
    // Below 1 when the driver refused targets at the asked size and the 3D frame is drawn smaller.
    float FallbackScale() const { return fallbackScale_; }
    // Blocks until the GPU has finished the frame (benchmarks time whole frames with it).
    void WaitForGpu() const;

    // The pictures made from the scene (engine/render/pictures.h), by name: 0 when none has that name.
    unsigned PictureTexture(const std::string& name) const;

private:
    GLRenderer();
    void MakePictures(Scene& scene);
    // The frame's passes that need the renderer's own switches (gl_renderer.cpp).
    bool PrepareTargets(int width, int height, int& sceneWidth, int& sceneHeight);
    PostSettings FrameEffects(const ScreenState::Effects& allowed) const;
    void DrawEffects(const PostSettings& post, int width, int height);
    void DrawOnTop(const Environment& env, int width, int height);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Environment environment_;
    const OverlayList* overlay_ = nullptr;
    std::string pendingShot_;
    bool present_ = true;
    bool drawUI_ = true;
    float renderScale_ = 1;
    float fallbackScale_ = 1;
    bool failed_ = false;
    RenderStats stats_;
    bool makingPictures_ = false;
    const PostSettings* pictureEffects_ = nullptr;
};

// Writes the current renderer's last frame as PNG (between Render and Swap); false without one.
bool CaptureScreenshot(const std::string& path);
// RGBA rows, top first, into a PNG file; false (logged) if it cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace ll
