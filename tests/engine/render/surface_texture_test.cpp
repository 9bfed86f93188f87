// Procedural surfaces: a pattern for every surface but Plain, repeatable, and the texture limit
// shrinks the picture without changing what it shows.
#include <gtest/gtest.h>

#include <cmath>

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

TEST(SurfaceTextureTest, SizesFollowTheTextureLimitAndBadLimitsAreClamped) {
    const struct {
        int limit, size;
    } cases[] = {{0, 256}, {1, 128}, {2, 64}, {3, 32}, {-4, 256}, {9, 32}};
    for (auto c : cases) EXPECT_EQ(SurfaceTextureSize(c.limit), c.size) << c.limit;
}

TEST(SurfaceTextureTest, EverySurfaceHasAPatternAndPlainIsWhite) {
    const std::vector<uint8_t> plain = BuildSurfaceImage(Surface::Plain, 32);
    EXPECT_FLOAT_EQ(MeanLuma(plain), 255);
    for (int s = 1; s < kSurfaceCount; ++s) {
        SCOPED_TRACE(s);
        const auto surface = static_cast<Surface>(s);
        const std::vector<uint8_t> img = BuildSurfaceImage(surface, 64);
        ASSERT_EQ(img.size(), 64u * 64 * 4);
        EXPECT_GT(LumaSpread(img), 3.0f);  // not flat
        EXPECT_GT(MeanLuma(img), 80.0f);   // light enough that the mesh colour still shows
        EXPECT_EQ(img, BuildSurfaceImage(surface, 64));
        // A smaller texture is the same surface, softer: about the same brightness.
        EXPECT_NEAR(MeanLuma(BuildSurfaceImage(surface, 32)), MeanLuma(img), 6.0f);
    }
}

}  // namespace
}  // namespace ll
