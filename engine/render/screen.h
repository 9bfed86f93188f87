#pragma once
// The screen the game draws to and the quality settings that shape how it is drawn. The window
// and the renderer read these; the game's settings code writes them.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ll {

enum class WindowMode { Windowed, FullScreenDesktop };
enum class AntiAliasing { None, FXAA, SMAA, TAA };
// Off draws no shadow; Low to VeryHigh buy a finer shadow map.
enum class ShadowQuality { Off, Low, Medium, High, VeryHigh };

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
    int vsyncInterval = 1;  // frames a swap waits for when vsync is on (1 every refresh, 2 every other)
    int frameRateLimit = 60;  // 0: unlimited
    std::vector<Resolution> resolutions;  // what the display offers, filled by the window
    Resolution display{0, 0, 60};         // the display's own mode (0 x 0 when unknown)
    Resolution requested;                 // the window follows when it changes
    bool focused = true;

    // Quality.
    ShadowQuality shadows = ShadowQuality::VeryHigh;
    float shadowDistance = 150;  // metres from the camera beyond which nothing casts a shadow
    int textureLimit = 0;  // 0 full size, 1 half, 2 quarter, 3 eighth
    // The player's anti-aliasing: the most a scene's post-processing volume gets (None turns it off).
    AntiAliasing antiAliasing = AntiAliasing::TAA;
    // The 3D frame is drawn at this fraction of the screen (0.25..1) and filtered up; the UI stays sharp.
    float renderScale = 1.0f;
    float brightness = 1.0f;
    // The player's effect switches: an effect runs where the scene's post-processing volume has it
    // on and the player allows it.
    struct Effects {
        bool bloom = true;
        bool depthOfField = true;
        bool chromaticAberration = true;
        bool filmNoise = true;
        bool jitter = true;
        bool colourBleed = true;
    } effects;

    float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

ScreenState& Screen();

// Texels across the flashlight's shadow map for a quality and the 3D frame's height in lines
// (512, 768, 1024, 1536 at 1080 lines, a multiple of 64 from 256 to 2048; 0 when off).
int ShadowMapTexels(ShadowQuality quality, int frameHeight);

// Scene-wide lighting: ambient colour and distance fog.
struct Environment {
    Color ambient{0.03f, 0.03f, 0.04f, 1};
    bool fog = true;
    Color fogColor{0.01f, 0.01f, 0.015f, 1};
    float fogStart = 2.0f;
    float fogEnd = 18.0f;
};

}  // namespace ll
