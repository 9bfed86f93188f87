// Building the UI draw list for a HUD-sized canvas: ~200 elements, ~2000 glyphs, laid out once
// and then rebuilt every frame as the game does.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_group.h"

namespace ll {
namespace {

constexpr const char* kLines[] = {
    "<b>任务</b>：清理<color=red>客厅</color>的血迹",
    "<sprite name=Warning> 不要进入地下室！",
    "按 <u>E</u> 拾取垃圾袋",
    "时间 23:41",
    "今天的工作是打扫这栋房子，请注意安全。",
};

// 20 panels, each a background, a group, 4 icons, 4 labels of about 25 characters (about 2000
// glyphs in all, 200 elements).
void BuildHud(Scene& scene) {
    Object& root = scene.Create("HUD");
    root.AddComponent<Canvas>();
    for (int p = 0; p < 20; ++p) {
        Object& panel = scene.Create("Panel " + std::to_string(p), &root);
        panel.AddComponent<RectTransform>().Place({0, 1}, {420, 200}, {20.0f + (p % 4) * 460, -20.0f - (p / 4) * 210});
        panel.AddComponent<Image>().color = {0, 0, 0, 0.6f};
        panel.AddComponent<UIGroup>().alpha = 0.9f;
        for (int i = 0; i < 4; ++i) {
            Object& icon = scene.Create("Icon", &panel);
            icon.AddComponent<RectTransform>().Place({0, 1}, {32, 32}, {8, -8.0f - i * 46});
            icon.AddComponent<Image>().sprite = i % 2 ? "icon_on" : "";
            Object& label = scene.Create("Label", &panel);
            label.AddComponent<RectTransform>().Place({0, 1}, {360, 44}, {48, -4.0f - i * 46});  // wraps to 2 lines
            auto& text = label.AddComponent<Text>();
            text.text = kLines[(p + i) % 5];
            text.text += kLines[(p + i + 2) % 5];
            text.fontSize = 28;
        }
    }
}

class HudFixture {
public:
    explicit HudFixture(bool withFont) : engine_(EngineOptions{{}, 1.0f / 60}), atlas_(withFont ? &fonts_ : nullptr) {
        Screen().width = 1920;
        Screen().height = 1080;
        if (withFont) hasFont_ = fonts_.Load();
        SceneRegistry::Get().RegisterNamed("bench-hud", BuildHud);
        engine_.scenes.Load("bench-hud");
        engine_.Frame(1.0f / 60);
    }
    UIDrawList list;
    Engine engine_;
    FontLibrary fonts_;
    GlyphAtlas atlas_;
    bool hasFont_ = false;
    Scene& scene() { return *engine_.scenes.Active(); }
};

void BM_UIDrawListHud(benchmark::State& state) {
    HudFixture hud(state.range(0) != 0);
    if (state.range(0) && !hud.hasFont_) {
        state.SkipWithError("no CJK font installed");
        return;
    }
    hud.list.Build(hud.scene(), hud.atlas_);  // first build lays out and rasterises
    for (auto _ : state) {
        hud.list.Build(hud.scene(), hud.atlas_);
        benchmark::DoNotOptimize(hud.list.Vertices().data());
    }
    state.counters["quads"] = static_cast<double>(hud.list.QuadCount());
    state.counters["batches"] = static_cast<double>(hud.list.Batches().size());
}
BENCHMARK(BM_UIDrawListHud)->Arg(1)->Arg(0)->ArgName("font")->Unit(benchmark::kMicrosecond);

// The pointer ray over the same HUD (every element is a target), as the event system casts it
// each frame.
void BM_UIPointerRaycast(benchmark::State& state) {
    HudFixture hud(false);
    UIEventSystem events;
    float x = 0;
    for (auto _ : state) {
        x = x > 1900 ? 0 : x + 7;
        benchmark::DoNotOptimize(events.Raycast(hud.scene(), {x, 300}));
    }
}
BENCHMARK(BM_UIPointerRaycast)->Unit(benchmark::kMicrosecond);

// Laying out one long Chinese label from scratch (what a text change costs).
void BM_TextLayoutParagraph(benchmark::State& state) {
    FontLibrary fonts;
    if (!fonts.Load()) {
        state.SkipWithError("no CJK font installed");
        return;
    }
    GlyphAtlas atlas(&fonts);
    std::string text;
    for (int i = 0; i < 10; ++i) text += kLines[i % 5];
    RichTextParser parser;
    std::vector<TextRun> runs;
    TextLayoutEngine engine;
    TextLayout layout;
    TextLayoutParams params;
    params.pixelSize = 28;
    params.width = 600;
    for (auto _ : state) {
        parser.Parse(text, true, runs);
        engine.Layout(text, runs, params, atlas, layout);
        benchmark::DoNotOptimize(layout.quads.data());
    }
}
BENCHMARK(BM_TextLayoutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ll
