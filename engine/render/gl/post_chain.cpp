#include "engine/render/gl/post_chain.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/shader_sources.h"

namespace ll::gl {
namespace {

constexpr unsigned kBloom = 1, kChroma = 2, kDistort = 4, kDof = 8, kNoise = 16, kVignette = 32, kBleed = 64,
                   kEdges = 128, kSameSize = 256;

}  // namespace

bool PostChain::Pair::Resize(int width, int height) {
    if (!a.Resize(width, height, GL_RGBA8, false) || !b.Resize(width, height, GL_RGBA8, false)) return false;
    if (!fbo) glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, a.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, b.color, 0);
    const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
    glDrawBuffers(2, buffers);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) Log::Error("The paired post-processing target of " + std::to_string(width) + "x" + std::to_string(height) + " is not complete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void PostChain::Pair::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, a.width, a.height);
}

void PostChain::Pair::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    fbo = 0;
    a.Release();
    b.Release();
}

PostChain::~PostChain() {
    quarter_.Release();
    blurred_.Release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool PostChain::Build() {
    using namespace shaders;
    // The composite is compiled for the first frame's set of effects when it comes: one made
    // now for none would be thrown away at once in every scene with effects.
    if (!downsample_.Build("downsample", kFullscreenVertex, kDownsampleFragment) ||
        !blur_.Build("blur", kFullscreenVertex, kBlurFragment))
        return false;
    down_ = {downsample_.Uniform("uSource"), downsample_.Uniform("uTexel"), downsample_.Uniform("uThreshold")};
    blurU_ = {blur_.Uniform("uSourceA"), blur_.Uniform("uSourceB"), blur_.Uniform("uStepA"), blur_.Uniform("uStepB")};
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

PostChain::Composite* PostChain::CompositeFor(unsigned effects) {
    effects &= (1u << kEffectBits) - 1;
    if (composites_[effects]) return composites_[effects].get();
    if (compositeFailed_[effects]) return nullptr;
    static constexpr const char* kNames[kEffectBits] = {"BLOOM", "CHROMA",   "DISTORT", "DOF",      "NOISE",
                                                        "VIGNETTE", "BLEED", "EDGES", "SAME_SIZE"};
    std::string defines;
    for (int i = 0; i < kEffectBits; ++i)
        if (effects & (1u << i)) defines += std::string("#define ") + kNames[i] + "\n";
    auto c = std::make_unique<Composite>();
    if (!c->program.Build("composite", shaders::kFullscreenVertex, shaders::kCompositeFragment, defines)) {
        compositeFailed_[effects] = true;
        return nullptr;
    }
    const Program& p = c->program;
    c->u = {p.Uniform("uScene"),     p.Uniform("uFar"),        p.Uniform("uBloom"),   p.Uniform("uBlurred"),
            p.Uniform("uTexel"),     p.Uniform("uEdgeSpan"),   p.Uniform("uBloomIntensity"),
            p.Uniform("uChromatic"), p.Uniform("uDistortion"), p.Uniform("uDof"),     p.Uniform("uNoise"),
            p.Uniform("uVignette"),  p.Uniform("uBleed"),      p.Uniform("uTime"),    p.Uniform("uBrightness"),
            p.Uniform("uTint")};
    composites_[effects] = std::move(c);
    return composites_[effects].get();
}

bool PostChain::Resize(int width, int height) {
    if (width == width_ && height == height_) return true;
    width_ = height_ = 0;
    // 8-bit targets throughout: software rasterisers sample them on their fast path.
    const int qw = std::max(1, width / 4), qh = std::max(1, height / 4);
    if (!quarter_.Resize(qw, qh) || !blurred_.Resize(qw, qh)) return false;
    width_ = width;
    height_ = height;
    return true;
}

void PostChain::Run(const PostSettings& s, const PostInputs& in, const RenderTarget& output) {
    Resize(in.scene->width, in.scene->height);
    glBindVertexArray(emptyVao_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);

    const bool bleed = s.colourBleed && s.bleedIntensity > 0;
    // The glow, the out-of-focus blur and the smeared chroma all come from one quarter-size pair.
    if (s.bloom || s.depthOfField || bleed) {
        downsample_.Use();
        glUniform1i(down_.source, 0);
        glUniform2f(down_.texel, 1.0f / in.scene->width, 1.0f / in.scene->height);
        glUniform1f(down_.threshold, std::max(0.0f, s.bloomThreshold));
        quarter_.Bind();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, in.scene->color);
        glDrawArrays(GL_TRIANGLES, 0, 3);

        // One blur pass: a separable pair would cost a second pass over both images for a softness
        // nobody sees through the upscale.
        blur_.Use();
        glUniform1i(blurU_.sourceA, 0);
        glUniform1i(blurU_.sourceB, 1);
        const float tw = 1.0f / quarter_.a.width, th = 1.0f / quarter_.a.height;
        constexpr float kPlainReach = 1.2f, kBloomReach = 3.0f;  // in quarter texels
        blurred_.Bind();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, quarter_.a.color);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, quarter_.b.color);
        glUniform2f(blurU_.stepA, tw * kPlainReach, th * kPlainReach);
        glUniform2f(blurU_.stepB, tw * kBloomReach, th * kBloomReach);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    const bool edges = in.antiAliasing != AntiAliasing::None;
    output.Bind();
    unsigned effects = (s.bloom ? kBloom : 0u) | (s.chromaticAberration ? kChroma : 0u) |
                             (s.lensDistortion && s.lensDistortionIntensity != 0 ? kDistort : 0u) |
                             (s.depthOfField ? kDof : 0u) | (s.filmNoise ? kNoise : 0u) | (s.vignette ? kVignette : 0u) |
                             (bleed ? kBleed : 0u) | (edges ? kEdges : 0u);
    // A scene as big as the output and not distorted: each pixel reads its own texel, unfiltered.
    const bool sameSize = in.scene->width == output.width && in.scene->height == output.height && !(effects & kDistort);
    effects |= sameSize ? kSameSize : 0u;
    Composite* composite = CompositeFor(effects);
    // The plain one is the fallback when a set of effects does not compile, kept only while in use.
    if (composite && effects != 0) composites_[0].reset();
    if (!composite) composite = CompositeFor(0);
    if (!composite) return;  // the driver refused even the plain pass (logged when it did)
    const auto& u = composite->u;
    composite->program.Use();
    glUniform1i(u.scene, 0);
    glUniform1i(u.bloom, 2);
    glUniform1i(u.blurred, 3);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, in.scene->color);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, blurred_.b.color);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, blurred_.a.color);
    glUniform2f(u.texel, 1.0f / in.scene->width, 1.0f / in.scene->height);
    // SMAA and TAA reach a little further across the edge than FXAA.
    glUniform1f(u.edgeSpan, in.antiAliasing == AntiAliasing::FXAA ? 0.5f : 0.75f);
    glUniform1f(u.bloomIntensity, s.bloom ? std::max(0.0f, s.bloomIntensity) : 0);
    glUniform1f(u.chromatic, s.chromaticAberration ? std::clamp(s.chromaticIntensity, 0.0f, 1.0f) : 0);
    glUniform1f(u.distortion, s.lensDistortion ? std::clamp(s.lensDistortionIntensity, -1.0f, 1.0f) : 0);
    // A wider aperture (smaller f-number) blurs more away from the focus distance.
    glUniform3f(u.dof, std::max(0.1f, s.focusDistance), 2.8f / std::max(0.5f, s.aperture), s.depthOfField ? 1 : 0);
    glUniform1f(u.far, in.farClip);
    glUniform1f(u.noise, s.filmNoise ? std::clamp(s.filmNoiseIntensity, 0.0f, 1.0f) : 0);
    glUniform1f(u.vignette, s.vignette ? std::clamp(s.vignetteIntensity, 0.0f, 1.0f) : 0);
    glUniform1f(u.bleed, bleed ? std::clamp(s.bleedIntensity, 0.0f, 1.0f) : 0);
    glUniform1f(u.time, in.time);
    glUniform1f(u.brightness, std::clamp(in.brightness, 0.0f, 4.0f));
    glUniform4f(u.tint, s.tint.r, s.tint.g, s.tint.b, s.tint.a);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace ll::gl
