/*
 * Checks UI elements through a headless engine: how opacity and input switches pass down the tree,
 * how rectangles scale and are laid out, and how the pointer reaches buttons, sliders and
 * dropdowns. A typical test builds a canvas and its elements, changes a property or the pointer,
 * runs frames with Step and then reads rectangles, counters or recorded callbacks. Pointer input
 * takes effect in a Step, so the order of the two matters. Two coordinate systems appear: screen
 * positions count down from the top left, canvas rectangles count up from the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ll {
namespace {

class UIModel : public test::UITest {};

TEST_F(UIModel, GroupOpacityMultipliesAndSwitchesOffDownTheTree) {
    Canvas& canvas = MakeCanvas("Menu");
    Object& panel = MakeImage("Panel", canvas.Obj(), {0.5f, 0.5f}, {400, 400});
    Object& row = MakeImage("Row", panel, {0.5f, 0.5f}, {200, 50});
    Object& item = MakeImage("Item", row, {0.5f, 0.5f}, {50, 50});
    auto& outer = panel.AddComponent<UIGroup>();
    auto& inner = row.AddComponent<UIGroup>();
    outer.alpha = 0.5f;
    inner.alpha = 0.5f;
    // The groups on the way up multiply: 0.5 from the row times 0.5 from the panel. The panel
    // itself has just its own.
    EXPECT_FLOAT_EQ(UIGroup::EffectiveAlpha(item), 0.25f);
    EXPECT_FLOAT_EQ(UIGroup::EffectiveAlpha(panel), 0.5f);

    outer.interactable = false;
    // The two switches are separate: the panel turns off interaction for what lies below it while
    // rays are still caught.
    EXPECT_FALSE(UIGroup::Interactable(item));
    EXPECT_TRUE(UIGroup::BlocksRaycasts(item));
    inner.blocksRaycasts = false;
    // One group on the path is enough to let rays through, but it does not reach upwards to the
    // panel.
    EXPECT_FALSE(UIGroup::BlocksRaycasts(item));
    EXPECT_TRUE(UIGroup::BlocksRaycasts(panel));

    // A switched-off group component no longer counts.
    outer.SetEnabled(false);
    EXPECT_TRUE(UIGroup::Interactable(item));
    EXPECT_FLOAT_EQ(UIGroup::EffectiveAlpha(item), 0.5f);
}

struct ScreenCase {
    int width, height;
    UIRect expected;  // pixels, top-left origin
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << 'x' << c.height; }

// Takes the engine from the fixture and the parameter from gtest's interface class. TestWithParam
// would not do here, since it brings in a second Test base.
class RectAtScreenSize : public test::UITest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(RectAtScreenSize, ScalesFromTheReferenceResolution) {
    Screen().width = GetParam().width;
    Screen().height = GetParam().height;
    Canvas& canvas = MakeCanvas("HUD");
    // 20 units in from the top-right corner, and a child filling its parent with a 10-unit inset.
    Object& box = MakeImage("Box", canvas.Obj(), {1, 1}, {200, 100}, {-20, -20});
    Object& fill = scene().Create("Fill", &box);
    fill.AddComponent<RectTransform>().Stretch(10, 10, 10, 10);
    const UIRect r = box.Get<RectTransform>()->ScreenRect();
    const UIRect e = GetParam().expected;
    EXPECT_NEAR(r.x, e.x, 0.01f);
    EXPECT_NEAR(r.y, e.y, 0.01f);
    EXPECT_NEAR(r.width, e.width, 0.01f);
    EXPECT_NEAR(r.height, e.height, 0.01f);
    const UIRect f = fill.Get<RectTransform>()->ScreenRect();
    // The box is 200 canvas units wide, so its expected pixel width gives the scale of this
    // screen.
    const float s = e.width / 200;
    EXPECT_NEAR(f.x, e.x + 10 * s, 0.01f);
    EXPECT_NEAR(f.width, 180 * s, 0.01f);
    EXPECT_NEAR(f.y, e.y + 10 * s, 0.01f);
    const Vec2 centre = UIScreenCentre(box);
    EXPECT_NEAR(centre.x, e.x + e.width / 2, 0.01f);
    EXPECT_NEAR(centre.y, e.y + e.height / 2, 0.01f);
}

// 2560x1080 is wider than 16:9: half width match, half height match (scale sqrt(4/3)).
constexpr float kWide = 1.1547005f;
// The left edge is the screen width minus 220 scaled units, 200 of box and 20 of margin. At
// 1280x720 the scale is 1 / 1.5, which puts it at 1280 - 146.67 = 1133.33.
INSTANTIATE_TEST_SUITE_P(Screens, RectAtScreenSize,
                         ::testing::Values(ScreenCase{1920, 1080, {1700, 20, 200, 100}},
                                           ScreenCase{1280, 720, {1280 - 220 / 1.5f, 20 / 1.5f, 200 / 1.5f, 100 / 1.5f}},
                                           ScreenCase{2560, 1080,
                                                      {2560 - 220 * kWide, 20 * kWide, 200 * kWide, 100 * kWide}}));

TEST_F(UIModel, ScaledParentScalesItsChildrenAboutItsPivot) {
    Canvas& canvas = MakeCanvas("HUD");
    Object& cross = MakeImage("Cross", canvas.Obj(), {0.5f, 0.5f}, {100, 100});
    Object& dot = MakeImage("Dot", cross, {1, 1}, {10, 10});
    // Doubling about the centre turns 910..1010 into 860..1060 across.
    cross.SetLocalScale({2, 2, 1});
    const UIRect r = cross.Get<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.x, 860);
    const UIRect d = dot.Get<RectTransform>()->ScreenRect();
    // The child's 10 units double as well, so its centre lies 10 pixels in from the corner both
    // ways.
    EXPECT_FLOAT_EQ(d.width, 20);
    // Pinned into the top-right corner of the doubled cross (1060, 440 on screen).
    EXPECT_FLOAT_EQ(d.Centre().x, 1050);
    EXPECT_FLOAT_EQ(d.Centre().y, 450);
}

// Counts the pointer hooks an object receives.
class PointerProbe : public Component {
public:
    int enters = 0, exits = 0, clicks = 0;
    void OnPointerEnter() override { ++enters; }
    void OnPointerExit() override { ++exits; }
    void OnPointerClick() override { ++clicks; }
};

// A label fills a button on a larger back panel, with a probe on each to tell which of them got an
// event. The members are public because a test class derived from this one could not reach
// protected members through the plain PointerDispatch reference that the setups below use.
class PointerDispatch : public test::UITest {
public:
    PointerDispatch() {
        canvas = &MakeCanvas("Menu");
        back = &MakeImage("Back", canvas->Obj(), {0.5f, 0.5f}, {800, 600});
        button = &MakeButton("Play", *back, {0.5f, 0.5f}, {300, 100});
        Object& label = scene().Create("Label", &button->Obj());
        label.AddComponent<RectTransform>().Stretch();
        label.AddComponent<Text>().text = "开始";
        backProbe = &back->AddComponent<PointerProbe>();
        buttonProbe = &button->Obj().AddComponent<PointerProbe>();
        labelProbe = &label.AddComponent<PointerProbe>();
        button->onClick.AddListener([this] { ++clicked; });
        Step();
    }
    const Vec2 kCentre{960, 540};
    // x = 610: inside the back, which spans 560 to 1360, but left of the button, which starts at
    // 810.
    const Vec2 kOnBack{960 - 350, 540};
    const Vec2 kOutside{10, 10};
    Canvas* canvas;
    Object* back;
    Button* button;
    PointerProbe *backProbe, *buttonProbe, *labelProbe;
    int clicked = 0;
};

TEST_F(PointerDispatch, TopmostTargetGetsEnterExitAndClickThatBubblesToTheButton) {
    MovePointer(kOnBack);
    EXPECT_EQ(events_.Hovered(), back);
    EXPECT_EQ(backProbe->enters, 1);

    MovePointer(kCentre);  // onto the label, inside the button, inside the back
    EXPECT_EQ(events_.Hovered()->Name(), "Label");
    // Enter reaches the label and the button around it, while the back was entered one move
    // earlier and is not told again.
    EXPECT_EQ(labelProbe->enters, 1);
    EXPECT_EQ(buttonProbe->enters, 1);
    EXPECT_EQ(backProbe->enters, 1);
    EXPECT_EQ(backProbe->exits, 0);  // still inside it
    EXPECT_TRUE(button->IsHovered());

    Tap(kCentre);
    EXPECT_EQ(labelProbe->clicks, 1);
    EXPECT_EQ(buttonProbe->clicks, 1);
    // The click climbs from the label to the button and stops there, so the panel behind hears
    // nothing.
    EXPECT_EQ(backProbe->clicks, 0);
    EXPECT_EQ(clicked, 1);

    MovePointer(kOutside);
    EXPECT_EQ(events_.Hovered(), nullptr);
    EXPECT_EQ(labelProbe->exits, 1);
    EXPECT_EQ(buttonProbe->exits, 1);
    EXPECT_EQ(backProbe->exits, 1);
    EXPECT_FALSE(button->IsHovered());
}

TEST_F(PointerDispatch, ButtonTintFollowsHoverPressAndInteractable) {
    // MakeButton made this image the button's target graphic, so the state colours arrive here.
    const Image& bg = *button->Obj().Get<Image>();
    EXPECT_EQ(bg.stateTint, button->colors.normal);
    MovePointer(kCentre);
    EXPECT_EQ(bg.stateTint, button->colors.highlighted);
    engine_.input.SetPointer(InputSource::Script, kCentre, true);
    Step();
    EXPECT_EQ(bg.stateTint, button->colors.pressed);
    engine_.input.SetPointer(InputSource::Script, kCentre, false);
    Step();
    // Released over the button: the pointer is still on it, so the tint returns to highlighted and
    // not to normal.
    EXPECT_EQ(bg.stateTint, button->colors.highlighted);
    // The group sits on the parent and the button's own interactable flag stays true, so the
    // disabled colour has to come from looking up the tree.
    back->AddComponent<UIGroup>().interactable = false;
    Step(2);
    EXPECT_EQ(bg.stateTint, button->colors.disabled);
}

TEST_F(PointerDispatch, PressHereReleaseThereIsNoClick) {
    engine_.input.SetPointer(InputSource::Script, kCentre, true);
    Step();
    engine_.input.SetPointer(InputSource::Script, kOnBack, false);
    Step();
    EXPECT_EQ(clicked, 0);
    // The back lies under both points, yet it gets no click either, because the press began on the
    // button inside it.
    EXPECT_EQ(backProbe->clicks, 0);
}

TEST_F(PointerDispatch, BlockedOrSwitchedOffButtonsDoNotReact) {
    struct Setup {
        const char* what;
        std::function<void(PointerDispatch&)> apply;
        bool expectHit;  // something still catches the pointer
    };
    const Setup setups[] = {
        {"button not interactable", [](PointerDispatch& t) { t.button->interactable = false; }, true},
        {"group not interactable",
         [](PointerDispatch& t) { t.back->AddComponent<UIGroup>().interactable = false; }, true},
        {"group lets rays through",
         [](PointerDispatch& t) {
             // The group covers the back and all it holds, and the canvas has nothing else, so the
             // pointer hits nothing.
             auto& g = t.back->AddComponent<UIGroup>();
             g.alpha = 0;
             g.blocksRaycasts = false;
         },
         false},
        {"ray caster disabled", [](PointerDispatch& t) { t.canvas->raycasterEnabled = false; }, false},
        {"button object hidden", [](PointerDispatch& t) { t.button->Obj().SetActive(false); }, true},
    };
    // The setups share one scene, so each round first undoes the one before. The Step after
    // Destroy comes before the next setup, which may add a group of its own.
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.what);
        button->interactable = true;
        canvas->raycasterEnabled = true;
        button->Obj().SetActive(true);
        if (UIGroup* g = back->Get<UIGroup>()) scene().Destroy(*g);
        Step();
        clicked = 0;
        s.apply(*this);
        Step();
        Tap(kCentre);
        EXPECT_EQ(clicked, 0);
        EXPECT_EQ(events_.Hovered() != nullptr, s.expectHit);
    }
}

TEST_F(PointerDispatch, AlphaZeroStillCatchesWhileItBlocksRays) {
    back->AddComponent<UIGroup>().alpha = 0;
    Step();
    Tap(kCentre);
    // Being invisible does not matter to dispatch: unlike in the group setup above, blocksRaycasts
    // is still on.
    EXPECT_EQ(clicked, 1);
}

TEST_F(PointerDispatch, HigherSortOrderCanvasIsOnTopAndDisabledCasterLetsItThrough) {
    Canvas& fade = MakeCanvas("Fade", 10);
    Object& cover = scene().Create("Cover", &fade.Obj());
    cover.AddComponent<RectTransform>().Stretch();
    cover.AddComponent<Image>().color = {0, 0, 0, 1};
    Step();
    Tap(kCentre);
    EXPECT_EQ(events_.Hovered(), &cover);
    EXPECT_EQ(clicked, 0);
    fade.raycasterEnabled = false;
    Tap(kCentre);
    EXPECT_EQ(clicked, 1);
}

TEST_F(PointerDispatch, NestedCanvasWithItsCasterOffIsTransparentOnlyForItsOwnElements) {
    Object& layer = scene().Create("FadeLayer", &canvas->Obj());
    layer.AddComponent<RectTransform>().Stretch();
    auto& fadeCanvas = layer.AddComponent<Canvas>();
    Object& cover = scene().Create("Cover", &layer);
    cover.AddComponent<RectTransform>().Centre({100, 100});
    cover.AddComponent<Image>();
    Step();
    Tap(kCentre);
    EXPECT_EQ(events_.Hovered(), &cover);
    EXPECT_EQ(clicked, 0);
    // Turns off the inner canvas's caster and leaves the outer one on, so the cover stops catching
    // the pointer while the button, which belongs to the outer canvas, still does.
    fadeCanvas.raycasterEnabled = false;
    Tap(kCentre);
    EXPECT_EQ(clicked, 1);  // the button under the cover takes it
}

TEST_F(UIModel, LayoutGroupReEnabledRearrangesTheActiveChildren) {
    Canvas& canvas = MakeCanvas("HUD");
    Object& row = MakeImage("Row", canvas.Obj(), {0, 0}, {600, 100});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 10;
    layout.padding.left = 5;
    layout.childAlignment = TextAnchor::MiddleLeft;
    Object& a = MakeImage("A", row, {0.5f, 0.5f}, {100, 40});
    Object& b = MakeImage("B", row, {0.5f, 0.5f}, {50, 40});
    Object& c = MakeImage("C", row, {0.5f, 0.5f}, {100, 60});
    Step();
    const auto left = [](Object& o) { return o.Get<RectTransform>()->CanvasRect().x; };
    // Padding of 5, then a child's width plus 10 of spacing at a time: 5 + 100 + 10 = 115, and 115
    // + 50 + 10 = 175.
    EXPECT_FLOAT_EQ(left(a), 5);
    EXPECT_FLOAT_EQ(left(b), 115);
    EXPECT_FLOAT_EQ(left(c), 175);
    EXPECT_FLOAT_EQ(c.Get<RectTransform>()->CanvasRect().y, 20);  // centred in 100

    layout.SetEnabled(false);
    b.SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(left(c), 175);  // frozen while off
    layout.SetEnabled(true);
    // There is no Step in between: switching the group on must lay out at once. B is hidden and
    // takes neither width nor spacing, so C moves to 5 + 100 + 10.
    EXPECT_FLOAT_EQ(left(c), 115);
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 5 + 100 + 10 + 100);
}

TEST_F(UIModel, FittedLabelsInALayoutGroupSitSideBySide) {
    // Without a font a CJK character is one em wide, so the sizes are exact.
    GlyphAtlas noFont(nullptr);
    Canvas& canvas = MakeCanvas("HUD");
    Object& bar = MakeImage("Hints", canvas.Obj(), {0, 0}, {1000, 60});
    bar.AddComponent<HorizontalLayoutGroup>().spacing = 20;
    const char* hints[] = {"拾取", "<b>打开</b>门", "扔掉"};
    for (const char* hint : hints) {
        Object& label = scene().Create(hint, &bar);
        label.AddComponent<RectTransform>();
        auto& text = label.AddComponent<Text>();
        text.text = hint;
        text.fontSize = 30;
        auto& fit = label.AddComponent<ContentSizeFitter>();
        fit.horizontalFit = fit.verticalFit = FitMode::PreferredSize;
        fit.atlas = &noFont;
    }
    Step(2);
    const auto rect = [&](int i) { return bar.Child(i)->Get<RectTransform>()->CanvasRect(); };
    // Two characters of 30, and one line of 1.2 times 30 high. Tags take no room, so the second
    // label is three characters, 90 wide, starting at 60 + 20; the third starts at 80 + 90 + 20.
    EXPECT_FLOAT_EQ(rect(0).width, 60);
    EXPECT_FLOAT_EQ(rect(0).height, 36);
    EXPECT_FLOAT_EQ(rect(1).width, 90);
    EXPECT_FLOAT_EQ(rect(1).x, 80);
    EXPECT_FLOAT_EQ(rect(2).x, 190);

    // 60 units narrower than before, so the third label moves from 190 to 130 within one frame.
    bar.Child(1)->Get<Text>()->text = "开";
    Step();
    EXPECT_FLOAT_EQ(rect(2).x, 130);
}

TEST_F(UIModel, SliderFollowsThePointerAndClampsItsValue) {
    Canvas& canvas = MakeCanvas("Settings");
    Object& o = MakeImage("Volume", canvas.Obj(), {0.5f, 0.5f}, {400, 40});  // x 760..1160 on screen
    auto& slider = o.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    Object& fill = scene().Create("Fill", &o);
    slider.fillRect = &fill.AddComponent<RectTransform>().Stretch();
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    Step();

    engine_.input.SetPointer(InputSource::Script, {860, 540}, true);
    Step();
    // (860 - 760) / 400 is a quarter of the way, and a quarter of 0..10 is 2.5.
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    engine_.input.SetPointer(InputSource::Script, {5000, 540}, true);  // dragged far past the end
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    engine_.input.SetPointer(InputSource::Script, {5000, 540}, false);
    Step();
    // Two entries: letting go at the value already held reports nothing.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 10}));
    // The fill shows the value as a fraction of the range through its right anchor; 10 out of 10
    // is 1.
    EXPECT_FLOAT_EQ(fill.Get<RectTransform>()->anchorMax.x, 1);

    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    slider.SetValue(-7);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    // NaN compares false with both bounds, so a plain clamp would let it through; the value has to
    // stay 0.
    slider.SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider.Value(), 0);
}

TEST_F(UIModel, DropdownShowsItsListAndAClickedItemBecomesTheValue) {
    Canvas& canvas = MakeCanvas("Settings");
    Object& o = MakeImage("Quality", canvas.Obj(), {0.5f, 0.5f}, {300, 50});
    auto& dropdown = o.AddComponent<Dropdown>();
    dropdown.options = {"低", "中", "高"};
    Object& caption = scene().Create("Label", &o);
    caption.AddComponent<RectTransform>().Stretch();
    dropdown.captionText = &caption.AddComponent<Text>();
    std::vector<int> changes;
    dropdown.onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    Step();
    EXPECT_EQ(dropdown.captionText->text, "低");

    Tap(UIScreenCentre(o));
    ASSERT_TRUE(dropdown.IsExpanded());
    Step();  // the list's items wake up
    // Items are named from 0, so this is the third option.
    Object* third = dropdown.ListObject()->Find("Item 2");
    ASSERT_NE(third, nullptr);
    Tap(UIScreenCentre(*third));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    Step();
    EXPECT_EQ(dropdown.captionText->text, "高");

    // A click beside the open list closes it and changes nothing.
    Tap(UIScreenCentre(o));
    Step();
    Tap({10, 10});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
}

TEST_F(UIModel, DropdownListStaysOnScreen) {
    Canvas& canvas = MakeCanvas("Settings");
    struct Place {
        Vec2 anchor;
        int options;
        float top, bottom;  // expected list edges in canvas units
    };
    const Place places[] = {
        {{0.5f, 1}, 3, 1080 - 50, 1080 - 50 - 144},  // from the top edge: opens below
        {{0.5f, 0}, 3, 50 + 144, 50},                // at the bottom edge: opens above
        {{0.5f, 0.5f}, 40, 1080, 0},                 // too many: squeezed onto the screen
    };
    for (const Place& p : places) {
        Object& o = MakeImage("Resolution", canvas.Obj(), p.anchor, {300, 50});
        auto& dropdown = o.AddComponent<Dropdown>();
        dropdown.options.assign(p.options, "1920x1080");
        // Called directly, with no frame run before the list is measured, so Show itself has to
        // place it.
        dropdown.Show();
        const UIRect r = dropdown.ListObject()->Get<RectTransform>()->CanvasRect();
        // Canvas y grows upwards, so y is the bottom edge and y + height the top. For the first
        // place the dropdown fills 1030..1080 and the list hangs from 1030 down to 886.
        EXPECT_FLOAT_EQ(r.y + r.height, p.top);
        EXPECT_FLOAT_EQ(r.y, p.bottom);
        dropdown.Hide();
        scene().Destroy(o);
        Step();
    }
}

TEST(TextLabel, VisibleTextDropsTagsAndKeepsWhatAPlayerReads) {
    Text text;
    text.text = "<b>警告</b><sprite name=Warning><br>a</b><color=#12345>";
    // The picture becomes its name in brackets and the break a newline. The stray closing bold tag
    // disappears, while the colour tag with five digits is not valid and is kept as typed.
    EXPECT_EQ(text.VisibleText(), "警告[Warning]\na<color=#12345>");
    text.richText = false;
    EXPECT_EQ(text.VisibleText(), text.text);
}

}  // namespace
}  // namespace ll
