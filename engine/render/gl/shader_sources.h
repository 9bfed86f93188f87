/*
 * Holds the GLSL text for a frame's passes, from shadow depth to 2D shapes on top. The scene stage
 * stores sqrt(colour / 4), so a light of 1.0 is kept as 0.5, and opaque pixels keep sqrt(distance
 * / far) in alpha. Downsample, blur and composite undo that curve with e * e * 4, do their sums in
 * linear light, and the first two encode again; composite then tones for display. Change the curve
 * in one stage and it must change in all of them, picture mode 5 included. Switches such as NP or
 * SHADOW_TAPS must be defined after the #version line, which GLSL wants first.
 */
#pragma once
// GLSL 3.30 sources of the renderer's passes.

namespace ll::gl::shaders {

// Sizes the arrays of LightBlock on the CPU; the scene program's own light arrays are sized by NP
// and NS, so a larger value here does not lengthen any shader loop. It has a ceiling, though:
// LightSet keeps block indices in int8_t, which ends at 127. With 64 lights the highest index is
// 63 and fits; above 128 lights the last indices would no longer fit, and an item would name the
// wrong light, so widen those fields first. LightBlock::IsSpot indexes these arrays without a
// range check, so callers must keep i below this number.
inline constexpr int kMaxLights = 64;       // per scene
// Sizes both the point list and the spot list of LightSet, so either kind alone may fill the whole
// allowance. The scene program takes its counts as the compile-time constants NP and NS, so
// raising this lets items ask for more variants, each with longer loops that run for every pixel
// covered. If the two kinds share the limit of 8, there are 45 pairs of counts (9 with no spots, 8
// with one, down to 1 with eight), before the shadow taps and the three shading switches multiply
// them. Lights beyond the limit leave an item darker than its neighbour, which can show at a
// tile's edge.
inline constexpr int kLightsPerObject = 8;  // the nearest ones

// Order matters in main: vNormal must be set before the pattern's projection and the shadow
// position, which both read it. A box scaled by 2 along x shows the normal's rule: m[0] has
// squared length 4, so a slanted normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised,
// leaning away from the stretched axis. The shadow position is moved 0.02 out along the normal so
// that a surface does not shade itself. Snapping rounds after the divide and multiplies w back in:
// on a grid of 160, 0.503 becomes 80 / 160 = 0.5. Points with w <= 0 are left alone, since
// dividing there would misplace them.
inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// One record per drawn object (instanced).
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;  // rgb the glow, w the relief's depth in metres
layout(location = 9) in vec4 iSurface;  // x the pattern's layer, y its repeats per metre (< 0: a decal, mapped once
                                        // across its quad), z the dirt at its edges, w its seed
layout(location = 10) in vec4 iBoxMin;  // xyz the whole object's world box (a wall cut into tiles is still one
layout(location = 11) in vec4 iBoxMax;  // wall); w of both the roughness at the relief's lowest point and its change
uniform mat4 uViewProj;
uniform vec2 uSnapGrid;   // > 0: retro jitter snaps vertices to this many pixels
uniform vec2 uWrap;       // (0, 0): flat faces; else round meshes, their own wrap times the size
uniform vec3 uCameraPos;
uniform vec3 uFog;        // start, end, on
uniform float uFar;
// The outputs go out packed four to a slot, and every program reads the same ones (the end of the
// fragment stage): the software rasteriser keeps each slot of every triangle until the frame is
// drawn, and makes its triangle setup afresh each run for every layout of slots it meets.
out vec4 vWorldU;         // xyz the world position, w the pattern's u
out vec4 vNormalV;        // xyz the normal, w the pattern's v
out vec2 vFogDepth;       // x the fog's share, y the distance over the far plane
flat out vec4 vColor;
flat out vec4 vEmissionLayer;  // rgb the glow, a the pattern's layer
flat out vec4 vMaterial;  // the relief's depth, the roughness line, 1 for a decal
flat out vec4 vGrime;     // x the dirt at the edges; yzw the box's low corner
flat out vec3 vBoxMax;
#define vWorld vWorldU.xyz
#define vNormal vNormalV.xyz
#if SHADOW_TAPS > 0
uniform mat4 uShadowMatrix;
out vec4 vShadow;  // the shadow map's clip space is linear over a face: per vertex is exact
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
    // The inverse transpose of a rotation times a scale: the same axes, each divided by its scale
    // squared (exact unless a parent's uneven scale shears a rotated child).
    mat3 m = mat3(model);
    vec3 invScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vNormal = normalize(m * (aNormal * invScale2));
    vColor = iColor;
    vEmissionLayer = vec4(iEmission.rgb, iSurface.x);
    // Patterns repeat per metre in the world: flat faces project along their main axis (the same for
    // all three corners, so per vertex is exact); round meshes wrap theirs around.
    vec2 uv;
    if (uWrap.x == 0.0) {
        vec3 an = abs(vNormal);
        bool up = an.y > an.x && an.y > an.z;
        uv = up ? vWorld.xz : (an.x > an.z ? vWorld.zy : vWorld.xy);
    } else {
        uv = aUv * uWrap * vec2(length(m[0]), length(m[1]));
    }
    // The seed moves the pattern, so that two walls of one material are never the same.
    uv = iSurface.y < 0.0 ? aUv : uv * iSurface.y * 0.5 + fract(iSurface.w * vec2(0.7548777, 0.5698403));
    vWorldU.w = uv.x;
    vNormalV.w = uv.y;
    vGrime = vec4(iSurface.z, iBoxMin.xyz);
    // A pattern shrunk to repeat more often has its relief shrunk with it.
    vMaterial = vec4(iEmission.w / (iSurface.y < 0.0 ? 1.0 : max(iSurface.y, 1e-3)), iBoxMin.w, iBoxMax.w, iSurface.y < 0.0 ? 1.0 : 0.0);
    vBoxMax = iBoxMax.xyz;
    // Fog and distance per vertex: within a step of 8 bits over the tiles the renderer cuts.
    float dist = length(vWorld - uCameraPos);
    vFogDepth = vec2(clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) * uFog.z, clamp(dist / uFar, 0.0, 1.0));
#if SHADOW_TAPS > 0
    vShadow = uShadowMatrix * vec4(vWorld + vNormal * 0.02, 1.0);
#endif
    vec4 clip = uViewProj * w;
    if (uSnapGrid.x > 0.0 && clip.w > 0.0) {
        vec2 ndc = clip.xy / clip.w;
        ndc = floor(ndc * uSnapGrid + 0.5) / uSnapGrid;
        clip.xy = ndc * clip.w;
    }
    gl_Position = clip;
}
)";

// Compiled in variants: NP point lights, NS spot lights and SHADOW_TAPS (0: none) for the first
// spot light. Software rasterisers run both sides of every branch, so features that are off
// must not be in the program at all, and loops have constant length.
inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec4 vWorldU;
in vec4 vNormalV;
in vec2 vFogDepth;
flat in vec4 vColor;
flat in vec4 vEmissionLayer;
flat in vec4 vMaterial;
flat in vec4 vGrime;
flat in vec3 vBoxMax;
#define vWorld vWorldU.xyz
#define vNormal vNormalV.xyz
#define vUv vec2(vWorldU.w, vNormalV.w)
#define vEmission vEmissionLayer.rgb
#define vLayer vEmissionLayer.a
uniform float uKeepInputs;  // never set: 0 (see the end of main)
out vec4 fragColor;

#if NP > 0
uniform vec4 uPointPosRange[NP];  // xyz position, w 1 / range squared
uniform vec3 uPointColor[NP];     // colour * intensity
#endif
#if NS > 0
uniform vec4 uSpotPosRange[NS];   // xyz position, w 1 / range squared
uniform vec3 uSpotColor[NS];
uniform vec4 uSpotDirCos[NS];     // xyz direction, w cos(outer half angle)
uniform float uSpotSlope[NS];     // 1 / (cos(inner half angle) - cos(outer half angle))
#endif
uniform sampler2DArray uSurfaces;  // albedo; alpha the relief (a decal's coverage)
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
#if SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
in vec4 vShadow;

float ShadowFactor(vec3 n, vec3 toLight) {
    vec4 p = vShadow;
    vec3 s = p.xyz / max(p.w, 1e-4) * 0.5 + 0.5;
    float bias = 0.0008 + 0.002 * (1.0 - clamp(dot(n, toLight), 0.0, 1.0));
    s.z -= bias;
    float t = uShadowTexel;
#if SHADOW_TAPS == 1
    float lit = texture(uShadowMap, s);
#elif SHADOW_TAPS == 4
    float lit = 0.25 * (texture(uShadowMap, s + vec3(-0.5 * t, -0.5 * t, 0)) + texture(uShadowMap, s + vec3(0.5 * t, -0.5 * t, 0)) +
                        texture(uShadowMap, s + vec3(-0.5 * t, 0.5 * t, 0)) + texture(uShadowMap, s + vec3(0.5 * t, 0.5 * t, 0)));
#else
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, s + vec3(x * t, y * t, 0));
    lit /= 9.0;
#endif
    bool inside = p.w > 0.0 && s.x >= 0.0 && s.x <= 1.0 && s.y >= 0.0 && s.y <= 1.0 && s.z <= 1.0;
    return inside ? lit : 1.0;
}
#endif

// Smooth to zero at the range, about inverse-square inside it; from the squared distance, no roots.
float Falloff(float d2, float invRange2) {
    float x2 = d2 * invRange2;
    float att = clamp(1.0 - x2 * x2, 0.0, 1.0);
    return att * att / (1.0 + d2);
}

// RELIEF, GRIME and SHINE: the programs of a batch whose materials never tilt their normals, gather
// dirt or shine leave that work out (a software rasteriser runs both sides of a branch).
void main() {
    // Unit normals at the corners; between them on round meshes a percent short at most.
    vec3 n = gl_FrontFacing ? vNormal : -vNormal;
    vec4 tex = texture(uSurfaces, vec3(vUv, vLayer));
    vec3 albedo = vColor.rgb * tex.rgb;
    // The relief tilts the normal by its slope across the pixel (no second texture and no tangents:
    // the screen's own derivatives give both).
    float relief = tex.a;
#if RELIEF
    if (vMaterial.x > 0.0) {
        vec3 dpdx = dFdx(vWorld), dpdy = dFdy(vWorld);
        float dhdx = dFdx(relief) * vMaterial.x, dhdy = dFdy(relief) * vMaterial.x;
        vec3 r1 = cross(dpdy, n), r2 = cross(n, dpdx);
        float det = dot(dpdx, r1);
        n = normalize(abs(det) * n - sign(det) * (dhdx * r1 + dhdy * r2));
    }
#endif
    float rough = clamp(vMaterial.y + vMaterial.z * relief, 0.02, 1.0);
#if GRIME
    if (vGrime.x > 0.0) {
        // Dirt at a wall's foot and in its corners, along a floor's walls; damp below the ceiling
        // and down the corners; both broken up so that no edge is a clean band.
        vec3 d0 = vWorld - vGrime.yzw, d1 = vBoxMax - vWorld, size = vBoxMax - vGrime.yzw;
        vec3 far = step(size, vec3(0.3)) * 1e3;  // a wall's thickness is no edge
        vec3 edge = min(d0, d1) + far;
        float side = min(edge.x, edge.z);
        float foot = d0.y + far.y, top = d1.y + far.y;
        // Farther than these from every edge both stay under their thresholds at the strongest
        // breakup: the middle of a wall (most of the screen) skips the exponentials.
        if (foot < 0.36 || side < 0.47 || top < 0.58) {
            float breakup = relief;
            float dirt = max(exp2(-foot * 7.0), exp2(-side * 6.0) * 0.8);
            float damp = max(exp2(-top * 4.0), exp2(-side * 5.0) * exp2(-top * 1.5));
            dirt = smoothstep(0.3, 0.9, dirt * (0.4 + 1.2 * breakup)) * vGrime.x;
            damp = smoothstep(0.35, 0.9, damp * (0.3 + 1.4 * breakup)) * vGrime.x;
            albedo *= mix(vec3(1.0), vec3(0.42, 0.39, 0.35), dirt) * mix(vec3(1.0), vec3(0.72, 0.64, 0.45), damp);
            rough = mix(rough, 1.0, dirt);
        }
    }
#endif
    vec3 light = uAmbient;
#if NP > 0
    vec3 toLamp = vec3(0.0);  // the first lamp's direction and light, for its shine
    vec3 lampLit = vec3(0.0);
    for (int i = 0; i < NP; ++i) {
        vec3 toLight = uPointPosRange[i].xyz - vWorld;
        float d2 = max(dot(toLight, toLight), 1e-8);
        toLight *= inversesqrt(d2);
        vec3 lit = uPointColor[i] * (max(dot(n, toLight), 0.0) * Falloff(d2, uPointPosRange[i].w));
        light += lit;
        if (i == 0) {  // the loop is unrolled: the others pay nothing for it
            toLamp = toLight;
            lampLit = lit;
        }
    }
#endif
#if NS > 0
    vec3 toSpot[NS];
    vec3 spotLit[NS];
    for (int i = 0; i < NS; ++i) {
        vec3 toLight = uSpotPosRange[i].xyz - vWorld;
        float d2 = max(dot(toLight, toLight), 1e-8);
        toLight *= inversesqrt(d2);
        float cd = dot(-toLight, uSpotDirCos[i].xyz);
        // A hard rim at the edge of the cone (the outer fifth of the soft edge) and a brighter centre.
        float into = (cd - uSpotDirCos[i].w) * uSpotSlope[i];
        float rim = clamp(into * 5.0, 0.0, 1.0);
        rim = rim * rim * (3.0 - 2.0 * rim);
        float hot = clamp(into, 0.0, 1.0);
        hot = hot * hot * (3.0 - 2.0 * hot);
        float att = Falloff(d2, uSpotPosRange[i].w) * rim * (0.55 + 0.45 * hot) * max(dot(n, toLight), 0.0);
#if SHADOW_TAPS > 0
        if (i == 0) att *= ShadowFactor(n, toLight);
#endif
        toSpot[i] = toLight;
        spotLit[i] = uSpotColor[i] * att;
        light += spotLit[i];
    }
#endif
    // Shine from the roughness: a tight, strong glint on glaze and wet blood, a wide faint one on
    // satin paint, from the spots (the flashlight) and the first lamp. Matte surfaces (most of a
    // room, and whole objects at a time) skip it: their shine would be under a step of 8 bits.
    vec3 shine = vec3(0.0);
    float gloss = 1.0 - rough;
#if SHINE
    if (gloss > 0.3) {
        vec3 view = normalize(uCameraPos - vWorld);
        float shinePow = exp2(gloss * 10.0 + 1.0) * 1.4427;
        float shineK = gloss * gloss * (shinePow * 0.69 + 8.0) * 0.004;
#if NP > 0
        shine += lampLit * exp2(shinePow * (max(dot(n, normalize(toLamp + view)), 0.0) - 1.0));
#endif
#if NS > 0
        for (int i = 0; i < NS; ++i) shine += spotLit[i] * exp2(shinePow * (max(dot(n, normalize(toSpot[i] + view)), 0.0) - 1.0));
#endif
        shine *= shineK;
    }
#endif
    vec3 c = albedo * light + shine + vEmission;
    c = mix(c, uFogColor, vFogDepth.x);
    // 8-bit targets with a square-root curve keep the darks fine and allow light up to 4x white;
    // the alpha keeps the distance for depth of field (see-through objects blend colour only).
    fragColor = vec4(sqrt(clamp(c * 0.25, 0.0, 1.0)), vColor.a < 0.999 ? vColor.a * (vMaterial.w > 0.5 ? tex.a : 1.0) : sqrt(vFogDepth.y));
    // Every input that all programs have, read whole whatever the features above left out (see the
    // vertex stage). The dirt's box and the shadow's position stay only in the programs that use
    // them: the rest would keep two more slots of every triangle for nothing.
    // Adds nothing, and no NaN either: uKeepInputs is 0 either way.
    vec4 all = vWorldU + vNormalV + vColor + vEmissionLayer + vMaterial + vFogDepth.xyxy;
    fragColor.a += dot(all, vec4(1.0)) > uKeepInputs ? uKeepInputs : 0.0;
}
)";

// Draws the same instances as the scene pass, seen through the shadow's matrix. Locations 3 to 6
// and the column order must match kSceneVertex, or shadows part from their objects; the retro
// snapping is left out, so it does not shake the shadow map. The scene's uShadowMatrix must be the
// matrix given here as uViewProj, with no 0 to 1 remap built in, because ShadowFactor does that
// itself: after the divide by w, -1 becomes 0, 0 becomes 0.5 and 1 becomes 1. A second remap would
// squeeze the lookups into the upper part of the map.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;  // the scene's instance records
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0); }
)";

// Writes no colour; the depth test stores the triangle's own depth, which is all that ShadowFactor
// reads. Nothing is discarded and no texture is read, so whatever is drawn in this pass casts its
// full outline, even a decal with holes in its coverage. The scene reads the map through
// sampler2DShadow, so the depth texture needs its compare mode on. The bias is applied there, not
// here: 0.0008 for a surface that faces the light, rising to 0.0028 for one edge-on to it. With
// four taps, three of them lit and one dark give 0.75 of the spot's light.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// A triangle that covers the screen; passes read vUv. Each of them reads vUv and the pixel's
// position whole (times uKeepInputs, never set), so the software rasteriser makes one triangle
// setup for all of them instead of one per set of inputs read.
inline constexpr const char* kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The frame at a quarter of its size, twice at once: everything (depth of field, colour bleed) and
// the bright parts (bloom). Four filtered taps average the 4x4 block under each pixel.
inline constexpr const char* kDownsampleFragment = R"(#version 330 core
in vec2 vUv;
layout(location = 0) out vec4 outPlain;
layout(location = 1) out vec4 outBright;
vec3 Decode(vec3 e) { return e * e * 4.0; }  // 8-bit targets: square-root curve, up to 4x white
vec3 Encode(vec3 c) { return sqrt(clamp(c * 0.25, 0.0, 1.0)); }
uniform sampler2D uSource;
uniform vec2 uTexel;      // of the source
uniform float uThreshold;
uniform float uKeepInputs;  // never set: 0 (see kFullscreenVertex)
void main() {
    vec3 c = 0.25 * (Decode(texture(uSource, vUv + vec2(-uTexel.x, -uTexel.y)).rgb) + Decode(texture(uSource, vUv + vec2(uTexel.x, -uTexel.y)).rgb) +
                     Decode(texture(uSource, vUv + vec2(-uTexel.x, uTexel.y)).rgb) + Decode(texture(uSource, vUv + vec2(uTexel.x, uTexel.y)).rgb));
    outPlain = vec4(Encode(c), 1.0);
    float b = max(c.r, max(c.g, c.b));
    float soft = clamp(b - uThreshold + 0.25, 0.0, 0.5);
    soft = soft * soft / 0.5;
    outBright = vec4(Encode(c * (max(soft, b - uThreshold) / max(b, 1e-4))), 1.0 + uKeepInputs * (gl_FragCoord.x + gl_FragCoord.y));
}
)";

// Both quarter-size images blurred at once, each with its own reach, in one pass: the plain one
// with four diagonal filtered taps around the centre, the bright one with a ring of eight
// filtered taps three texels out (round, as wide a glow as a 9-tap Gaussian pair, and wider than a
// lamp's own image, so a small lamp does not show as a ring of dots).
inline constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
layout(location = 0) out vec4 outA;
layout(location = 1) out vec4 outB;
vec3 Decode(vec3 e) { return e * e * 4.0; }  // 8-bit targets: square-root curve, up to 4x white
vec3 Encode(vec3 c) { return sqrt(clamp(c * 0.25, 0.0, 1.0)); }
uniform sampler2D uSourceA;
uniform sampler2D uSourceB;
uniform vec2 uStepA;  // texel size times the reach
uniform vec2 uStepB;
uniform float uKeepInputs;  // never set: 0 (see kFullscreenVertex)
vec3 Tap(sampler2D s, vec2 o) { return Decode(texture(s, vUv + o).rgb); }
void main() {
    vec2 a = uStepA;
    vec3 plain = Tap(uSourceA, vec2(0.0)) * 0.4 +
                 (Tap(uSourceA, a) + Tap(uSourceA, -a) + Tap(uSourceA, vec2(a.x, -a.y)) + Tap(uSourceA, vec2(-a.x, a.y))) * 0.15;
    vec2 b = uStepB;
    vec2 d = b * 0.7071;
    vec3 bright = Tap(uSourceB, vec2(0.0)) * 0.2 +
                  (Tap(uSourceB, vec2(b.x, 0.0)) + Tap(uSourceB, vec2(-b.x, 0.0)) + Tap(uSourceB, vec2(0.0, b.y)) + Tap(uSourceB, vec2(0.0, -b.y)) +
                   Tap(uSourceB, d) + Tap(uSourceB, -d) + Tap(uSourceB, vec2(d.x, -d.y)) + Tap(uSourceB, vec2(-d.x, d.y))) * 0.1;
    outA = vec4(Encode(plain), 1.0);
    outB = vec4(Encode(bright), 1.0 + uKeepInputs * (gl_FragCoord.x + gl_FragCoord.y));
}
)";

// The one full-screen pass: every effect and the edge filter, compiled per set of effects (BLOOM,
// CHROMA, DISTORT, DOF, NOISE, VIGNETTE, BLEED, EDGES defined or not; SAME_SIZE when the scene is
// as big as the output). Each texture fetch at full
// size is what a software rasteriser pays for, so every effect shares the few it needs.
inline constexpr const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
vec3 Decode(vec3 e) { return e * e * 4.0; }  // 8-bit targets: square-root curve, up to 4x white
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uBlurred;
uniform vec2 uTexel;
uniform float uEdgeSpan;         // texels from the pixel to each edge tap
uniform float uBloomIntensity;   // 0: off
uniform float uChromatic;        // 0: off
uniform float uDistortion;       // -1..1, 0: off
uniform vec3 uDof;               // focus distance, strength, on
uniform float uFar;
uniform float uNoise;            // 0: off
uniform float uVignette;         // 0: off
uniform float uBleed;            // 0: off
uniform float uTime;
uniform float uBrightness;
uniform vec4 uTint;
uniform float uKeepInputs;  // never set: 0 (see kFullscreenVertex)

float Distance(float encoded) { return encoded * encoded * uFar; }
vec3 Tonemap(vec3 x) {  // a filmic curve: deep blacks, soft highlights
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
// Grain without trigonometry (sin is slow in software).
float Hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float Luma(vec3 e) { return dot(e, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec2 uv = vUv;
#ifdef DISTORT
    vec2 dd = uv - 0.5;
    uv = 0.5 + dd * (1.0 + uDistortion * 0.5 * dot(dd, dd)) / (1.0 + max(uDistortion, 0.0) * 0.125);
#endif
#ifdef SAME_SIZE
    vec4 centre = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0);  // a filtered tap costs four
#else
    vec4 centre = texture(uScene, uv);
#endif
    vec3 c = Decode(centre.rgb);
#if defined(EDGES) || defined(CHROMA)
    {
        // Two taps across the pixel's corners, each the average of a 2x2 block. Where they differ from
        // each other or from the pixel there is an edge, and the pixel takes their blend; flat areas keep
        // their own pixel. With chromatic aberration the same two taps move apart, towards and away
        // from the centre, and give the red and the blue.
#ifdef EDGES
        vec2 d = uTexel * uEdgeSpan;
#else
        vec2 d = vec2(0.0);
#endif
#ifdef CHROMA
        d += (uv - 0.5) * uChromatic * 0.012;
#endif
        vec3 a = texture(uScene, uv + d).rgb;
        vec3 b = texture(uScene, uv - d).rgb;
#ifdef EDGES
        float la = Luma(a), lb = Luma(b), lc = Luma(centre.rgb);
        float w = smoothstep(0.03, 0.1, max(abs(la - lb), abs(2.0 * lc - la - lb) * 0.5));
        vec3 blend = 0.5 * (Decode(a) + Decode(b));
        c = mix(c, blend, w);
#endif
#ifdef CHROMA
        c.r = Decode(vec3(a.r)).r;
        c.b = Decode(vec3(b.b)).b;
#endif
    }
#endif
#if defined(DOF) || defined(BLEED)
#ifdef BLEED
    vec3 blurred = Decode(texture(uBlurred, uv - vec2(uTexel.x * 6.0 * uBleed, 0.0)).rgb);
#else
    vec3 blurred = Decode(texture(uBlurred, uv).rgb);
#endif
#endif
#ifdef DOF
    float coc = clamp(abs(Distance(centre.a) - uDof.x) / max(uDof.x, 0.1) * uDof.y, 0.0, 1.0);
    c = mix(c, blurred, coc);
#endif
#ifdef BLEED
    {
        // Chroma smears to the right, as on an old tape; brightness stays sharp.
        float y = Luma(c), ys = Luma(blurred);
        c = max(mix(c, blurred - ys + y, clamp(uBleed, 0.0, 1.0) * 0.8), 0.0);
    }
#endif
#ifdef BLOOM
    c += Decode(texture(uBloom, uv).rgb) * uBloomIntensity;
#endif
    c *= uBrightness;
    c = Tonemap(c);
#ifdef VIGNETTE
    vec2 vd = vUv - 0.5;
    c *= 1.0 - uVignette * smoothstep(0.2, 0.75, dot(vd, vd) * 2.0);
#endif
#ifdef NOISE
    c += (Hash(gl_FragCoord.xy + fract(uTime * 7.31) * 517.0) - 0.5) * uNoise * 0.12;
#endif
    c += uTint.rgb * uTint.a;
#ifdef DISTORT
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) c = vec3(0.0);
#endif
    // Gamma 2.2 from square roots, within a step of 8 bits (pow costs a software rasteriser a fifth
    // of this pass).
    c = clamp(c, 0.0, 1.0);
    vec3 r = sqrt(c);
    fragColor = vec4(clamp(0.977391 * r + 0.084471 * sqrt(r) - 0.063341 * c, 0.0, 1.0),
                     1.0 + uKeepInputs * (gl_FragCoord.x + gl_FragCoord.y + vUv.x + vUv.y));
}
)";

// Flat 2D shapes and UI batches in screen pixels (top-left origin).
inline constexpr const char* kScreenVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// uMode 0: colour only; 1: disc (uv -1..1); 2: ring (uv -1..1, uRing inner radius);
// 3: coverage texture (glyph atlas, red channel); 4: colour texture (images); 5: a picture camera's
// target (scene-encoded: decoded and toned as the final pass does, clear where nothing was drawn,
// rows bottom up); 6: a ring (uv 0..1).
inline constexpr const char* kScreenFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform int uMode;
uniform float uRing;
uniform sampler2D uTexture;
void main() {
    float a = 1.0;
    vec4 tex = vec4(1.0);
    if (uMode == 1 || uMode == 2) {
        float r = length(vUv);
        float w = fwidth(r);
        a = 1.0 - smoothstep(1.0 - w, 1.0, r);
        if (uMode == 2) a *= smoothstep(uRing - w, uRing, r);
    } else if (uMode == 3) {
        a = texture(uTexture, vUv).r;
    } else if (uMode == 4) {
        tex = texture(uTexture, vUv);
    } else if (uMode == 5) {
        vec4 t = texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
        vec3 c = t.rgb * t.rgb * 4.0;
        vec3 r = sqrt(c);
        tex = vec4(clamp(0.977391 * r + 0.084471 * sqrt(r) - 0.063341 * c, 0.0, 1.0), t.a < 0.999 ? 1.0 : 0.0);
    } else if (uMode == 6) {
        float r = length(vUv * 2.0 - 1.0);
        float w = fwidth(r);
        a = (1.0 - smoothstep(1.0 - w, 1.0, r)) * smoothstep(0.72 - w, 0.72, r);
    }
    fragColor = vec4(vColor.rgb * tex.rgb, vColor.a * tex.a * a);
}
)";

}  // namespace ll::gl::shaders
