#pragma once
// GLSL 3.30 sources of the renderer's passes.

namespace ll::gl::shaders {

inline constexpr int kMaxLights = 64;       // per scene
inline constexpr int kLightsPerObject = 8;  // the nearest ones

inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uViewProj;
uniform vec2 uSnapGrid;   // > 0: retro jitter snaps vertices to this many pixels
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = normalize(uNormalMat * aNormal);
    vec4 clip = uViewProj * w;
    if (uSnapGrid.x > 0.0 && clip.w > 0.0) {
        vec2 ndc = clip.xy / clip.w;
        ndc = floor(ndc * uSnapGrid + 0.5) / uSnapGrid;
        clip.xy = ndc * clip.w;
    }
    gl_Position = clip;
}
)";

inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
out vec4 fragColor;

layout(std140) uniform Lights {
    vec4 uPosRange[64];   // xyz position, w range
    vec4 uColorKind[64];  // rgb colour * intensity, w: 0 point, 1 spot
    vec4 uDirCos[64];     // xyz spot direction, w cos(outer half angle)
    vec4 uSpotInner[64];  // x cos(inner half angle), y shadow map (1) or none (0)
};
uniform int uLightCount;
uniform int uLightIndex[8];

uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uSurface;
uniform float uSurfaceScale;
uniform sampler2DArray uSurfaces;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec2 uShadowParams;  // texel size, taps (1, 4 or 9)
uniform int uReceiveShadows;

float ShadowFactor(vec3 world, vec3 n, vec3 toLight) {
    vec4 p = uShadowMatrix * vec4(world + n * 0.02, 1.0);
    if (p.w <= 0.0) return 1.0;
    vec3 s = p.xyz / p.w * 0.5 + 0.5;
    if (s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0 || s.z > 1.0) return 1.0;
    float bias = 0.0008 + 0.002 * (1.0 - clamp(dot(n, toLight), 0.0, 1.0));
    s.z -= bias;
    float t = uShadowParams.x;
    if (uShadowParams.y < 2.0) return texture(uShadowMap, s);
    if (uShadowParams.y < 5.0) {
        return 0.25 * (texture(uShadowMap, s + vec3(-0.5 * t, -0.5 * t, 0)) + texture(uShadowMap, s + vec3(0.5 * t, -0.5 * t, 0)) +
                       texture(uShadowMap, s + vec3(-0.5 * t, 0.5 * t, 0)) + texture(uShadowMap, s + vec3(0.5 * t, 0.5 * t, 0)));
    }
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) sum += texture(uShadowMap, s + vec3(x * t, y * t, 0));
    return sum / 9.0;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Patterns repeat per metre in the world, projected along the face's main axis.
    vec3 an = abs(n);
    vec2 uv = an.y > an.x && an.y > an.z ? vWorld.xz : (an.x > an.z ? vWorld.zy : vWorld.xy);
    vec3 albedo = uColor.rgb;
    if (uSurface > 0) albedo *= texture(uSurfaces, vec3(uv * uSurfaceScale * 0.5, float(uSurface))).rgb;

    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        int li = uLightIndex[i];
        vec3 toLight = uPosRange[li].xyz - vWorld;
        float d = length(toLight);
        float range = uPosRange[li].w;
        if (d >= range) continue;
        toLight /= max(d, 1e-4);
        float ndl = max(dot(n, toLight), 0.0);
        if (ndl <= 0.0) continue;
        float x = d / range;
        float att = clamp(1.0 - x * x * x * x, 0.0, 1.0);
        att = att * att / (1.0 + d * d);
        if (uColorKind[li].w > 0.5) {
            float cd = dot(-toLight, uDirCos[li].xyz);
            float cosOuter = uDirCos[li].w, cosInner = uSpotInner[li].x;
            // A hard rim at the edge of the cone and a brighter centre.
            float rim = smoothstep(cosOuter, cosOuter + (cosInner - cosOuter) * 0.2, cd);
            float hot = smoothstep(cosOuter, cosInner, cd);
            att *= rim * (0.55 + 0.45 * hot);
            if (att <= 0.0) continue;
            if (uSpotInner[li].y > 0.5 && uReceiveShadows != 0) att *= ShadowFactor(vWorld, n, toLight);
        }
        light += uColorKind[li].rgb * (ndl * att);
    }
    vec3 c = albedo * light + uEmission;
    if (uFog.z > 0.5) {
        float dist = length(vWorld - uCameraPos);
        float f = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    fragColor = vec4(c, uColor.a);
}
)";

inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// A triangle that covers the screen; passes read vUv.
inline constexpr const char* kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Bright parts (bloom) or everything (depth of field), at a lower resolution.
inline constexpr const char* kDownsampleFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;      // of the source
uniform float uThreshold; // < 0: no threshold
void main() {
    vec3 c = 0.25 * (texture(uSource, vUv + vec2(-uTexel.x, -uTexel.y)).rgb + texture(uSource, vUv + vec2(uTexel.x, -uTexel.y)).rgb +
                     texture(uSource, vUv + vec2(-uTexel.x, uTexel.y)).rgb + texture(uSource, vUv + vec2(uTexel.x, uTexel.y)).rgb);
    if (uThreshold >= 0.0) {
        float b = max(c.r, max(c.g, c.b));
        float soft = clamp(b - uThreshold + 0.25, 0.0, 0.5);
        soft = soft * soft / 0.5;
        c *= max(soft, b - uThreshold) / max(b, 1e-4);
    }
    fragColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uStep;  // texel size along the blur direction
void main() {
    // 9 taps through linear filtering (5 fetches).
    vec3 c = texture(uSource, vUv).rgb * 0.2270270;
    c += (texture(uSource, vUv + uStep * 1.3846154).rgb + texture(uSource, vUv - uStep * 1.3846154).rgb) * 0.3162162;
    c += (texture(uSource, vUv + uStep * 3.2307692).rgb + texture(uSource, vUv - uStep * 3.2307692).rgb) * 0.0702703;
    fragColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform sampler2D uBloom;
uniform sampler2D uBlurred;
uniform vec2 uTexel;
uniform float uBloomIntensity;   // 0: off
uniform float uChromatic;        // 0: off
uniform float uDistortion;       // -1..1, 0: off
uniform vec3 uDof;               // focus distance, strength, on
uniform vec2 uClip;              // near, far
uniform float uNoise;            // 0: off
uniform float uVignette;         // 0: off
uniform float uBleed;            // 0: off
uniform float uTime;
uniform float uBrightness;
uniform vec4 uTint;

float LinearDepth(vec2 uv) {
    float z = texture(uDepth, uv).r * 2.0 - 1.0;
    return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));
}
vec3 Tonemap(vec3 x) {  // a filmic curve: deep blacks, soft highlights
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

vec3 SceneAt(vec2 uv) {
    vec3 c;
    if (uChromatic > 0.0) {
        vec2 off = (uv - 0.5) * uChromatic * 0.012;
        c = vec3(texture(uScene, uv + off).r, texture(uScene, uv).g, texture(uScene, uv - off).b);
    } else {
        c = texture(uScene, uv).rgb;
    }
    if (uDof.z > 0.5) {
        float coc = clamp(abs(LinearDepth(uv) - uDof.x) / max(uDof.x, 0.1) * uDof.y, 0.0, 1.0);
        c = mix(c, texture(uBlurred, uv).rgb, coc);
    }
    return c;
}

void main() {
    vec2 uv = vUv;
    if (uDistortion != 0.0) {
        vec2 d = uv - 0.5;
        float r2 = dot(d, d);
        uv = 0.5 + d * (1.0 + uDistortion * 0.5 * r2) / (1.0 + max(uDistortion, 0.0) * 0.125);
    }
    vec3 c = SceneAt(uv);
    if (uBleed > 0.0) {
        // Chroma smears to the right, as on an old tape; brightness stays sharp.
        vec3 smear = vec3(0.0);
        for (int i = 1; i <= 4; ++i) smear += SceneAt(uv - vec2(uTexel.x * float(i) * 2.5 * uBleed, 0.0));
        smear *= 0.25;
        float y = dot(c, vec3(0.299, 0.587, 0.114));
        float ys = dot(smear, vec3(0.299, 0.587, 0.114));
        c = mix(c, smear - ys + y, clamp(uBleed, 0.0, 1.0) * 0.8);
    }
    if (uBloomIntensity > 0.0) c += texture(uBloom, uv).rgb * uBloomIntensity;
    c *= uBrightness;
    c = Tonemap(c);
    if (uVignette > 0.0) {
        vec2 d = vUv - 0.5;
        c *= 1.0 - uVignette * smoothstep(0.2, 0.75, dot(d, d) * 2.0);
    }
    if (uNoise > 0.0) {
        float n = Hash(vUv * 1000.0 + fract(uTime * 7.31) * 100.0) - 0.5;
        c += n * uNoise * 0.12;
    }
    c += uTint.rgb * uTint.a;
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) c = vec3(0.0);
    c = pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
    fragColor = vec4(c, dot(c, vec3(0.299, 0.587, 0.114)));  // luma in alpha for the edge filter
}
)";

// FXAA-class edge filter; luma comes in alpha. uQuality 0 (FXAA) to 1 (SMAA/TAA: wider search).
inline constexpr const char* kEdgeFilterFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uQuality;
float L(vec2 uv) { return texture(uSource, uv).a; }
void main() {
    vec4 centre = texture(uSource, vUv);
    float lM = centre.a;
    float lN = L(vUv + vec2(0, uTexel.y)), lS = L(vUv - vec2(0, uTexel.y));
    float lE = L(vUv + vec2(uTexel.x, 0)), lW = L(vUv - vec2(uTexel.x, 0));
    float lMax = max(lM, max(max(lN, lS), max(lE, lW)));
    float lMin = min(lM, min(min(lN, lS), min(lE, lW)));
    float range = lMax - lMin;
    float threshold = mix(0.125, 0.0625, uQuality);
    if (range < max(mix(0.0312, 0.0156, uQuality), lMax * threshold)) { fragColor = vec4(centre.rgb, 1.0); return; }
    float lNE = L(vUv + uTexel), lSW = L(vUv - uTexel);
    float lNW = L(vUv + vec2(-uTexel.x, uTexel.y)), lSE = L(vUv + vec2(uTexel.x, -uTexel.y));
    float edgeH = abs(lNW + lNE - 2.0 * lN) + 2.0 * abs(lW + lE - 2.0 * lM) + abs(lSW + lSE - 2.0 * lS);
    float edgeV = abs(lNW + lSW - 2.0 * lW) + 2.0 * abs(lN + lS - 2.0 * lM) + abs(lNE + lSE - 2.0 * lE);
    bool horizontal = edgeH >= edgeV;
    float l1 = horizontal ? lS : lW, l2 = horizontal ? lN : lE;
    float g1 = abs(l1 - lM), g2 = abs(l2 - lM);
    float stepLen = horizontal ? uTexel.y : uTexel.x;
    float lLocal;
    if (g1 >= g2) { stepLen = -stepLen; lLocal = 0.5 * (l1 + lM); } else { lLocal = 0.5 * (l2 + lM); }
    float gScaled = 0.25 * max(g1, g2);
    vec2 uv = vUv;
    if (horizontal) uv.y += stepLen * 0.5; else uv.x += stepLen * 0.5;
    vec2 dir = horizontal ? vec2(uTexel.x, 0) : vec2(0, uTexel.y);
    vec2 uv1 = uv - dir, uv2 = uv + dir;
    float e1 = L(uv1) - lLocal, e2 = L(uv2) - lLocal;
    bool done1 = abs(e1) >= gScaled, done2 = abs(e2) >= gScaled;
    int steps = uQuality > 0.5 ? 12 : 6;
    for (int i = 0; i < steps && !(done1 && done2); ++i) {
        float s = i < 3 ? 1.0 : 2.0;
        if (!done1) { uv1 -= dir * s; e1 = L(uv1) - lLocal; done1 = abs(e1) >= gScaled; }
        if (!done2) { uv2 += dir * s; e2 = L(uv2) - lLocal; done2 = abs(e2) >= gScaled; }
    }
    float d1 = horizontal ? vUv.x - uv1.x : vUv.y - uv1.y;
    float d2 = horizontal ? uv2.x - vUv.x : uv2.y - vUv.y;
    bool nearer1 = d1 < d2;
    float dMin = min(d1, d2);
    bool correct = ((nearer1 ? e1 : e2) < 0.0) != (lM - lLocal < 0.0);
    float offset = correct ? -dMin / (d1 + d2) + 0.5 : 0.0;
    float avg = (2.0 * (lN + lS + lE + lW) + lNE + lNW + lSE + lSW) / 12.0;
    float sub = clamp(abs(avg - lM) / range, 0.0, 1.0);
    sub = (-2.0 * sub + 3.0) * sub * sub;
    offset = max(offset, sub * sub * 0.75);
    vec2 fuv = vUv;
    if (horizontal) fuv.y += offset * stepLen; else fuv.x += offset * stepLen;
    fragColor = vec4(texture(uSource, fuv).rgb, 1.0);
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
// 3: coverage texture (glyph atlas, red channel); 4: colour texture (images).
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
    }
    fragColor = vec4(vColor.rgb * tex.rgb, vColor.a * tex.a * a);
}
)";

}  // namespace ll::gl::shaders
