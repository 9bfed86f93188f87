#pragma once
// The post-processing passes after the 3D frame: bloom, depth of field, the composite (chromatic
// aberration, lens distortion, colour bleed, tone curve, vignette, film noise, tint) and the edge
// filter for anti-aliasing. Internal to the GL renderer.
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
};

class PostChain {
public:
    bool Build();
    // Draws into `output`; the scene may be smaller (a render scale below 1) and is filtered up.
    void Run(const PostSettings& settings, const PostInputs& in, const RenderTarget& output);

private:
    void Resize(int width, int height, int outWidth, int outHeight);
    void Blur(const RenderTarget& src, const RenderTarget& tmp, const RenderTarget& dst);

    struct Composite {
        Program program;
        struct {
            int scene, far, bloom, blurred, texel, bloomIntensity, chromatic, distortion, dof, noise, vignette,
                bleed, time, brightness, tint;
        } u{};
    };
    // One composite program per set of effects, compiled on first use.
    static constexpr int kEffectBits = 7;
    Composite* CompositeFor(unsigned effects);

    Program downsample_, blur_, edge_;
    std::array<std::unique_ptr<Composite>, 1 << kEffectBits> composites_;
    std::array<bool, 1 << kEffectBits> compositeFailed_{};
    RenderTarget half_, quarter_, quarterTmp_, blurHalf_, blurHalfTmp_, ldr_;
    int width_ = 0, height_ = 0;
    unsigned emptyVao_ = 0;
    // Uniform locations, looked up once.
    struct {
        int source, texel, threshold;
    } down_{};
    struct {
        int source, step;
    } blurU_{};
    struct {
        int source, texel, quality;
    } edgeU_{};
};

}  // namespace ll::gl
