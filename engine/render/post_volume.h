#pragma once
// The post-processing volume and the retro screen effects the game switches on and off.
#include "engine/core/component.h"
#include "engine/render/screen.h"

namespace ll {

struct PostSettings {
    bool bloom = true;
    float bloomIntensity = 0.6f;
    float bloomThreshold = 0.9f;
    bool chromaticAberration = true;
    float chromaticIntensity = 0.25f;
    bool lensDistortion = false;
    float lensDistortionIntensity = 0.0f;  // -1..1
    bool depthOfField = false;
    float focusDistance = 3.0f;
    float aperture = 5.6f;
    bool filmNoise = true;
    float filmNoiseIntensity = 0.25f;
    bool vignette = true;
    float vignetteIntensity = 0.4f;
    bool ambientOcclusion = false;
    bool screenSpaceReflections = false;
    bool volumetric = false;
    bool lensFlare = false;
    bool motionBlur = false;
    AntiAliasing antiAliasing = AntiAliasing::FXAA;
    // Retro effects.
    bool jitter = false;
    float jitterIntensity = 0.5f;
    bool colourBleed = false;
    float bleedIntensity = 0.5f;
    // Full-screen tint added last (scares flash red).
    Color tint{0, 0, 0, 0};
};

class PostVolume : public Component {
public:
    PostSettings settings;
};

}  // namespace ll
