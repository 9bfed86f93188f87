// The laptop on the player's desk: a dark body, the lit screen, and the screen's UI. The UI is
// one panel laid out like a small mail program with a shop beside it; closed, the laptop fits it
// over the lit screen, open it fills the view.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/cleaning/laptop.h"
#include "game/core/tags.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/player_flat.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/ui_kit.h"

namespace ll {

using namespace ui;

namespace {

constexpr Vec2 kPanelSize{1600, 1000};
constexpr Color kDesktop{0.05f, 0.07f, 0.09f, 0.97f};
constexpr Color kPane{0.09f, 0.11f, 0.13f, 1};
constexpr Color kTitleBar{0.13f, 0.16f, 0.2f, 1};
constexpr Color kScreenGlow{0.35f, 0.48f, 0.65f, 1};

Object& Pane(Scene& s, Object* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset, Color c = kPane) {
    Object& o = Node(s, parent, name, anchor, size, offset);
    auto& img = o.AddComponent<Image>();
    img.color = c;
    img.raycastTarget = false;
    return o;
}

// The screen UI: everything the player reads and presses on the laptop.
void BuildScreen(Scene& s, Object& laptopObject, Laptop& laptop) {
    Object& screen = s.Create("Screen", &laptopObject);
    auto& canvas = screen.AddComponent<Canvas>();
    auto& group = screen.AddComponent<UIGroup>();
    group.alpha = 0;
    laptop.ScreenCanvas = &canvas;
    laptop.ScreenGroup = &group;

    Object& panel = s.Create("Panel", &screen);
    auto& rect = panel.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = kPanelSize;
    auto& bg = panel.AddComponent<Image>();
    bg.color = kDesktop;
    laptop.ScreenPanel = &panel;

    laptop.LaptopText.assign(16, nullptr);
    auto text = [&](size_t code, Text& t) { laptop.LaptopText[code] = &t; };

    // Title bar: the user, the cash, the close button.
    Object& bar = Pane(s, &panel, "Title Bar", {0.5f, 1}, {1600, 70}, {0, 0}, kTitleBar);
    text(2, Label(s, &bar, "User", "", 30, {0, 0.5f}, {400, 60}, {24, 0}, TextAnchor::MiddleLeft));
    text(7, Label(s, &bar, "Cash", "", 32, {1, 0.5f}, {300, 60}, {-110, 0}, TextAnchor::MiddleRight,
                  {0.5f, 0.85f, 0.55f, 1}));
    Button& close = MenuButton(s, &bar, "Close", "×", {1, 0.5f}, {70, 60}, {-8, 0}, nullptr);
    laptop.CloseButton = &close.Obj();

    // The mail: the list of senders on the left, the open e-mail beside it.
    Object& mail = Pane(s, &panel, "Mail", {0, 1}, {470, 900}, {16, -86});
    text(0, Label(s, &mail, "Header", "", 30, {0.5f, 1}, {440, 56}, {0, -8}, TextAnchor::MiddleLeft, kDim));
    Object& list = Node(s, &mail, "ParentEmail", {0.5f, 1}, {440, 820}, {0, -70});
    list.SetTag(tags::kParentEmail);
    Object& reading = Pane(s, &panel, "Reading", {0, 1}, {560, 900}, {502, -86});
    Text& body = Label(s, &reading, "Body", "", 26, {0.5f, 1}, {520, 700}, {0, -20}, TextAnchor::UpperLeft);
    body.Obj().SetTag(tags::kTEmailText);
    Button& accept = MenuButton(s, &reading, "Accept", "", {0.5f, 0}, {360, 80}, {0, 40}, [&laptop] { laptop.AcceptJob(); });
    accept.colors.disabled = {0.45f, 0.45f, 0.45f, 0.6f};
    if (Object* caption = accept.Obj().Find("Text (TMP)")) text(1, *caption->Get<Text>());
    laptop.AcceptButton = &accept.Obj();

    // The shop: two tools and four rooms, each a line and its price button.
    Object& shop = Pane(s, &panel, "Shop", {1, 1}, {500, 900}, {-16, -86});
    struct Row {
        const char* name;
        size_t label, price;
        LaptopButtonId button;
    };
    const Row rows[] = {{"Bag", 3, 5, LaptopButtonId::Bag},           {"Mop", 4, 6, LaptopButtonId::Mop},
                        {"Living", 8, 9, LaptopButtonId::Living},     {"Kitchen", 10, 11, LaptopButtonId::Kitchen},
                        {"Bathroom", 12, 13, LaptopButtonId::Bathroom}, {"Bedroom", 14, 15, LaptopButtonId::Bedroom}};
    laptop.LaptopButton.assign(static_cast<size_t>(LaptopButtonId::Count), nullptr);
    float y = -20;
    for (const Row& row : rows) {
        Object& line = Node(s, &shop, row.name, {0.5f, 1}, {470, 110}, {0, y});
        text(row.label, Label(s, &line, "Label", "", 24, {0, 1}, {470, 50}, {0, 0}, TextAnchor::MiddleLeft));
        const int id = static_cast<int>(row.button);
        Button& b = MenuButton(s, &line, "Buy", "", {1, 0}, {200, 52}, {0, 4}, [&laptop, id] {
            if (id <= 1) laptop.UpgradeTools(id);
            else laptop.UpgradeFurnitures(id - 2);
        });
        b.colors.disabled = {0.45f, 0.45f, 0.45f, 0.55f};
        if (Object* caption = b.Obj().Find("Text (TMP)")) text(row.price, *caption->Get<Text>());
        laptop.LaptopButton[static_cast<size_t>(id)] = &b;
        y -= (row.button == LaptopButtonId::Mop) ? 150.0f : 118.0f;
    }
    laptop.FurnText = &Label(s, &shop, "Furniture Note", "", 20, {0.5f, 0}, {470, 90}, {0, 10}, TextAnchor::UpperLeft, kDim);
    // Drawn small over the laptop, the words shrink with the screen.
    std::vector<Text*> texts;
    screen.GetAllInChildren<Text>(texts);
    for (Text* t : texts) t->followScale = true;
}

}  // namespace

Laptop& BuildLaptop(Scene& s, Vec3 at, float yaw, Object* parent) {
    // The laptop's object sits in the middle of its box, so the box collider the focus ray hits
    // is the laptop's own.
    Object& o = s.Create("Laptop", parent);
    o.SetLocalPosition(at + Vec3(0, 0.15f, 0));
    o.SetLocalRotation(EulerDeg(0, yaw, 0));
    kit::Add(s, o, {.name = "Base", .at = {0, -0.138f, 0}, .size = {0.42f, 0.024f, 0.3f}, .material = {{0.09f, 0.09f, 0.1f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
    // The lid stands up at the back of the keyboard, leaning away; the lit screen is on its front.
    Object& lid = kit::Add(s, o, {.name = "Lid", .at = {0, 0, 0.15f}, .size = {0.42f, 0.28f, 0.015f}, .material = {{0.08f, 0.08f, 0.09f, 1}, Surface::Metal}, .solid = kit::Solid::Bounds});
    lid.SetLocalRotation(EulerDeg(-12, 0, 0));
    Object& surface = s.Create("Screen Surface", &o);
    surface.SetLocalPosition({0, 0, 0.14f});
    surface.SetLocalRotation(EulerDeg(-12, 0, 0));
    surface.SetLocalScale({0.39f, 0.25f, 0.004f});
    auto& lit = surface.AddComponent<MeshRenderer>(MeshKind::Box, Color{0.1f, 0.14f, 0.2f, 1});
    lit.emission = kScreenGlow;
    lit.emissionStrength = 0.9f;
    kit::PointLight(s, o, {.name = "Screen Glow", .at = {0, 0.15f, -0.25f}, .intensity = 0.7f, .range = 2.6f, .color = {0.5f, 0.65f, 0.95f, 1}});

    // Use: the sphere tells the player is close enough, the box is what the focus ray hits.
    o.AddComponent<SphereCollider>(1.3f, true);
    o.AddComponent<BoxCollider>(Vec3(0.42f, 0.3f, 0.3f));
    // Where the camera goes to read: in front of the screen, looking at it.
    Object& loc = s.Create("Cam Location", &o);
    loc.SetLocalPosition({0, 0.15f, -0.55f});
    Object& target = s.Create("Cam Target", &o);
    target.SetLocalPosition({0, 0, 0.12f});
    Object& light = s.Create("Point Light", &target);
    light.SetLocalPosition({0, 0.1f, -0.4f});
    light.AddComponent<Light>(LightKind::Point, Color{0.7f, 0.8f, 1.0f, 1}, 0.8f, 1.5f);
    light.SetActive(false);

    auto& notify = o.AddComponent<AudioSource>();
    notify.clip = SoundBank::Get().Sfx(Sfx::ConfirmChime);
    notify.spatialBlend = 1;
    notify.maxDistance = 15;
    notify.outputGroup = MixerGroup::SE;

    Laptop& laptop = o.AddComponent<Laptop>();
    laptop.ScreenSurface = &surface;
    laptop.NotifySource = &notify;
    laptop.IconOffset = {0, 0.35f, 0};
    BuildScreen(s, o, laptop);
    return laptop;
}

}  // namespace ll
