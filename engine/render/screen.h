#pragma once
// The screen the game draws to and the quality settings that shape how it is drawn. The window
// and the renderer read these; the game's settings code writes them.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ll {

enum class WindowMode { Windowed, FullScreenDesktop };
enum class AntiAliasing { None, FXAA, SMAA, TAA };
enum class ShadowQuality { Off, Low, Medium, High };

struct Resolution {
    int width = 1280;
    int height = 720;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

struct ScreenState {
    // The drawable size in pixels (what the camera projects to).
    int width = 1280;
    int height = 720;
    WindowMode mode = WindowMode::Windowed;
    bool vsync = true;
    int frameRateLimit = 60;  // 0: unlimited
    std::vector<Resolution> resolutions;  // what the display offers, filled by the window
    Resolution requested;                 // the window follows when it changes
    bool focused = true;

    // Quality.
    ShadowQuality shadows = ShadowQuality::High;
    int textureLimit = 0;  // 0 full size, 1 half, 2 quarter, 3 eighth
    // The player's anti-aliasing: the most a scene's post-processing volume gets (None turns it off).
    AntiAliasing antiAliasing = AntiAliasing::TAA;
    // The 3D frame is drawn at this fraction of the screen (0.25..1) and filtered up; the UI stays sharp.
    float renderScale = 1.0f;
    float brightness = 1.0f;

    float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

ScreenState& Screen();

// Scene-wide lighting: ambient colour and distance fog.
struct Environment {
    Color ambient{0.03f, 0.03f, 0.04f, 1};
    bool fog = true;
    Color fogColor{0.01f, 0.01f, 0.015f, 1};
    float fogStart = 2.0f;
    float fogEnd = 18.0f;
};

}  // namespace ll
