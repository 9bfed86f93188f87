/*
 * Exercises the path from a UTF-8 string to placed lines and quads, along with the font and atlas
 * behind it. Lay parses text into runs and lays them out with a given atlas, and Lines turns the
 * result back into text so that line breaks can be compared as strings. Tests with a null font get
 * fixed character widths and exact numbers; those built on WithFont load an installed font and are
 * skipped when there is none. The font search test changes an environment variable and puts it
 * back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"
#include "engine/core/utf8.h"

namespace ll {
namespace {

std::u32string Decode(std::string_view s) {
    std::u32string out;
    // DecodeUtf8 moves i past what it read, so the loop has no step of its own; it ends because
    // even a bad byte advances i.
    for (size_t i = 0; i < s.size();) out += DecodeUtf8(s, i);
    return out;
}

// Inverse of Decode for valid code points, with six bits in each continuation byte. For example
// U+4F60 takes the three-byte branch: 0xE0 | 4, 0x80 | 0x3D and 0x80 | 0x20 give E4 BD A0.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The lines of a layout as text, "|" between lines.
std::string Lines(const TextLayout& layout) {
    std::string out;
    for (const TextLine& l : layout.lines) {
        if (!out.empty()) out += '|';
        // A copy, so the layout is left alone when trailing spaces and newlines are trimmed; the
        // expected strings leave those out.
        std::u32string line(layout.chars.begin() + l.first, layout.chars.begin() + l.first + l.count);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\n')) line.pop_back();
        out += Encode(line);
    }
    return out;
}

TextLayout Lay(GlyphAtlas& atlas, std::string_view text, float width, float px = 10, bool rich = true,
               TextAnchor align = TextAnchor::UpperLeft) {
    RichTextParser parser;
    std::vector<TextRun> runs;
    parser.Parse(text, rich, runs);
    TextLayoutParams p;
    p.pixelSize = px;
    p.width = width;
    p.height = 100;
    p.alignment = align;
    TextLayout out;
    TextLayoutEngine engine;
    engine.Layout(text, runs, p, atlas, out);
    return out;
}

TEST(Utf8, BadBytesDecodeToReplacementOneByteAtATime) {
    EXPECT_EQ(Decode("a\xE4\xBD\xA0"), U"a你");
    EXPECT_EQ(Decode("\xE4\xBD"), U"\uFFFD\uFFFD");           // cut short
    EXPECT_EQ(Decode("\xC0\xAF"), U"\uFFFD\uFFFD");           // overlong
    EXPECT_EQ(Decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD"); // surrogate
    EXPECT_EQ(Decode("\xF0\x9F\x98\x80"), U"\U0001F600");
}

// Without a font every CJK character is one em wide, Latin 0.55 em, a space 0.3 em, which
// makes line breaking exact.
struct WrapCase {
    const char* text;
    float width;
    const char* lines;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << '"' << c.text << "\" in " << c.width; }

class WrapWithoutFont : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapWithoutFont, BreaksWhereAReaderExpects) {
    GlyphAtlas atlas(nullptr);
    EXPECT_EQ(Lines(Lay(atlas, GetParam().text, GetParam().width)), GetParam().lines) << GetParam().text;
}

// At 10 units an em, two of the four characters fit in 25. In the second case 好 would fit beside
// 你, but the comma after it would not, so both move down. The ten letters are 5.5 each: five take
// 27.5 of the 30 and a sixth would need 33. CJK and Latin may part without a space between them,
// as 20 + 22 is more than 35.
INSTANTIATE_TEST_SUITE_P(
    Lines, WrapWithoutFont,
    ::testing::Values(WrapCase{"你好世界", 25, "你好|世界"},
                      // Closing punctuation stays with the character before it.
                      WrapCase{"你好，世界。", 25, "你|好，|世|界。"}, WrapCase{"我们走吧！", 40, "我们走|吧！"},
                      // Opening punctuation stays with the character after it.
                      WrapCase{"他说“走”", 30, "他说|“走”"},
                      WrapCase{"hello world foo", 40, "hello|world|foo"},
                      // A word longer than the line is cut.
                      WrapCase{"abcdefghij", 30, "abcde|fghij"}, WrapCase{"a<br>b\nc", 100, "a|b|c"},
                      WrapCase{"清理 room 三", 1000, "清理 room 三"}, WrapCase{"清理room", 35, "清理|room"},
                      WrapCase{"a\n", 100, "a|"}));

TEST(TextLayout, AlignmentUnderlineAndSizeWithoutFont) {
    GlyphAtlas atlas(nullptr);
    const TextLayout centred = Lay(atlas, "你好", 100, 10, true, TextAnchor::MiddleCenter);
    ASSERT_EQ(centred.lines.size(), 1u);
    EXPECT_FLOAT_EQ(centred.lines[0].width, 20);
    EXPECT_FLOAT_EQ(centred.size.x, 20);
    EXPECT_FLOAT_EQ(centred.size.y, 12);  // one line of 1.2 em

    const TextLayout underlined = Lay(atlas, "<u>ab</u> c", 100);
    ASSERT_EQ(underlined.quads.size(), 1u);  // no glyph pixels without a font; the underline remains
    EXPECT_FLOAT_EQ(underlined.quads[0].position.x, 0);
    // Two letters at 5.5; the space and the c lie outside the tag and are not underlined.
    EXPECT_FLOAT_EQ(underlined.quads[0].size.x, 11);
    const TextLayout right = Lay(atlas, "<u>ab</u>", 100, 10, true, TextAnchor::UpperRight);
    ASSERT_EQ(right.quads.size(), 1u);
    // 100 - 11: the underline moves with its right-aligned text.
    EXPECT_FLOAT_EQ(right.quads[0].position.x, 89);
}

class WithFont : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the bodies can count on a
        // loaded font.
        if (!fonts.Load()) GTEST_SKIP() << "no CJK font installed (fonts-noto-cjk or fonts-wqy-microhei)";
    }
    FontLibrary fonts;
};

TEST(FontSearch, MissingFontNamesThePackagesAndFallsBackToTheSetting) {
    const char* saved = std::getenv("LOWLIGHT_FONT");
    // Copied because changing the environment can invalidate the pointer from getenv; from here on
    // saved just tells whether the variable was set.
    const std::string keep = saved ? saved : "";
    unsetenv("LOWLIGHT_FONT");
    {
        FontLibrary fonts;
        LogCapture log;
        EXPECT_FALSE(fonts.LoadFirst({{"/nonexistent/font.ttc", "", "Noto Sans CJK SC"}}));
        EXPECT_TRUE(log.Contains("fonts-noto-cjk"));
        EXPECT_TRUE(log.Contains("fonts-wqy-microhei"));
        EXPECT_FALSE(fonts.Loaded());
    }
    const std::filesystem::path wqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (std::filesystem::exists(wqy)) {
        setenv("LOWLIGHT_FONT", wqy.c_str(), 1);
        FontLibrary fonts;
        // No candidates are passed in, so the font has to come from the variable.
        ASSERT_TRUE(fonts.LoadFirst({}));
        EXPECT_TRUE(fonts.BoldIsSynthetic());  // one weight only: bold is drawn thicker
        GlyphAtlas atlas(&fonts);
        EXPECT_GT(atlas.Glyph(U'清', 32, true).advance, atlas.Glyph(U'清', 32, false).advance);
        setenv("LOWLIGHT_FONT", "/nonexistent.ttf", 1);
        LogCapture log;
        EXPECT_FALSE(fonts.LoadFirst({}));
        EXPECT_TRUE(log.Contains("/nonexistent.ttf"));
    }
    // Later tests in the same process see the same environment, so it is restored, including the
    // case where there was no variable at all.
    if (saved) setenv("LOWLIGHT_FONT", keep.c_str(), 1); else unsetenv("LOWLIGHT_FONT");
}

TEST_F(WithFont, PicksTheSimplifiedChineseFaceByFamilyName) {
    const std::filesystem::path noto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    if (!std::filesystem::exists(noto)) GTEST_SKIP() << "Noto Sans CJK not installed";
    // A .ttc file can hold several faces, so a path alone does not pick one; the family name gives
    // the index, or -1 when no face carries it.
    const long index = fonts.FindFace(noto, "Noto Sans CJK SC");
    EXPECT_GE(index, 0);
    EXPECT_NE(fonts.Description().find("#" + std::to_string(index)), std::string::npos);
    EXPECT_EQ(fonts.FindFace(noto, "No Such Family"), -1);
}

TEST_F(WithFont, GlyphIsRasterisedOnceAndSentOnce) {
    GlyphAtlas atlas(&fonts, 512);
    const GlyphInfo& a = atlas.Glyph(U'清', 32, false);
    ASSERT_GE(a.page, 0);
    EXPECT_GT(a.size.x, 10);
    EXPECT_GT(a.advance, 25);
    const size_t rasters = atlas.RasterCount();
    ASSERT_EQ(atlas.Uploads().size(), 2u);  // the solid block and the glyph
    const GlyphUpload sent = atlas.Uploads()[1];
    // Copied before ClearUploads, since the pending pixels are not to be read after it; the ink
    // count at the end uses this copy.
    std::vector<uint8_t> glyphPixels(atlas.UploadPixels(sent), atlas.UploadPixels(sent) + sent.width * sent.height);
    atlas.ClearUploads();
    const GlyphInfo& again = atlas.Glyph(U'清', 32, false);
    // The same address means the cached entry was returned. The reference a is read again after
    // the bold glyph is added, so entries must not move when the cache grows.
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(atlas.RasterCount(), rasters);
    EXPECT_TRUE(atlas.Uploads().empty());

    // Another size or bold is another glyph, and only its bitmap is sent.
    const GlyphInfo& bold = atlas.Glyph(U'清', 32, true);
    EXPECT_EQ(atlas.RasterCount(), rasters + 1);
    ASSERT_EQ(atlas.Uploads().size(), 1u);
    EXPECT_EQ(atlas.Uploads()[0].width, int(bold.size.x));
    EXPECT_GE(bold.advance, a.advance);
    // The bitmap goes where the uv says, and has ink.
    EXPECT_EQ(sent.x, int(a.uv0.x * 512));
    EXPECT_EQ(sent.y, int(a.uv0.y * 512));
    EXPECT_EQ(sent.width, int(a.size.x));
    EXPECT_EQ(sent.height, int(a.size.y));
    int ink = 0;
    for (uint8_t v : glyphPixels) ink += v > 128;
    EXPECT_GT(ink, 30);
}

TEST_F(WithFont, FullAtlasAddsPagesThenDrawsNothingMoreButNeverFails) {
    GlyphAtlas atlas(&fonts, 64);  // tiny pages: a few glyphs each
    LogCapture log;
    int placed = 0;
    // A negative page marks a glyph that found no room, so this counts the ones that did.
    for (char32_t cp = U'一'; cp < U'一' + 200; ++cp) placed += atlas.Glyph(cp, 30, false).page >= 0;
    EXPECT_EQ(atlas.Pages().size(), size_t(GlyphAtlas::kMaxPages));
    EXPECT_GT(placed, 4);
    EXPECT_LT(placed, 200);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);  // said once, not per glyph
    EXPECT_GT(atlas.Glyph(U'丁' + 300, 30, false).advance, 0);  // still measures for layout
    EXPECT_EQ(atlas.Glyph(U'一', 600, false).page >= 0, false);  // larger than a page: skipped
}

TEST_F(WithFont, ChineseSentenceWrapsWithoutSpacesAndKeepsPunctuationOffLineStarts) {
    GlyphAtlas atlas(&fonts);
    const std::string sentence = "今天的工作是打扫这栋房子，请注意安全。不要进入地下室！如果听到声音，立刻离开。";
    for (float width : {100.0f, 130.0f, 170.0f, 230.0f, 310.0f}) {
        SCOPED_TRACE(width);
        const TextLayout layout = Lay(atlas, sentence, width, 24);
        ASSERT_GT(layout.lines.size(), 1u);
        std::u32string joined;
        for (const TextLine& l : layout.lines) {
            ASSERT_GT(l.count, 0u);
            EXPECT_FALSE(IsClosingPunctuation(layout.chars[l.first])) << Lines(layout);
            EXPECT_LE(l.width, width + 24);  // at most one pulled-back character over
            joined.append(layout.chars.begin() + l.first, layout.chars.begin() + l.first + l.count);
        }
        // The sentence has no spaces, so the lines joined end to end must give it back unchanged:
        // wrapping neither drops nor repeats a character.
        EXPECT_EQ(Encode(joined), sentence);
        EXPECT_GT(layout.quads.size(), 30u);
    }
}

TEST_F(WithFont, WarningPictureSitsInlineInTheAtlas) {
    GlyphAtlas atlas(&fonts);
    const TextLayout layout = Lay(atlas, "<sprite name=Warning>危险", 500, 32);
    // One quad for the picture and one for each of the two characters.
    ASSERT_EQ(layout.quads.size(), 3u);
    EXPECT_EQ(layout.quads[0].page, 0);
    // The picture must end before the first character starts, with one pixel of overlap allowed.
    EXPECT_LT(layout.quads[0].position.x + layout.quads[0].size.x, layout.quads[1].position.x + 1);
    EXPECT_FALSE(layout.quads[0].italic);
}

}  // namespace
}  // namespace ll
