// Procedural surfaces: a pattern (in colour or in relief) for every surface but Plain, repeatable;
// the texture limit shrinks the picture without changing what it shows; glaze and wet blood are
// glossier than paint and concrete; decals are shapes that never reach their border.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl/surface_cache.h"
#include "engine/render/gl/surface_texture.h"

namespace ll {
namespace {

float MeanLuma(const std::vector<uint8_t>& img) {
    double sum = 0;
    for (size_t i = 0; i < img.size(); i += 4) sum += (img[i] + img[i + 1] + img[i + 2]) / 3.0;
    return static_cast<float>(sum / (img.size() / 4));
}

float LumaSpread(const std::vector<uint8_t>& img) {
    const float mean = MeanLuma(img);
    double sum = 0;
    for (size_t i = 0; i < img.size(); i += 4) {
        const double d = (img[i] + img[i + 1] + img[i + 2]) / 3.0 - mean;
        sum += d * d;
    }
    return static_cast<float>(std::sqrt(sum / (img.size() / 4)));
}

// Mean and spread of one channel.
std::pair<float, float> Channel(const std::vector<uint8_t>& img, int c) {
    double sum = 0, sum2 = 0;
    const size_t n = img.size() / 4;
    for (size_t i = 0; i < img.size(); i += 4) {
        sum += img[i + c];
        sum2 += double(img[i + c]) * img[i + c];
    }
    const double mean = sum / n;
    return {static_cast<float>(mean), static_cast<float>(std::sqrt(std::max(0.0, sum2 / n - mean * mean)))};
}

TEST(SurfaceTextureTest, SizesFollowTheTextureLimitAndBadLimitsAreClamped) {
    const struct {
        int limit, size;
    } cases[] = {{0, 256}, {1, 128}, {2, 64}, {3, 32}, {-4, 256}, {9, 32}};
    for (auto c : cases) EXPECT_EQ(SurfaceTextureSize(c.limit), c.size) << c.limit;
}

TEST(SurfaceTextureTest, EverySurfaceHasAPatternAndPlainIsWhite) {
    const SurfaceImages plain = BuildSurfaceImages(Surface::Plain, 32);
    EXPECT_FLOAT_EQ(MeanLuma(plain.albedo), 255);
    EXPECT_NEAR(Channel(plain.detail, 0).first, 128, 0.5f);  // flat: the normal straight out
    EXPECT_EQ(Channel(plain.detail, 0).second, 0);
    for (int s = 1; s < kSurfaceCount; ++s) {
        SCOPED_TRACE(s);
        const auto surface = static_cast<Surface>(s);
        const SurfaceImages both = BuildSurfaceImages(surface, 64);
        const std::vector<uint8_t>& img = both.albedo;
        ASSERT_EQ(img.size(), 64u * 64 * 4);
        ASSERT_EQ(both.detail.size(), 64u * 64 * 4);
        // Not flat: a pattern in its colour or in its relief.
        EXPECT_GT(std::max({LumaSpread(img), Channel(both.detail, 0).second, Channel(both.detail, 1).second}), 3.0f);
        EXPECT_GT(MeanLuma(img), 80.0f);   // light enough that the mesh colour still shows
        EXPECT_EQ(img, BuildSurfaceImage(surface, 64));
        // A smaller texture is the same surface, softer: about the same brightness.
        EXPECT_NEAR(MeanLuma(BuildSurfaceImage(surface, 32)), MeanLuma(img), 6.0f);
    }
}

TEST(SurfaceTextureTest, GlazeAndWetBloodShineMoreThanPaintAndConcrete) {
    auto roughness = [](Surface s) { return Channel(BuildSurfaceImages(s, 64).detail, 3).first; };
    EXPECT_LT(roughness(Surface::Ceramic), roughness(Surface::Plaster));
    EXPECT_LT(roughness(Surface::Plaster), roughness(Surface::Concrete));
    EXPECT_LT(roughness(Surface::Glass), roughness(Surface::Fabric));
    // A pool's thick middle is wetter than any painted wall.
    const SurfaceImages pool = BuildSurfaceImages(Surface::BloodPool, 64);
    EXPECT_LT(pool.detail[(32 * 64 + 32) * 4 + 3], roughness(Surface::Plaster) * 0.3f);
}

TEST(SurfaceTextureTest, DecalsAreShapesThatFadeOutBeforeTheirBorder) {
    for (Surface s : {Surface::BloodSplatter, Surface::BloodSmear, Surface::BloodDrag, Surface::Handprint, Surface::BloodPool,
                      Surface::Dirt}) {
        SCOPED_TRACE(static_cast<int>(s));
        const std::vector<uint8_t> img = BuildSurfaceImage(s, 64);
        int covered = 0, border = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const uint8_t a = img[(y * 64 + x) * 4 + 3];
                covered += a > 128 ? 1 : 0;
                if (x == 0 || y == 0 || x == 63 || y == 63) border = std::max<int>(border, a);
            }
        EXPECT_EQ(border, 0);
        EXPECT_GT(covered, 64 * 64 / 40);  // a shape, not a speck
        EXPECT_LT(covered, 64 * 64 * 3 / 4);  // with an outline inside the square
    }
}

TEST(SurfaceTextureTest, TheAlbedosAlphaCarriesTheReliefAndTheRoughnessFollowsIt) {
    // Tile grout sits a millimetre or two below the glaze (as much as a texel shows) and is rougher:
    // the fitted line falls towards the glaze's smoothness.
    const SurfaceImages tiles = BuildSurfaceImages(Surface::Tiles, kSurfaceFullSize);
    EXPECT_GT(tiles.relief, 0.001f);
    EXPECT_LT(tiles.relief, 0.01f);
    EXPECT_LT(tiles.roughness.y, -0.1f);  // higher (glaze) is smoother
    EXPECT_LT(tiles.roughness.x + tiles.roughness.y, 0.25f);  // the glaze shines
    // The relief spans the alpha from its lowest to its highest point.
    const auto alpha = Channel(tiles.albedo, 3);
    EXPECT_GT(alpha.second, 20.0f);
    // Plain is flat; a decal keeps its coverage as its alpha, and its thick blood is wetter.
    EXPECT_EQ(BuildSurfaceImages(Surface::Plain, 16).relief, 0);
    const SurfaceImages pool = BuildSurfaceImages(Surface::BloodPool, 64);
    EXPECT_EQ(pool.albedo[3], 0);                    // the corner: nothing there
    EXPECT_LT(pool.roughness.x + pool.roughness.y, 0.2f);  // where it is thickest
}

// The renderer's set (made on several threads, or read from the disk cache) is the same pictures
// as each surface made on its own; a damaged cache file is made again.
TEST(SurfaceTextureTest, TheSetBuiltOrReadFromTheCacheIsTheSameAsEachSurfaceAlone) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("ll-surface-cache-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    setenv("LOWLIGHT_CACHE_DIR", dir.c_str(), 1);
    constexpr int kSize = 64;
    std::vector<SurfaceImages> alone;
    for (int s = 0; s < kSurfaceCount; ++s) alone.push_back(BuildSurfaceImages(static_cast<Surface>(s), kSize));
    auto same = [&](const std::vector<SurfaceImages>& set) {
        ASSERT_EQ(set.size(), static_cast<size_t>(kSurfaceCount));
        for (int s = 0; s < kSurfaceCount; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(set[s].albedo, alone[s].albedo);
            EXPECT_EQ(set[s].relief, alone[s].relief);
            EXPECT_EQ(set[s].roughness, alone[s].roughness);
        }
    };
    same(BuildSurfaceSet(kSize));  // built, and stored
    const fs::path file = dir / SurfaceCacheFileName(kSize);
    ASSERT_TRUE(fs::exists(file));
    same(LoadSurfaceSet(kSize));
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(1000);
        f.write("\x7f\x7f\x7f", 3);
    }
    LogCapture log;
    EXPECT_TRUE(LoadSurfaceSet(kSize).empty());
    EXPECT_TRUE(log.Contains("built again"));
    same(BuildSurfaceSet(kSize));
    same(LoadSurfaceSet(kSize));  // the file made again is good
    unsetenv("LOWLIGHT_CACHE_DIR");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ll
