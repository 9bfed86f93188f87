#pragma once
// The post-processing passes after the 3D frame: a quarter-size copy of the frame (plain and bright
// parts) blurred for depth of field, colour bleed and bloom, then one full-screen pass with every
// effect (chromatic aberration, lens distortion, colour bleed, tone curve, vignette, film noise,
// tint) and the edge filter for anti-aliasing. Internal to the GL renderer.
#include <array>
#include <memory>

#include "engine/render/gl/gl_program.h"
#include "engine/render/post_volume.h"

namespace ll::gl {

struct PostInputs {
    const RenderTarget* scene = nullptr;  // colour (square-root curve) and distance / far in alpha
    float nearClip = 0.05f, farClip = 100.0f;
    float time = 0;
    float brightness = 1;
    AntiAliasing antiAliasing = AntiAliasing::None;  // the edge filter to run, if any
};

class PostChain {
public:
    PostChain() = default;
    ~PostChain();
    PostChain(const PostChain&) = delete;
    PostChain& operator=(const PostChain&) = delete;

    bool Build();
    // The quarter-size targets for a scene of this size; false if the driver refuses them.
    bool Resize(int width, int height);
    // Draws into `output`; the scene may be smaller (a render scale below 1) and is filtered up.
    void Run(const PostSettings& settings, const PostInputs& in, const RenderTarget& output);

private:
    // Two same-size colour targets drawn in one pass (the plain and the bright quarter images).
    struct Pair {
        RenderTarget a, b;
        unsigned fbo = 0;
        bool Resize(int width, int height);
        void Bind() const;
        void Release();
    };
    struct Composite {
        Program program;
        struct {
            int scene, far, bloom, blurred, texel, edgeSpan, bloomIntensity, chromatic, distortion, dof, noise,
                vignette, bleed, time, brightness, tint;
        } u{};
    };
    // One composite program per set of effects, compiled on first use.
    static constexpr int kEffectBits = 9;  // and whether the scene is as big as the output
    Composite* CompositeFor(unsigned effects);

    Program downsample_, blur_;
    std::array<std::unique_ptr<Composite>, 1 << kEffectBits> composites_;
    std::array<bool, 1 << kEffectBits> compositeFailed_{};
    Pair quarter_, blurred_;
    int width_ = 0, height_ = 0;
    unsigned emptyVao_ = 0;
    // Uniform locations, looked up once.
    struct {
        int source, texel, threshold;
    } down_{};
    struct {
        int sourceA, sourceB, stepA, stepB;
    } blurU_{};
};

}  // namespace ll::gl
