// The HUD canvas: crosshair, stamina bar, the dialogue, tutorial and objective lines, the
// interaction hints, the keys panel, notifications, the note reader and the chapter intro.
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/tags.h"
#include "scenes/prefabs/cleaning_props.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/interaction_props.h"
#include "scenes/prefabs/npc_props.h"
#include "scenes/prefabs/row_stack.h"
#include "scenes/prefabs/text_plate.h"
#include "scenes/prefabs/ui_kit.h"

namespace ll {
namespace {

using namespace ui;

// A node whose UIGroup carries the alpha for the whole panel, so a panel built at 0 waits unseen
// until that is raised. It takes no input and blocks no raycasts, which keeps an unseen panel from
// swallowing clicks. A null tag leaves the node untagged.
Object& Group(Scene& s, Object* parent, const char* name, const char* tag, Vec2 anchor, Vec2 size, Vec2 offset,
              float alpha) {
    Object& o = Node(s, parent, name, anchor, size, offset);
    if (tag) o.SetTag(tag);
    auto& g = o.AddComponent<UIGroup>();
    g.alpha = alpha;
    g.interactable = false;
    g.blocksRaycasts = false;
    return o;
}

// The crosshair's four looks: a dot, a ring around it for something usable, hidden, and back.
void Crosshair(Scene& s, Object* hud) {
    Object& cross = Node(s, hud, "Crosshair", {0.5f, 0.5f}, {40, 40});
    cross.SetTag(tags::kCrosshair);
    auto& group = cross.AddComponent<UIGroup>();
    // The crosshair covers the middle of the screen, so the group and both images are kept out of
    // raycasts; otherwise it could catch clicks meant for what lies under it.
    group.interactable = group.blocksRaycasts = false;
    Object& dot = Node(s, &cross, "Dot", {0.5f, 0.5f}, {6, 6});
    dot.AddComponent<Image>().color = {0.9f, 0.88f, 0.84f, 0.8f};
    dot.Get<Image>()->raycastTarget = false;
    Object& ring = Node(s, &cross, "Circle", {0.5f, 0.5f}, {26, 26});
    auto& ringImg = ring.AddComponent<Image>();
    ringImg.sprite = "ring";
    ringImg.color = {0.9f, 0.88f, 0.84f, 0};
    ringImg.raycastTarget = false;

    // The clips write through these two setters. The whole crosshair fades by its group, while the
    // ring has no group and fades by its image's colour; a missing component is skipped.
    auto alpha = [](Object& o, float a) {
        if (auto* g = o.Get<UIGroup>()) g->alpha = a;
    };
    auto ringAlpha = [](Object& o, float a) {
        if (auto* i = o.Get<Image>()) i->color.a = a;
    };
    // Makes a 0.15 second clip with one track for the whole crosshair and one for the ring. The
    // second track finds its object by the name Circle, so renaming that node means changing it
    // here too. CrossCircle, for instance, holds the crosshair at 1 while the ring goes from 0 to
    // 0.6.
    auto clip = [&](const char* name, float from, float to, float ringFrom, float ringTo) {
        auto c = std::make_shared<AnimationClip>(name, 0.15f);
        c->FloatKeys("", "alpha", {{0, from}, {0.15f, to}}, alpha);
        c->FloatKeys("Circle", "alpha", {{0, ringFrom}, {0.15f, ringTo}}, ringAlpha);
        return c;
    };
    auto& anim = cross.AddComponent<Animator>();
    // Runs on unscaled time, so the crosshair can still change while the game's time is stopped.
    anim.unscaledTime = true;
    // Hidden until the menu says the crosshair is wanted.
    anim.AddState("CrossOff", clip("CrossOff", 0, 0, 0, 0));
    // The dot clip starts with the ring at 0.6, the value the circle clip ends on, so going back
    // to the dot continues from there without a jump.
    anim.AddState("CrossDot", clip("CrossDot", 1, 1, 0.6f, 0));
    anim.AddState("CrossCircle", clip("CrossCircle", 1, 1, 0, 0.6f));
    anim.AddState("CrossOn", clip("CrossOn", 0, 1, 0, 0));
    // Each trigger has the same name as the state it leads to, and the loops below rely on that.
    for (const char* state : {"CrossDot", "CrossCircle", "CrossOff", "CrossOn"})
        anim.AddParameter(state, AnimatorParamType::Trigger);
    // Hidden and shown from anywhere; the dot and the ring only on a crosshair that is shown, so a
    // player who switched it off never sees it come back when something is in focus.
    for (const char* state : {"CrossOff", "CrossOn"}) anim.AddTransition("", state, {{state, AnimatorCondition::Mode::If, 0}});
    // Makes four transitions: from CrossOn to the dot and the circle, and between those two both
    // ways. A state gets none to itself, so a repeated trigger does not restart its fade. The
    // string_view makes the test compare the text and not the pointers.
    for (const char* from : {"CrossOn", "CrossDot", "CrossCircle"})
        for (const char* state : {"CrossDot", "CrossCircle"})
            if (std::string_view(from) != state) anim.AddTransition(from, state, {{state, AnimatorCondition::Mode::If, 0}});
}

// A slider used only as a gauge: it is not interactable, and its images ignore raycasts. The bar
// starts hidden with its group at alpha 0.
void Stamina(Scene& s, Object* hud) {
    Object& ui = Group(s, hud, "UI_Stamina", tags::kUIStamina, {0.5f, 0}, {420, 18}, {0, 60}, 0);
    Object& bg = Fill(s, &ui, "StaminaBG");
    bg.SetTag(tags::kStaminaBG);
    auto& bgImg = bg.AddComponent<Image>();
    bgImg.color = Color::FromBytes(131, 165, 255, 120);
    bgImg.raycastTarget = false;
    Object& bar = Fill(s, &ui, "StaminaBar");
    bar.SetTag(tags::kStaminaBar);
    Object& fill = Fill(s, &bar, "Fill");
    auto& fillImg = fill.AddComponent<Image>();
    fillImg.color = {0.85f, 0.86f, 0.9f, 0.8f};
    fillImg.raycastTarget = false;
    auto& slider = bar.AddComponent<Slider>();
    slider.interactable = false;
    slider.minValue = 0;
    // Values are on a scale of 0 to 100, so 50 fills half the bar; a fraction from 0 to 1 would
    // look empty.
    slider.maxValue = 100;
    slider.fillRect = fill.Get<RectTransform>();
    // Set after the range, so 100 is within it, and without notifying, so that building the bar
    // does not count as a change of stamina.
    slider.SetValueWithoutNotify(100);
}

}  // namespace

// Builds the whole tree under one canvas below the system object. Most parts get a tag, a way to
// look them up that does not depend on where they sit in the tree.
void BuildHud(Scene& s, Object& system) {
    Object& hud = s.Create("HUD", &system);
    hud.AddComponent<Canvas>().sortOrder = 0;

    Crosshair(s, &hud);
    Stamina(s, &hud);

    Object& dialogue = Group(s, &hud, "UI_Dialogue", tags::kUIDialogue, {0.5f, 0}, {1500, 160}, {0, 120}, 0);
    Label(s, &dialogue, "T_Dialogue", "", 40, {0.5f, 0.5f}, {1500, 160}, {0, 0}, TextAnchor::MiddleCenter)
        .Obj().SetTag(tags::kTDialogue);
    // Unlike the dialogue's, this group starts at alpha 1. Its offset of 290 is just past the
    // dialogue's 120 plus its height of 160, so the two do not overlap.
    Object& items = Group(s, &hud, "UI_DialogueItems", tags::kUIDialogueItems, {0.5f, 0}, {1500, 90}, {0, 290}, 1);
    Label(s, &items, "T_DialogueItems", "", 34, {0.5f, 0.5f}, {1500, 90}, {0, 0}, TextAnchor::MiddleCenter, kDim)
        .Obj().SetTag(tags::kTDialogueItems);
    Object& tutorial = Group(s, &hud, "UI_Tutorial", tags::kUITutorial, {0.5f, 1}, {1400, 110}, {0, -60}, 0);
    Label(s, &tutorial, "T_Tutorial", "", 34, {0.5f, 0.5f}, {1400, 110}, {0, 0}, TextAnchor::MiddleCenter)
        .Obj().SetTag(tags::kTTutorial);
    // The objective box is as large as its lines: it never stands half empty, nor reaches the
    // earnings statement in the middle of the screen.
    Object& objectives = Group(s, &hud, "Objectives", tags::kObjectives, {0, 1}, {640, 260}, {40, -40}, 0);
    Object& objPanel = Fill(s, &objectives, "Panel");
    objPanel.AddComponent<Image>().color = {0, 0, 0, 0.45f};
    objPanel.Get<Image>()->raycastTarget = false;
    Text& objText = Label(s, &objectives, "Text", "", 30, {0, 1}, {600, 240}, {20, -14}, TextAnchor::UpperLeft);
    objText.Obj().SetTag(tags::kObjectivesText);
    // The plate's limit equals the label's width: 600 with 20 to spare on each side makes the
    // box's 640, so these numbers must change together.
    auto& objPlate = objectives.AddComponent<TextPlate>();
    objPlate.label = &objText;
    objPlate.maxWidth = 600;

    // What the thing in focus can be used for.
    Object& tab = Group(s, &hud, "DynamicTab", tags::kDynamicTab, {0.5f, 0.5f}, {900, 70}, {0, -90}, 1);
    Object& interact = Node(s, &tab, "UI_Interact", {0.5f, 0.5f}, {400, 60});
    interact.SetTag(tags::kUIInteract);
    // The row centres its label and the fitter sizes the row to its content, so 400 by 60 is only
    // a starting size.
    interact.AddComponent<HorizontalLayoutGroup>().childAlignment = TextAnchor::MiddleCenter;
    interact.AddComponent<ContentSizeFitter>();
    Label(s, &interact, "T_Interact", "", 32, {0.5f, 0.5f}, {400, 60}).Obj().SetTag(tags::kTInteract);

    // The inspect view's controls.
    Object& inspect = Group(s, &hud, "Inspect", tags::kUIInspect, {0.5f, 0}, {1400, 60}, {0, 40}, 0);
    // Five labels at -500, -250, 0, 250 and 500, each 220 wide, leave gaps of 30 and stay centred.
    // A sixth would need a start of -625 and a group wider than 1400, since the row would take
    // 1470.
    float x = -500;
    for (const char* tag : {tags::kTUse, tags::kTRotate, tags::kTReset, tags::kTRead, tags::kTClose}) {
        // The tag serves as the object's name as well.
        Label(s, &inspect, tag, "", 30, {0.5f, 0.5f}, {220, 60}, {x, 0}, TextAnchor::MiddleCenter, kDim).Obj().SetTag(tag);
        x += 250;
    }

    // Keys for a locked door.
    Object& keys = Group(s, &hud, "UI_Keys", tags::kUIKeys, {0.5f, 0.5f}, {900, 420}, {0, 0}, 0);
    Object& keysBg = Fill(s, &keys, "UIKeysBG");
    keysBg.SetTag(tags::kUIKeysBG);
    keysBg.AddComponent<Image>().color = kPanel;
    Node(s, &keys, "KeysPanel", {0.5f, 0.5f}, {860, 300}, {0, 20}).SetTag(tags::kKeysPanel);
    Label(s, &keys, "UIKeysText", "", 30, {0.5f, 0}, {860, 60}, {0, 10}).Obj().SetTag(tags::kUIKeysText);

    // A plain node with no UIGroup, so there is no alpha to raise before its rows can be seen. It
    // hangs 30 in from the right edge of the screen.
    Object& notify = Node(s, &hud, "ParentNotify", {1, 0.5f}, {520, 600}, {-30, 0});
    notify.SetTag(tags::kParentNotify);
    notify.AddComponent<RowStack>();
    // This label and the two after it sit directly on the canvas, with no group alpha to hide them
    // by.
    Label(s, &hud, "UIDescription", "", 30, {0.5f, 0}, {1200, 120}, {0, 200}).Obj().SetTag(tags::kUIDescription);
    Label(s, &hud, "UINoteText", "", 34, {0.5f, 0.5f}, {1100, 800}, {0, 0}, TextAnchor::UpperLeft)
        .Obj().SetTag(tags::kUINoteText);
    Label(s, &hud, "IntroText", "", 40, {0.5f, 0.5f}, {1300, 500}, {0, 0}, TextAnchor::MiddleCenter)
        .Obj().SetTag(tags::kIntroText);
    Node(s, &hud, "ParentEmail", {0.5f, 0.5f}, {900, 600}).SetTag(tags::kParentEmail);
    BuildInteractionHud(s, hud);
    BuildSentenceBox(s, hud);
    BuildToolBar(s, hud);
}

}  // namespace ll
