// The glyph atlas places bitmaps on its pages and sends each one once; these tests copy what it
// sends into page images as the renderer does, and check every glyph against FreeType's own
// bitmap at the place its uv names.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"

namespace ll {
namespace {

// The pages as textures: all zero, then every upload copied in.
struct PageImages {
    std::vector<std::vector<uint8_t>> pages;
    int size = 0;
    void Take(GlyphAtlas& atlas) {
        size = atlas.Pages().empty() ? 0 : atlas.Pages()[0].width;
        pages.resize(atlas.Pages().size(), std::vector<uint8_t>(static_cast<size_t>(size) * size, 0));
        for (const GlyphUpload& u : atlas.Uploads()) {
            ASSERT_LT(size_t(u.page), pages.size());
            ASSERT_LE(u.x + u.width, size);
            ASSERT_LE(u.y + u.height, size);
            const uint8_t* src = atlas.UploadPixels(u);
            for (int row = 0; row < u.height; ++row)
                for (int col = 0; col < u.width; ++col)
                    pages[u.page][static_cast<size_t>(u.y + row) * size + u.x + col] = src[row * u.width + col];
        }
        atlas.ClearUploads();
    }
    uint8_t At(int page, int x, int y) const { return pages[page][static_cast<size_t>(y) * size + x]; }
};

class GlyphPages : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fonts.Load()) GTEST_SKIP() << "no CJK font installed (fonts-noto-cjk or fonts-wqy-microhei)";
    }
    // FreeType's bitmap of a regular glyph, tightly packed.
    std::vector<uint8_t> Reference(char32_t cp, int pixelSize, int& w, int& h) {
        FT_Face face = fonts.Regular();
        EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, pixelSize), 0);
        EXPECT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_NO_BITMAP), 0);
        EXPECT_EQ(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), 0);
        const FT_Bitmap& bm = face->glyph->bitmap;
        w = static_cast<int>(bm.width);
        h = static_cast<int>(bm.rows);
        std::vector<uint8_t> out(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out[y * w + x] = bm.buffer[y * bm.pitch + x];
        return out;
    }
    // Every placed glyph's texels equal FreeType's bitmap, and the texel column right of it and the
    // row below it are still empty (nothing placed over its padding).
    void ExpectGlyphsWhereTheirUvSays(const PageImages& images, const std::vector<char32_t>& cps, int pixelSize,
                                      GlyphAtlas& atlas) {
        for (char32_t cp : cps) {
            const GlyphInfo& g = atlas.Glyph(cp, pixelSize, false);
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(cp) << " page " << g.page);
            if (g.page < 0) continue;
            int w = 0, h = 0;
            const std::vector<uint8_t> ref = Reference(cp, pixelSize, w, h);
            const int x0 = int(g.uv0.x * images.size + 0.5f), y0 = int(g.uv0.y * images.size + 0.5f);
            ASSERT_EQ(int(g.uv1.x * images.size + 0.5f) - x0, w);
            ASSERT_EQ(int(g.uv1.y * images.size + 0.5f) - y0, h);
            int wrong = 0, ink = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    wrong += images.At(g.page, x0 + x, y0 + y) != ref[y * w + x];
                    ink += ref[y * w + x] > 128;
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_GT(ink, 10);
            int padding = 0;
            for (int y = y0; y <= std::min(y0 + h, images.size - 1); ++y)
                if (x0 + w < images.size) padding += images.At(g.page, x0 + w, y);
            for (int x = x0; x < std::min(x0 + w, images.size); ++x)
                if (y0 + h < images.size) padding += images.At(g.page, x, y0 + h);
            EXPECT_EQ(padding, 0);
        }
    }
    FontLibrary fonts;
};

TEST_F(GlyphPages, GlyphsPastTheFirstPageLandWhereTheirUvSays) {
    GlyphAtlas atlas(&fonts, 256);
    std::vector<char32_t> cps;
    for (char32_t cp = U'一'; cp < U'一' + 180; ++cp) cps.push_back(cp);
    PageImages images;
    // In two frames' worth, so some pages get glyphs in both.
    for (size_t i = 0; i < cps.size() / 2; ++i) atlas.Glyph(cps[i], 30, false);
    images.Take(atlas);
    for (size_t i = cps.size() / 2; i < cps.size(); ++i) atlas.Glyph(cps[i], 30, false);
    atlas.Sprite("Warning", 30);
    images.Take(atlas);
    ASSERT_GE(atlas.Pages().size(), 3u);
    EXPECT_GT(atlas.Glyph(cps.back(), 30, false).page, 0);
    ExpectGlyphsWhereTheirUvSays(images, cps, 30, atlas);
    // The solid block for panels and underlines.
    const Vec2 white = atlas.WhiteUv() * float(images.size);
    EXPECT_EQ(images.At(atlas.WhitePage(), int(white.x), int(white.y)), 255);
    // The warning sign is drawn, with ink, in its own place.
    const GlyphInfo& sign = atlas.Sprite("Warning", 30);
    ASSERT_GE(sign.page, 0);
    int ink = 0;
    for (int y = int(sign.uv0.y * images.size); y < int(sign.uv1.y * images.size); ++y)
        for (int x = int(sign.uv0.x * images.size); x < int(sign.uv1.x * images.size); ++x)
            ink += images.At(sign.page, x, y) > 128;
    EXPECT_GT(ink, 100);
}

// A renderer whose textures are new (a new GL context) gets every glyph again, at the same place;
// the first renderer is never sent a glyph twice.
TEST_F(GlyphPages, NewTexturesGetEveryPlacedGlyphAgain) {
    GlyphAtlas atlas(&fonts, 256);
    std::vector<char32_t> cps;
    for (char32_t cp = U'丁'; cp < U'丁' + 90; ++cp) cps.push_back(cp);
    for (char32_t cp : cps) atlas.Glyph(cp, 26, false);
    atlas.Sprite("Warning", 20);
    const size_t first = atlas.Uploads().size();
    atlas.UploadAllAgain();  // nothing was sent yet: nothing is doubled
    EXPECT_EQ(atlas.Uploads().size(), first);
    const size_t rasters = atlas.RasterCount();
    PageImages sent;
    sent.Take(atlas);
    EXPECT_TRUE(atlas.Uploads().empty());

    atlas.UploadAllAgain();
    EXPECT_EQ(atlas.RasterCount(), rasters);  // drawn again, not counted as new glyphs
    PageImages again;
    again.Take(atlas);
    ASSERT_EQ(again.pages.size(), sent.pages.size());
    for (size_t p = 0; p < sent.pages.size(); ++p) EXPECT_TRUE(again.pages[p] == sent.pages[p]) << "page " << p;
    ExpectGlyphsWhereTheirUvSays(again, cps, 26, atlas);
}

}  // namespace
}  // namespace ll
