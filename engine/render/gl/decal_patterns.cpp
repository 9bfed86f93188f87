// Blood and dirt shapes, one per square, fading to nothing at its border. Down the wall is -v.
// The colour is light here: the decal's mesh colour (near-black red for blood) sets the tone, and
// thick blood is darker still. Thick wet blood is smooth (a glint under the flashlight); thin
// smears are drier.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/gl/surface_patterns.h"

namespace ll::surface {
namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-8f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Coverage 0..1 with a soft edge of `soft` from a signed distance (negative inside).
float Cover(float d, float soft) { return 1 - glm::smoothstep(-soft, soft, d); }

Texel Blood(float coverage, float thickness, float u, float v) {
    Texel t;
    t.alpha = std::clamp(coverage, 0.0f, 1.0f);
    const float clot = Noise(u * 24, v * 24, 24, 201);
    t.albedo = Vec3(0.95f - 0.45f * thickness - 0.1f * clot);
    t.height = 0.0015f * thickness * t.alpha;
    t.roughness = glm::mix(0.45f, 0.06f, thickness) + 0.05f * clot;
    return t;
}

// A burst of blood: a ragged centre, flung drops stretched outward, and drips running down.
Texel Splatter(float u, float v) {
    const Vec2 p(u - 0.5f, v - 0.55f);
    const float r = glm::length(p), a = std::atan2(p.y, p.x);
    const float ragged = 0.14f + 0.05f * Noise(a * 1.2f + 4, 0.5f, 8, 211) + 0.02f * Noise(a * 5 + 9, 1.5f, 32, 212);
    // The drops and drips are the same for every texel: placed once.
    struct Drop {
        Vec2 c, along;
        float rad;
    };
    struct Drip {
        Vec2 a0, b0;
        float top, len, w;
    };
    struct Layout {
        std::array<Drop, 18> drops;
        std::array<Drip, 4> drips;
    };
    static const Layout layout = [] {
        Layout l;
        for (int i = 0; i < 18; ++i) {
            const float ang = Rand(i, 0, 213) * 2 * kPi, dist = 0.2f + 0.2f * Rand(i, 1, 214);
            const float rad = 0.008f + 0.02f * Rand(i, 2, 215) * (1 - dist);
            const Vec2 c(std::cos(ang) * dist, std::sin(ang) * dist);
            l.drops[i] = {c, glm::normalize(c), rad};
        }
        for (int i = 0; i < 4; ++i) {
            const float x = (Rand(i, 3, 216) - 0.5f) * 0.22f, top = -0.05f, len = 0.12f + 0.25f * Rand(i, 4, 217);
            const float w = 0.006f + 0.006f * Rand(i, 5, 218);
            l.drips[i] = {Vec2(x, top), Vec2(x + 0.01f * (Rand(i, 6, 219) - 0.5f), top - len), top, len, w};
        }
        return l;
    }();
    float d = r - ragged;
    for (const Drop& drop : layout.drops) {
        // Drops are drawn out along their flight.
        const Vec2 q = p - drop.c;
        const float dx = glm::dot(q, drop.along) * 0.45f, dy = glm::dot(q, Vec2(-drop.along.y, drop.along.x));
        d = std::min(d, std::hypot(dx, dy) - drop.rad);
    }
    // Drips from the lower edge of the centre down the wall, each ending in a bead.
    for (const Drip& drip : layout.drips) {
        d = std::min(d, SegmentDistance(p, drip.a0, drip.b0) - drip.w * (1.0f - 0.3f * (drip.top - p.y) / drip.len));
        d = std::min(d, glm::length(p - drip.b0) - drip.w * 1.6f);
    }
    const float cover = Cover(d, 0.006f);
    const float thick = glm::smoothstep(0.0f, 0.12f, -d + 0.02f) * (0.7f + 0.3f * Noise(u * 8, v * 8, 8, 220));
    return Blood(cover, thick, u, v);
}

// A wiped smear along u: streaks from the fingers of the hand that wiped it, thinning out.
Texel Smear(float u, float v) {
    const float x = (u - 0.12f) / 0.76f;
    const float width = 0.12f + 0.08f * std::sin(x * 3 + 1) + 0.03f * Noise(u * 6, 0.5f, 6, 231);
    const float across = std::abs(v - 0.5f - 0.05f * std::sin(x * 4));
    const float body = Cover(across - width, 0.02f) * glm::smoothstep(-0.02f, 0.06f, x) * (1 - glm::smoothstep(0.65f, 1.02f, x));
    const float streaks = glm::smoothstep(0.3f, 0.7f, Noise(u * 3, v * 70, 70, 232));
    const float fade = 1 - 0.7f * glm::smoothstep(0.2f, 1.0f, x);
    const float cover = body * glm::mix(0.35f, 1.0f, streaks) * (0.5f + 0.5f * fade);
    return Blood(cover, 0.5f * fade * streaks, u, v);
}

// Drag marks: long parallel trails along u, heavy where the drag began, broken towards its end.
Texel Drag(float u, float v) {
    float cover = 0, thick = 0;
    for (int i = 0; i < 3; ++i) {
        const float y = 0.38f + 0.12f * i + 0.03f * (Rand(i, 0, 241) - 0.5f);
        const float w = 0.03f + 0.03f * Rand(i, 1, 242);
        const float wave = 0.02f * std::sin(u * 5 + i * 2);
        const float trail = Cover(std::abs(v - y - wave) - w, 0.012f);
        const float broken = glm::smoothstep(0.2f, 0.6f, Noise(u * 20, v * 12 + i * 3.0f, 20, 243) + 0.6f * (1 - u));
        const float c = trail * broken * glm::smoothstep(0.0f, 0.08f, u) * (1 - glm::smoothstep(0.7f, 0.98f, u)) * (1 - 0.5f * u);
        cover = std::max(cover, c);
        thick = std::max(thick, c * (1 - u));
    }
    return Blood(cover, thick, u, v);
}

// A bloody hand pressed flat: the palm, four fingers and the thumb, the print patchy where the
// skin's creases kept it off.
Texel Hand(float u, float v) {
    const Vec2 p(u - 0.5f, v - 0.4f);
    // The palm: a rounded block.
    const Vec2 q = glm::abs(p - Vec2(0, 0.0f)) - Vec2(0.11f, 0.12f);
    float d = glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - 0.04f;
    const struct {
        float x, len, lean, r;
    } fingers[4] = {{-0.105f, 0.17f, -0.05f, 0.03f}, {-0.035f, 0.23f, -0.015f, 0.033f}, {0.035f, 0.24f, 0.015f, 0.033f}, {0.105f, 0.2f, 0.05f, 0.03f}};
    for (const auto& f : fingers) {
        const Vec2 a(f.x, 0.13f), b(f.x + f.lean, 0.13f + f.len);
        d = std::min(d, SegmentDistance(p, a, b) - f.r);
    }
    d = std::min(d, SegmentDistance(p, Vec2(0.13f, -0.04f), Vec2(0.26f, 0.1f)) - 0.035f);  // the thumb
    const float cover = Cover(d, 0.008f);
    const float creases = glm::smoothstep(0.25f, 0.6f, Noise(u * 40, v * 40, 40, 251));
    const float ridges = 0.75f + 0.25f * std::sin((u * 0.7f + v) * 260);
    return Blood(cover * glm::mix(0.55f, 1.0f, creases) * ridges, 0.35f * creases, u, v);
}

// A pool: a thick, round-edged spread with a ragged outline.
Texel Pool(float u, float v) {
    const Vec2 p(u - 0.5f, v - 0.5f);
    const float a = std::atan2(p.y, p.x);
    const float edge = 0.3f + 0.07f * Noise(a * 1.3f + 5, 0.5f, 8, 261) + 0.03f * Noise(a * 4 + 2, 2.5f, 32, 262);
    const float d = glm::length(p * Vec2(1.0f, 1.15f)) - edge;
    return Blood(Cover(d, 0.006f), glm::smoothstep(0.0f, 0.06f, -d), u, v);
}

// A soft smudge of dirt.
Texel Smudge(float u, float v) {
    Texel t;
    const Vec2 p(u - 0.5f, v - 0.5f);
    const float n = Fbm(u, v, 4, 271, 4);
    t.alpha = std::clamp((0.42f - glm::length(p)) * 3.0f, 0.0f, 1.0f) * glm::smoothstep(0.35f, 0.7f, n);
    t.albedo = Vec3(0.85f + 0.15f * n);
    t.roughness = 0.9f;
    return t;
}

}  // namespace

Texel Decal(Surface s, float u, float v) {
    Texel t;
    switch (s) {
        case Surface::BloodSplatter: t = Splatter(u, v); break;
        case Surface::BloodSmear: t = Smear(u, v); break;
        case Surface::BloodDrag: t = Drag(u, v); break;
        case Surface::Handprint: t = Hand(u, v); break;
        case Surface::BloodPool: t = Pool(u, v); break;
        case Surface::Dirt: t = Smudge(u, v); break;
        default: break;
    }
    // Nothing reaches the border, so the shape never wraps round or bleeds off its quad.
    const float border = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    t.alpha *= glm::smoothstep(0.016f, 0.045f, border);
    return t;
}

}  // namespace ll::surface
