/*
 * Computes a material's colour, height and roughness at one point. Material picks the pattern
 * function for the surface, and the patterns build their texel from Rand (a hash of whole
 * coordinates), Noise (Rand blended between lattice points) and Fbm (octaves of Noise). The
 * patterns here keep no state, so build threads can sample them at once and equal input gives
 * equal texels. Noise repeats after `period` cells, so a pattern joins up at the image's border
 * when u or v spans a whole number of periods.
 */
#include "engine/render/gl/surface_patterns.h"

#include <algorithm>
#include <cmath>

namespace ll::surface {
namespace {

// The casts to unsigned make negative coordinates and overflow wrap in a defined way. The shifts
// bring high bits down into the low ones, which are what Rand keeps.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A plain % keeps the sign of i: for i = -1, n = 10 it gives -1, and adding n before the second %
// turns that into 9. n must be above zero.
int Wrap(int i, int n) { return ((i % n) + n) % n; }

// Floor planks 20 cm wide and 1 m long along u, ends staggered per row, with grain, a few knots,
// gaps between boards and worn, lighter boards here and there.
Texel Planks(float u, float v) {
    Texel t;
    const float pv = v * 10;
    const int row = static_cast<int>(std::floor(pv));
    const float fv = pv - row;
    // Two boards per row, shifted by a random part of a board. With a shift of 0.7, u = 0.9 gives
    // pu = 2.5 and column 2, which wraps to 0, the board that also starts the row at u = 0.
    const float pu = u * 2 + Rand(Wrap(row, 10), 0, 21);
    const int col = Wrap(static_cast<int>(std::floor(pu)), 2);
    const float fu = glm::fract(pu);
    // A number from 0 to 19 that seeds the board's tone, grain and knot, so they change from board
    // to board.
    const uint32_t board = static_cast<uint32_t>(Wrap(row, 10) * 2 + col);
    const float tone = 0.78f + 0.22f * Rand(board, 1, 22);
    // Grain: fine lines along the board that wander, and growth rings seen on the cut.
    const float wander = Fbm(u, v, 2, 23 + board, 3) * 3.0f;
    const float lines = Noise(u * 16, v * 160, 160, 24 + board);
    // Three rings across the board's width, bent by `wander` and shifted by a random phase per
    // board.
    const float rings = 0.5f + 0.5f * std::sin((fv * 3.0f + wander + Rand(board, 2, 25) * 6) * 2 * kPi);
    const float grain = 0.65f * lines + 0.35f * rings;
    // A knot on some boards.
    const float kx = Rand(board, 3, 26), ky = 0.3f + 0.4f * Rand(board, 4, 27);
    // Measured in board widths: a board is five times as long as wide, so scaling fu by 5 keeps
    // the knot round on the floor.
    const float kd = std::hypot((fu - kx) * 5.0f, (fv - ky) * 1.0f);
    // About four boards in ten get a knot. It fades fast: 0.1 of a width (2 cm) from the centre it
    // is at exp(-0.6), about 0.55.
    const float knot = Rand(board, 5, 28) > 0.6f ? std::exp(-kd * kd * 60) : 0.0f;
    // Distance to the board's sides and ends in metres: a dark gap and a small rounded edge.
    const float side = std::min(fv, 1 - fv) * 0.2f, end = std::min(fu, 1 - fu) * 1.0f;
    const float edge = std::min(side, end);
    // Full within 0.6 mm of the board's border and gone at 1.6 mm.
    const float gap = 1 - glm::smoothstep(0.0006f, 0.0016f, edge);
    const float g = tone * (0.72f + 0.28f * grain) * (1 - 0.45f * knot);
    t.albedo = Vec3(g, g * 0.79f, g * 0.58f) * (1 - 0.75f * gap);
    t.height = -0.0025f * gap - 0.0008f * (1 - glm::smoothstep(0.0f, 0.006f, edge)) + 0.00025f * grain;
    t.roughness = 0.45f + 0.2f * lines + 0.35f * gap;
    return t;
}

// Glazed ceramic tiles 25 cm square with 5 mm grout, each a shade apart, the grout greyed unevenly.
Texel Tiles(float u, float v) {
    Texel t;
    const float tu = u * 8, tv = v * 8;
    const int ix = Wrap(static_cast<int>(std::floor(tu)), 8), iy = Wrap(static_cast<int>(std::floor(tv)), 8);
    const float fu = glm::fract(tu), fv = glm::fract(tv);
    const float edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) * 0.25f;  // metres
    // Grout is solid to 2.5 mm from a tile's border, which makes 5 mm between two neighbours, and
    // fades into the glaze by 4.5 mm.
    const float grout = 1 - glm::smoothstep(0.0025f, 0.0045f, edge);
    const float tile = 0.8f + 0.16f * Rand(ix, iy, 11) + 0.04f * Fbm(u, v, 16, 12);
    const float groutShade = 0.35f + 0.2f * Fbm(u, v, 32, 13);
    const float g = glm::mix(tile, groutShade, grout);
    t.albedo = Vec3(g, g, g * 0.98f);
    // The glaze rounds over at the edge, the grout sits back.
    t.height = -0.002f * grout - 0.0008f * (1 - glm::smoothstep(0.0045f, 0.009f, edge)) + 0.0001f * Noise(u * 64, v * 64, 64, 14);
    t.roughness = glm::mix(0.12f + 0.1f * Rand(ix, iy, 15), 0.95f, grout);
    return t;
}

// Plaster with old paint: faint trowel marks, mould blooms and brown tide lines where water ran.
Texel Stains(float u, float v) {
    Texel t;
    // Water marks: pale brown patches with a darker tide line where the water stopped.
    const float n = Fbm(u, v, 3, 41, 5);
    const float stain = glm::smoothstep(0.6f, 0.7f, n);
    // Peaks where the noise is exactly 0.6, the value at which the stain starts, so it traces the
    // stain's outline. At 0.02 to either side it is down to about 0.09.
    const float tide = std::exp(-std::abs(n - 0.6f) * 120.0f);
    // Mould: small dark colonies, clustered.
    const float colony = glm::smoothstep(0.66f, 0.78f, Fbm(u, v, 5, 43, 4));
    // The product keeps the fine spots inside the larger colonies.
    const float mould = colony * glm::smoothstep(0.45f, 0.75f, Fbm(u, v, 32, 44, 2));
    const float base = 0.88f + 0.08f * Fbm(u, v, 16, 42) + 0.03f * Noise(u * 128, v * 128, 128, 46);
    t.albedo = Vec3(base);
    // Blue loses the most and red the least, so the pale base turns brown: a full stain away from
    // the tide line leaves 0.9, 0.86 and 0.76 of the three channels.
    t.albedo *= Vec3(1.0f) - stain * Vec3(0.1f, 0.14f, 0.24f) - tide * Vec3(0.22f, 0.27f, 0.36f);
    t.albedo = glm::mix(t.albedo, t.albedo * Vec3(0.38f, 0.4f, 0.33f), mould);
    t.height = 0.0005f * Fbm(u, v, 12, 45) + 0.0003f * mould;
    t.roughness = 0.78f + 0.15f * stain;
    return t;
}

Texel Plaster(float u, float v) {
    Texel t;
    const float trowel = Fbm(u, v, 4, 71, 3);
    const float fine = Noise(u * 128, v * 128, 128, 72);
    // Can reach 1.02 at the noise's peak; the value is clamped when the image is packed into
    // bytes.
    const float g = 0.9f + 0.1f * trowel + 0.02f * fine;
    t.albedo = Vec3(g, g * 0.99f, g * 0.96f);
    t.height = 0.0006f * trowel + 0.00015f * fine;
    t.roughness = 0.72f + 0.1f * trowel;
    return t;
}

Texel Concrete(float u, float v) {
    Texel t;
    const float n = Fbm(u, v, 8, 31, 5);
    // The 256 cells match kSurfaceFullSize, so at that size a pit is one texel, and about 1.5% of
    // cells have one. Smaller images average the pits in.
    const float pit = Rand(static_cast<int>(u * 256), static_cast<int>(v * 256), 32) > 0.985f ? 1.0f : 0.0f;
    const float g = (0.7f + 0.3f * n) * (1 - 0.35f * pit);
    t.albedo = Vec3(g);
    t.height = 0.001f * n - 0.001f * pit;
    t.roughness = 0.9f;
    return t;
}

Texel Fabric(float u, float v) {
    Texel t;
    const int x = static_cast<int>(u * 128), y = static_cast<int>(v * 128);
    // A checkerboard of 128 x 128 threads. The count is even, so the alternation carries on across
    // the image's border.
    const float weave = ((x + y) % 2 == 0) ? 1.0f : 0.82f;
    const float pile = Fbm(u, v, 8, 51);
    const float g = weave * (0.82f + 0.18f * pile);
    t.albedo = Vec3(g);
    t.height = 0.0004f * weave + 0.0006f * pile;
    t.roughness = 0.95f;
    return t;
}

// Knitted ribs running up (a cardigan, a curtain's weave).
Texel Cloth(float u, float v) {
    Texel t;
    // The absolute value folds each sine wave into two humps, giving 96 rounded ribs across u with
    // sharp grooves between them.
    const float rib = std::abs(std::sin(u * 96 * kPi));
    // The noise runs through its period of 96 twice along v, so it still joins up at the border.
    const float stitch = Noise(u * 96, v * 192, 96, 131) * 0.5f + 0.5f * std::abs(std::sin(v * 192 * kPi));
    const float g = (0.78f + 0.14f * rib + 0.08f * stitch) * (0.9f + 0.1f * Fbm(u, v, 4, 132));
    t.albedo = Vec3(g);
    t.height = 0.0008f * rib + 0.0003f * stitch;
    t.roughness = 0.97f;
    return t;
}

// Brushed steel with scratches.
Texel Metal(float u, float v) {
    Texel t;
    // Four cells along u against 256 along v stretch the noise into long streaks along u.
    const float brush = Noise(u * 4, v * 256, 256, 61) * 0.6f + Fbm(u, v, 8, 62, 3) * 0.4f;
    const int line = static_cast<int>(v * 64);
    const float scratch = Rand(Wrap(line, 64), 0, 63) > 0.85f && std::abs(glm::fract(v * 64) - 0.5f) < 0.04f ? 1.0f : 0.0f;
    const float g = 0.78f + 0.17f * brush + 0.06f * scratch;
    t.albedo = Vec3(g);
    t.height = 0.0001f * brush - 0.0002f * scratch;
    t.roughness = 0.28f + 0.2f * brush - 0.1f * scratch;
    return t;
}

Texel Ceramic(float u, float v) {
    Texel t;
    const float n = Fbm(u, v, 8, 81, 3);
    t.albedo = Vec3(0.91f + 0.09f * n);
    t.height = 0.00005f * n;
    // Low roughness gives the shine, with duller patches where the slow noise passes 0.55.
    t.roughness = 0.08f + 0.08f * glm::smoothstep(0.55f, 0.75f, Fbm(u, v, 4, 82));
    return t;
}

Texel Glass(float u, float v) {
    Texel t;
    const float smudge = glm::smoothstep(0.45f, 0.75f, Fbm(u, v, 4, 91));
    t.albedo = Vec3(0.92f - 0.1f * smudge);
    // Height stays at its default of 0, so smudges show in colour and roughness alone.
    t.roughness = 0.04f + 0.35f * smudge;
    return t;
}

// Lined paper with handwriting: rows every 3 cm, words of scribble on them.
Texel Paper(float u, float v) {
    Texel t;
    const float fibre = Noise(u * 256, v * 256, 256, 101);
    const float rowPos = v * 64;
    const int row = Wrap(static_cast<int>(std::floor(rowPos)), 64);
    const float fr = glm::fract(rowPos);
    const float rule = std::exp(-std::pow((fr - 0.05f) * 60, 2.0f)) * 0.25f;
    // The row number is a whole y, so words break at different places from line to line without
    // blending between lines.
    const float word = glm::smoothstep(0.35f, 0.45f, Noise(u * 48, static_cast<float>(row), 48, 102));
    const float wiggle = 0.5f + 0.12f * std::sin(u * 2 * kPi * 160 + row) + 0.06f * Noise(u * 256, rowPos, 256, 103);
    const float stroke = std::exp(-std::pow((fr - wiggle) * 14, 2.0f)) * word * (Rand(row, 0, 104) > 0.15f ? 1.0f : 0.0f);
    const float g = (0.93f + 0.05f * fibre) * (1 - rule) * (1 - 0.7f * stroke);
    t.albedo = Vec3(g, g, g * 0.96f);
    t.height = 0.0001f * fibre;
    t.roughness = 0.92f;
    return t;
}

Texel Skin(float u, float v) {
    Texel t;
    const float mottle = Fbm(u, v, 16, 111);
    const float pore = Noise(u * 256, v * 256, 256, 112);
    // Red swings by 0.14 and blue by 0.08, so the mottling goes from near grey to a warm flush.
    t.albedo = Vec3(0.86f + 0.14f * mottle, 0.85f + 0.1f * mottle, 0.84f + 0.08f * mottle);
    t.height = 0.00008f * pore;
    t.roughness = 0.5f + 0.15f * pore;
    return t;
}

// Bin-bag plastic: creases and folds, a dull shine.
Texel Plastic(float u, float v) {
    Texel t;
    // Folds the noise about its middle: 0.4 and 0.6 both give 0.2, and the valley lies along the
    // line where it crosses 0.5. The crease below follows that valley.
    const float fold = std::abs(Fbm(u, v, 4, 121, 4) - 0.5f) * 2;
    const float crease = 1 - glm::smoothstep(0.0f, 0.12f, fold);
    t.albedo = Vec3(0.85f + 0.15f * fold);
    t.height = 0.004f * fold - 0.001f * crease;
    t.roughness = 0.3f + 0.3f * crease;
    return t;
}

}  // namespace

// 24 bits fit a float exactly, so the result covers 0 to 1 with both ends possible.
float Rand(int x, int y, uint32_t seed) { return (Hash(x, y, seed) & 0xffffff) / float(0xffffff); }

// Blends the random values at the four corners of the cell around (x, y). The smoothed weights
// have zero slope at the cell's borders, so no creases show along the lattice.
float Noise(float x, float y, int period, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    // The lattice wraps at the period (the images tile): two divisions, not eight.
    const int ix0 = Wrap(x0, period), iy0 = Wrap(y0, period);
    // With period 4 and x = 3.5 the corners are 3 and 0, which is what makes the noise tile.
    const int ix1 = ix0 + 1 == period ? 0 : ix0 + 1, iy1 = iy0 + 1 == period ? 0 : iy0 + 1;
    const float a = Rand(ix0, iy0, seed), b = Rand(ix1, iy0, seed), c = Rand(ix0, iy1, seed), d = Rand(ix1, iy1, seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

// Doubling the period along with the frequency keeps each octave tileable. Dividing by the summed
// weights (0.9375 for four octaves) brings the result back to 0..1; octaves must be at least 1, or
// this divides zero by zero.
float Fbm(float u, float v, int basePeriod, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(u * period, v * period, period, seed + o);
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

// Plain gives Texel's defaults. A new tileable surface needs its own case here, or it falls
// through to Decal.
Texel Material(Surface s, float u, float v) {
    switch (s) {
        case Surface::Plain: return {};
        case Surface::Tiles: return Tiles(u, v);
        case Surface::Wood: return Planks(u, v);
        case Surface::Concrete: return Concrete(u, v);
        case Surface::Stains: return Stains(u, v);
        case Surface::Fabric: return Fabric(u, v);
        case Surface::Metal: return Metal(u, v);
        case Surface::Plaster: return Plaster(u, v);
        case Surface::Ceramic: return Ceramic(u, v);
        case Surface::Glass: return Glass(u, v);
        case Surface::Paper: return Paper(u, v);
        case Surface::Skin: return Skin(u, v);
        case Surface::Cloth: return Cloth(u, v);
        case Surface::Plastic: return Plastic(u, v);
        default: return Decal(s, u, v);
    }
}

}  // namespace ll::surface
