#pragma once
// The post-processing passes after the 3D frame: bloom, depth of field, the composite (chromatic
// aberration, lens distortion, colour bleed, tone curve, vignette, film noise, tint) and the edge
// filter for anti-aliasing. Internal to the GL renderer.
#include "engine/render/gl/gl_program.h"
#include "engine/render/post_volume.h"

namespace ll::gl {

struct PostInputs {
    const RenderTarget* scene = nullptr;  // HDR colour and depth
    float nearClip = 0.05f, farClip = 100.0f;
    float time = 0;
    float brightness = 1;
};

class PostChain {
public:
    bool Build();
    // Draws into `output` (already sized like the scene).
    void Run(const PostSettings& settings, const PostInputs& in, const RenderTarget& output);

private:
    void Resize(int width, int height);
    void Blur(const RenderTarget& src, const RenderTarget& tmp, const RenderTarget& dst);

    Program downsample_, blur_, composite_, edge_;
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
        int scene, depth, bloom, blurred, texel, bloomIntensity, chromatic, distortion, dof, clip, noise, vignette,
            bleed, time, brightness, tint;
    } comp_{};
    struct {
        int source, texel, quality;
    } edgeU_{};
};

}  // namespace ll::gl
