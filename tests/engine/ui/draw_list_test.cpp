/*
 * Checks how a scene of canvases, images and labels becomes one flat vertex array plus batches
 * that each name a texture and a vertex range. The tests create objects, call Step once and then
 * hand the scene to Build, which they call again after changing components directly. Every quad
 * takes six vertices, so quad n starts at vertex 6n, with the corner opposite its first vertex at
 * offset 2. Label tests also pass a glyph atlas, whose raster count and generation show when
 * cached work is redone, and they are skipped where no CJK font can be loaded.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw_list.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ll {
namespace {

class DrawList : public test::UITest {
protected:
    // An atlas with no font library behind it, enough for the scenes that hold images and no
    // labels.
    GlyphAtlas noFont{nullptr};
    UIDrawList list;
};

TEST_F(DrawList, ImagesAreTintedQuadsInSortAndHierarchyOrder) {
    // The fade is created first but has the higher sort order, so drawing in creation order would
    // put its cover first and fail the checks below.
    Canvas& top = MakeCanvas("Fade", 5);
    Canvas& hud = MakeCanvas("HUD", 0);
    Object& cover = MakeImage("Cover", top.Obj(), {0.5f, 0.5f}, {100, 100});
    cover.Get<Image>()->color = {0, 0, 0, 1};
    Object& panel = MakeImage("Panel", hud.Obj(), {0, 1}, {200, 100});  // the top-left corner
    panel.Get<Image>()->color = {1, 0, 0, 1};
    panel.AddComponent<UIGroup>().alpha = 0.5f;
    Object& icon = MakeImage("Icon", panel, {0.5f, 0.5f}, {20, 20});
    icon.Get<Image>()->sprite = "icon_on";
    Object& bar = MakeImage("Bar", hud.Obj(), {0.5f, 0}, {400, 20}, {0, 10});
    bar.Get<Image>()->fillAmount = 0.25f;
    Step();
    list.Build(scene(), noFont);

    ASSERT_EQ(list.QuadCount(), 4u);
    const auto& v = list.Vertices();
    // Panel first (HUD canvas sorts below the fade), its top-left vertex at (0, 0) in pixels.
    EXPECT_FLOAT_EQ(v[0].position.x, 0);
    EXPECT_FLOAT_EQ(v[0].position.y, 0);
    EXPECT_FLOAT_EQ(v[2].position.x, 200);
    EXPECT_FLOAT_EQ(v[2].position.y, 100);
    EXPECT_EQ(v[0].r, 255);
    // 0.5 * 255 is 127.5, so 128 also requires rounding instead of truncation.
    EXPECT_EQ(v[0].a, 128);  // colour alpha times group opacity
    // The bar is cut to a quarter of its width, uv too.
    EXPECT_FLOAT_EQ(v[12 + 2].position.x - v[12].position.x, 100);
    EXPECT_FLOAT_EQ(v[12 + 2].uv.x, 0.25f);
    EXPECT_EQ(v[18].r, 0);  // the fade's cover is last

    const auto& b = list.Batches();
    // The bar and the cover share one untextured batch, even across canvases.
    ASSERT_EQ(b.size(), 3u);
    // The panel cannot join the later white batch: the icon's picture comes between them in draw
    // order, and merging across it would change what covers what.
    EXPECT_EQ(b[0].kind, UITextureKind::White);
    EXPECT_EQ(b[1].kind, UITextureKind::Picture);
    EXPECT_EQ(list.Pictures()[b[1].index], "icon_on");
    EXPECT_EQ(b[2].kind, UITextureKind::White);
    // Panel and icon take vertices 0 to 11, so the bar starts at 12 and the cover at 18, giving 12
    // vertices in this batch.
    EXPECT_EQ(b[2].firstVertex, 12u);
    EXPECT_EQ(b[2].vertexCount, 12u);
}

TEST_F(DrawList, HiddenThingsDrawNothingAndRebuildingReusesTheVectors) {
    Canvas& hud = MakeCanvas("HUD");
    Object& shown = MakeImage("Shown", hud.Obj(), {0.5f, 0.5f}, {10, 10});
    Object& faded = MakeImage("Faded", hud.Obj(), {0.5f, 0.5f}, {10, 10});
    faded.AddComponent<UIGroup>().alpha = 0;
    // The child is opaque itself and disappears through its parent's zero group opacity.
    MakeImage("Child", faded, {0.5f, 0.5f}, {10, 10});
    Object& off = MakeImage("Off", hud.Obj(), {0.5f, 0.5f}, {10, 10});
    off.SetActive(false);
    Object& disabled = MakeImage("Disabled", hud.Obj(), {0.5f, 0.5f}, {10, 10});
    disabled.Get<Image>()->SetEnabled(false);
    Canvas& closed = MakeCanvas("Closed");
    MakeImage("X", closed.Obj(), {0.5f, 0.5f}, {10, 10});
    closed.SetEnabled(false);
    Step();
    list.Build(scene(), noFont);
    // Six images exist; zero opacity, inheriting it, an inactive object, a disabled image and a
    // disabled canvas remove five.
    EXPECT_EQ(list.QuadCount(), 1u);
    (void)shown;

    // The same address and capacity after more builds show that the vertex storage was not
    // reallocated.
    const auto* data = list.Vertices().data();
    const size_t capacity = list.Vertices().capacity();
    for (int i = 0; i < 3; ++i) list.Build(scene(), noFont);
    EXPECT_EQ(list.Vertices().data(), data);
    EXPECT_EQ(list.Vertices().capacity(), capacity);
}

TEST_F(DrawList, LabelDrawsGlyphsFromTheAtlasWithItsColours) {
    FontLibrary fonts;
    if (!fonts.Load()) GTEST_SKIP() << "no CJK font installed";
    GlyphAtlas atlas(&fonts);
    Canvas& hud = MakeCanvas("HUD");
    Object& o = scene().Create("Objective", &hud.Obj());
    o.AddComponent<RectTransform>().Place({0, 1}, {600, 100}, {20, -20});
    auto& text = o.AddComponent<Text>();
    // The tags select a colour and draw nothing, so four characters give four quads, and the red
    // part starts at quad 2, vertex 12.
    text.text = "清理<color=red>血迹</color>";
    text.color = {1, 1, 1, 0.5f};
    text.fontSize = 40;
    text.outline = false;  // the glyphs alone (the rim has its own test)
    Step();
    list.Build(scene(), atlas);
    ASSERT_EQ(list.QuadCount(), 4u);
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].kind, UITextureKind::GlyphPage);
    const auto& v = list.Vertices();
    EXPECT_EQ(v[0].g, 255);
    EXPECT_EQ(v[0].a, 128);
    EXPECT_EQ(v[12].g, 0);    // red glyph
    EXPECT_EQ(v[12].a, 128);  // keeps the label's opacity
    EXPECT_GE(v[0].position.x, 20);
    EXPECT_LT(v[0].position.x, 30);

    // Unchanged text keeps its layout; the colour may change without one.
    const size_t rasters = atlas.RasterCount();
    const uint32_t layouts = text.LayoutCount();
    text.color = {0, 1, 0, 1};
    // There is no Step here: Build must pick up the new colour from the component itself while
    // keeping the glyph positions.
    list.Build(scene(), atlas);
    EXPECT_EQ(text.LayoutCount(), layouts);
    EXPECT_EQ(atlas.RasterCount(), rasters);
    EXPECT_EQ(list.Vertices()[0].r, 0);

    // Text, style or rect changes do redo it, once.
    const auto changes = std::vector<std::function<void()>>{
        [&] { text.text = "清理"; },
        [&] { text.fontStyle = FontStyle::Bold; },
        [&] { o.Get<RectTransform>()->sizeDelta.x = 300; },
        [&] { Screen().width = 1280; },
    };
    for (const auto& change : changes) {
        // The changes pile up on the same label, so the count is read afresh for each one. The
        // first Build must redo the layout and the second must find nothing to do.
        const uint32_t before = text.LayoutCount();
        change();
        list.Build(scene(), atlas);
        list.Build(scene(), atlas);
        EXPECT_EQ(text.LayoutCount(), before + 1);
    }
}

TEST_F(DrawList, LightLettersGetADarkRimUnderThemAndDarkOnesNone) {
    FontLibrary fonts;
    if (!fonts.Load()) GTEST_SKIP() << "no CJK font installed";
    GlyphAtlas atlas(&fonts);
    Canvas& hud = MakeCanvas("HUD");
    Object& o = scene().Create("Caption", &hud.Obj());
    o.AddComponent<RectTransform>().Place({0, 1}, {600, 100}, {20, -20});
    auto& text = o.AddComponent<Text>();
    text.text = "打不开。";
    text.color = {0.8f, 0.8f, 0.8f, 0.5f};
    text.fontSize = 40;
    Step();
    list.Build(scene(), atlas);
    // Four copies of the glyphs in the rim colour first, then the letters themselves on top.
    ASSERT_EQ(list.QuadCount(), 20u);
    const auto& v = list.Vertices();
    // Four rim copies of four glyphs are 16 quads, so the letters start at vertex 96.
    const size_t letters = 16 * 6;
    EXPECT_EQ(v[0].r, 0);
    // The rim's own opacity of 0.85 is multiplied by the label's 0.5: 108.375, rounded to 108.
    EXPECT_EQ(v[0].a, static_cast<uint8_t>(std::lround(0.85f * 0.5f * 255)));
    EXPECT_EQ(v[letters].r, 204);
    for (int k = 0; k < 4; ++k) {
        // Vertex k * 24 is the first glyph in rim copy k, compared with the same glyph among the
        // letters. Equal x and y distances mean the copies are shifted diagonally.
        const Vec2 off = v[k * 4 * 6].position - v[letters].position;
        EXPECT_EQ(std::abs(off.x), std::abs(off.y));
        EXPECT_GE(std::abs(off.x), 1.0f);
        EXPECT_LE(std::abs(off.x), 3.0f);
    }
    text.color = {0.1f, 0.1f, 0.1f, 1};
    list.Build(scene(), atlas);
    EXPECT_EQ(list.QuadCount(), 4u) << "dark letters on a light plate need no rim";
    // White letters would get the rim back, so the four quads below are due to the outline switch
    // alone.
    text.color = {1, 1, 1, 1};
    text.outline = false;
    list.Build(scene(), atlas);
    EXPECT_EQ(list.QuadCount(), 4u);
}

TEST_F(DrawList, FullAtlasIsRebuiltFromWhatIsOnScreenNow) {
    FontLibrary fonts;
    if (!fonts.Load()) GTEST_SKIP() << "no CJK font installed";
    GlyphAtlas atlas(&fonts, 96);  // four tiny pages: a few dozen glyphs at most
    Canvas& hud = MakeCanvas("HUD");
    Object& o = scene().Create("Note", &hud.Obj());
    o.AddComponent<RectTransform>().Stretch();
    auto& text = o.AddComponent<Text>();
    text.fontSize = 30;
    text.wrap = false;
    text.outline = false;
    std::u32string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 150; ++c) many += c;
    for (char32_t c : many) {  // UTF-8 by hand: every one of these takes three bytes
        // For 0x4E00 the three bytes come out as E4, B8, 80.
        text.text += char(0xE0 | (c >> 12));
        text.text += char(0x80 | ((c >> 6) & 0x3F));
        text.text += char(0x80 | (c & 0x3F));
    }
    Step();
    LogCapture log;
    list.Build(scene(), atlas);
    const size_t drawnWhenFull = list.QuadCount();
    EXPECT_LT(drawnWhenFull, 150u);
    // Running out of room drops glyphs from this build but leaves the pages alone; the rebuild
    // comes with the next Build.
    EXPECT_EQ(atlas.Generation(), 0u);

    text.text = "清理完毕";  // the next page of the note
    list.Build(scene(), atlas);
    EXPECT_EQ(atlas.Generation(), 1u);
    EXPECT_EQ(list.QuadCount(), 4u);  // every glyph found room again
    EXPECT_TRUE(log.Contains("rebuilt"));
    // Four glyphs fit easily, so a generation that kept rising here would mean the atlas is
    // rebuilt every frame.
    for (int i = 0; i < 3; ++i) list.Build(scene(), atlas);
    EXPECT_EQ(atlas.Generation(), 1u);  // nothing more to do
}

}  // namespace
}  // namespace ll
