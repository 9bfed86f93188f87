#include "engine/render/gl/post_chain.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/gl/shader_sources.h"

namespace ll::gl {

bool PostChain::Build() {
    using namespace shaders;
    if (!downsample_.Build("downsample", kFullscreenVertex, kDownsampleFragment) ||
        !blur_.Build("blur", kFullscreenVertex, kBlurFragment) ||
        !edge_.Build("edge filter", kFullscreenVertex, kEdgeFilterFragment) || !CompositeFor(0) || !CompositeFor(0x7f))
        return false;
    down_ = {downsample_.Uniform("uSource"), downsample_.Uniform("uTexel"), downsample_.Uniform("uThreshold")};
    blurU_ = {blur_.Uniform("uSource"), blur_.Uniform("uStep")};
    edgeU_ = {edge_.Uniform("uSource"), edge_.Uniform("uTexel"), edge_.Uniform("uQuality")};
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

PostChain::Composite* PostChain::CompositeFor(unsigned effects) {
    effects &= (1u << kEffectBits) - 1;
    if (composites_[effects]) return composites_[effects].get();
    if (compositeFailed_[effects]) return nullptr;
    static constexpr const char* kNames[kEffectBits] = {"BLOOM", "CHROMA", "DISTORT", "DOF", "NOISE", "VIGNETTE", "BLEED"};
    std::string defines;
    for (int i = 0; i < kEffectBits; ++i)
        if (effects & (1u << i)) defines += std::string("#define ") + kNames[i] + "\n";
    auto c = std::make_unique<Composite>();
    if (!c->program.Build("composite", shaders::kFullscreenVertex, shaders::kCompositeFragment, defines)) {
        compositeFailed_[effects] = true;
        return nullptr;
    }
    const Program& p = c->program;
    c->u = {p.Uniform("uScene"),  p.Uniform("uFar"),  p.Uniform("uBloom"),      p.Uniform("uBlurred"),
            p.Uniform("uTexel"),  p.Uniform("uBloomIntensity"), p.Uniform("uChromatic"), p.Uniform("uDistortion"),
            p.Uniform("uDof"),    p.Uniform("uNoise"),      p.Uniform("uVignette"),
            p.Uniform("uBleed"),  p.Uniform("uTime"),   p.Uniform("uBrightness"), p.Uniform("uTint")};
    composites_[effects] = std::move(c);
    return composites_[effects].get();
}

void PostChain::Resize(int width, int height, int outWidth, int outHeight) {
    if (width == width_ && height == height_ && outWidth == ldr_.width && outHeight == ldr_.height) return;
    width_ = width;
    height_ = height;
    const int hw = std::max(1, width / 2), hh = std::max(1, height / 2);
    const int qw = std::max(1, width / 4), qh = std::max(1, height / 4);
    // 8-bit targets throughout: software rasterisers sample them on their fast path.
    half_.Resize(hw, hh, GL_RGBA8, false);
    quarter_.Resize(qw, qh, GL_RGBA8, false);
    quarterTmp_.Resize(qw, qh, GL_RGBA8, false);
    blurHalf_.Resize(hw, hh, GL_RGBA8, false);
    blurHalfTmp_.Resize(hw, hh, GL_RGBA8, false);
    ldr_.Resize(outWidth, outHeight, GL_RGBA8, false);
}

void PostChain::Blur(const RenderTarget& src, const RenderTarget& tmp, const RenderTarget& dst) {
    blur_.Use();
    glUniform1i(blurU_.source, 0);
    glActiveTexture(GL_TEXTURE0);
    tmp.Bind();
    glBindTexture(GL_TEXTURE_2D, src.color);
    glUniform2f(blurU_.step, 1.0f / src.width, 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    dst.Bind();
    glBindTexture(GL_TEXTURE_2D, tmp.color);
    glUniform2f(blurU_.step, 0, 1.0f / tmp.height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostChain::Run(const PostSettings& s, const PostInputs& in, const RenderTarget& output) {
    Resize(in.scene->width, in.scene->height, output.width, output.height);
    glBindVertexArray(emptyVao_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    auto downsample = [&](const RenderTarget& src, const RenderTarget& dst, float threshold) {
        downsample_.Use();
        glUniform1i(down_.source, 0);
        glUniform2f(down_.texel, 0.5f / src.width, 0.5f / src.height);
        glUniform1f(down_.threshold, threshold);
        dst.Bind();
        glBindTexture(GL_TEXTURE_2D, src.color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    };
    // One half-size copy of the frame feeds both the glow and the out-of-focus blur.
    if (s.bloom || s.depthOfField) downsample(*in.scene, half_, -1);
    if (s.bloom) {
        downsample(half_, quarter_, std::max(0.0f, s.bloomThreshold));
        Blur(quarter_, quarterTmp_, quarter_);
        Blur(quarter_, quarterTmp_, quarter_);  // twice: a wide, soft glow
    }
    if (s.depthOfField) Blur(half_, blurHalfTmp_, blurHalf_);

    const bool filter = s.antiAliasing != AntiAliasing::None;
    const RenderTarget& composed = filter ? ldr_ : output;
    composed.Bind();
    const unsigned effects = (s.bloom ? 1u : 0u) | (s.chromaticAberration ? 2u : 0u) |
                             (s.lensDistortion && s.lensDistortionIntensity != 0 ? 4u : 0u) | (s.depthOfField ? 8u : 0u) |
                             (s.filmNoise ? 16u : 0u) | (s.vignette ? 32u : 0u) | (s.colourBleed ? 64u : 0u);
    Composite* composite = CompositeFor(effects);
    if (!composite) composite = CompositeFor(0);  // built at start, so always there
    const auto& comp_ = composite->u;
    composite->program.Use();
    glUniform1i(comp_.scene, 0);
    glUniform1i(comp_.bloom, 2);
    glUniform1i(comp_.blurred, 3);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, in.scene->color);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, quarter_.color);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, blurHalf_.color);
    glUniform2f(comp_.texel, 1.0f / in.scene->width, 1.0f / in.scene->height);
    glUniform1f(comp_.bloomIntensity, s.bloom ? std::max(0.0f, s.bloomIntensity) : 0);
    glUniform1f(comp_.chromatic, s.chromaticAberration ? std::clamp(s.chromaticIntensity, 0.0f, 1.0f) : 0);
    glUniform1f(comp_.distortion, s.lensDistortion ? std::clamp(s.lensDistortionIntensity, -1.0f, 1.0f) : 0);
    // A wider aperture (smaller f-number) blurs more away from the focus distance.
    glUniform3f(comp_.dof, std::max(0.1f, s.focusDistance), 2.8f / std::max(0.5f, s.aperture), s.depthOfField ? 1 : 0);
    glUniform1f(comp_.far, in.farClip);
    glUniform1f(comp_.noise, s.filmNoise ? std::clamp(s.filmNoiseIntensity, 0.0f, 1.0f) : 0);
    glUniform1f(comp_.vignette, s.vignette ? std::clamp(s.vignetteIntensity, 0.0f, 1.0f) : 0);
    glUniform1f(comp_.bleed, s.colourBleed ? std::clamp(s.bleedIntensity, 0.0f, 1.0f) : 0);
    glUniform1f(comp_.time, in.time);
    glUniform1f(comp_.brightness, std::clamp(in.brightness, 0.0f, 4.0f));
    glUniform4f(comp_.tint, s.tint.r, s.tint.g, s.tint.b, s.tint.a);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    if (filter) {
        output.Bind();
        edge_.Use();
        glUniform1i(edgeU_.source, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, ldr_.color);
        glUniform2f(edgeU_.texel, 1.0f / ldr_.width, 1.0f / ldr_.height);
        // SMAA and TAA share the same filter with a wider edge search.
        glUniform1f(edgeU_.quality, s.antiAliasing == AntiAliasing::FXAA ? 0.0f : 1.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace ll::gl
