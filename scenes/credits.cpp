// Chapter 15, the credits: the home once more, the panels that say how the game was made, the
// girl for a moment, and the chapter's script with its references.
#include "scenes/credits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/chapters/s15.h"
#include "scenes/prefabs/ambience_bed.h"
#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_food.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/kit_room.h"
#include "scenes/prefabs/kit_storage.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/ui_kit.h"

namespace ll {

namespace {

// The panels' words. They say what made each part of the game; the libraries and fonts are the
// ones the game is built with and draws its text in, with the licences they come under.
struct PanelText {
    const char* name;
    const char* heading;
    const char* body;
};
constexpr PanelText kPanels[] = {
    {"Dev", "开发",
     "游戏的每一行代码、每一个场景和每一块界面\n都在这个项目里写成\n\n用 C++20 写成，带着自己的引擎层"},
    {"Sou", "声音",
     "所有的音效与音乐\n都由游戏在运行时自己合成\n没有一段录音\n\n声音输出：OpenAL Soft（LGPL-2+）"},
    {"Env", "环境",
     "房间、家具、污渍与材质\n都由代码建模、由代码生成\n没有一张外来的图片\n\n物理：Bullet（zlib）\n寻路：Recast（zlib）"},
    {"Char", "角色",
     "人与身影\n由简单的形体拼成\n在黑暗里，这已经足够"},
    {"Anim", "动画",
     "开门、倒下、镜头与闪烁的灯\n都是写在代码里的关键帧"},
    {"Eng", "引擎与程序库",
     "窗口与输入：SDL2（zlib）\n图形：libepoxy（MIT）\n字形：FreeType（FTL）\n"
     "数学：GLM（MIT）\n存档：JSON for Modern C++（MIT）\n日志：spdlog（MIT）、{fmt}（MIT）\n"
     "命令行：CLI11（BSD-3-Clause）\n图片：stb（MIT 或公有领域）\n网络：libcurl（curl 许可）\n\n"
     "字体：Noto Sans CJK（SIL OFL 1.1）\n文泉驿微米黑（Apache-2.0 或 GPL-3+ 附字体例外）"},
    {"You", "", ""},  // the thanks and the time played, filled in as the credits start
};

FloatSetter GroupAlpha() {
    return [](Object& o, float a) {
        if (auto* g = o.Get<UIGroup>()) g->alpha = a;
    };
}

// A panel's animator: it holds hidden (or shown), and "On" / "Off" fade it in and out.
Animator& PanelAnimator(Object& panel, bool shownAtStart) {
    auto hold = [](const char* name, float a) {
        auto c = std::make_shared<AnimationClip>(name, 0.1f);
        c->FloatKeys("", "alpha", {{0, a}, {0.1f, a}}, GroupAlpha());
        return c;
    };
    // The leaving panel is gone before the next one comes up, so two never read over each other.
    auto fade = [](const char* name, float from, float to) {
        const bool in = to > from;
        auto c = std::make_shared<AnimationClip>(name, in ? 2.0f : 0.8f);
        if (in) c->FloatKeys("", "alpha", {{0, from}, {0.8f, from}, {2.0f, to}}, GroupAlpha());
        else c->FloatKeys("", "alpha", {{0, from}, {0.8f, to}}, GroupAlpha());
        return c;
    };
    auto& anim = panel.AddComponent<Animator>();
    anim.AddState("Hidden", hold("Hidden", 0));
    anim.AddState("Shown", hold("Shown", 1));
    anim.AddState("On", fade("On", 0, 1));
    anim.AddState("Off", fade("Off", 1, 0));
    anim.SetDefaultState(shownAtStart ? "Shown" : "Hidden");
    return anim;
}

// The title in the middle of the dark; the others at the left, leaving the home to be seen.
Object& PanelNode(Scene& s, Object& layer, const char* name, bool shownAtStart) {
    Object& p = shownAtStart ? ui::Node(s, &layer, name, {0.5f, 0.5f}, {1200, 700})
                             : ui::Node(s, &layer, name, {0, 0.5f}, {760, 700}, {80, 0});
    auto& group = p.AddComponent<UIGroup>();
    group.alpha = shownAtStart ? 1.0f : 0.0f;
    group.interactable = group.blocksRaycasts = false;
    return p;
}

// The girl who is there for a second, at the far end of the kitchen: small, pale, her hair over
// her face, in a dress the colour of the doll's.
Object& BuildGirl(Scene& s, Object& parent, Vec3 at, float yaw) {
    Object& g = s.Create("Girl", &parent);
    g.SetLocalPosition(at);
    g.SetLocalRotation(EulerDeg(0, yaw, 0));
    const Color dress{0.3f, 0.08f, 0.09f, 1}, skin{0.78f, 0.76f, 0.72f, 1}, hair{0.03f, 0.03f, 0.03f, 1};
    kit::Add(s, g, {.name = "Dress", .at = {0, 0.5f, 0}, .size = {0.34f, 0.9f, 0.24f}, .material = {dress, Surface::Cloth}}).Get<MeshRenderer>()->mesh =
        MeshKind::Capsule;
    Object& head = kit::Add(s, g, {.name = "Head", .at = {0, 1.08f, 0.01f}, .size = {0.18f, 0.21f, 0.19f}, .material = {skin}});
    head.Get<MeshRenderer>()->mesh = MeshKind::Sphere;
    head.Get<MeshRenderer>()->emission = {0.6f, 0.65f, 0.7f, 1};
    head.Get<MeshRenderer>()->emissionStrength = 0.2f;
    kit::Add(s, g, {.name = "Hair", .at = {0, 0.96f, 0.05f}, .size = {0.2f, 0.45f, 0.12f}, .material = {hair}});
    kit::Add(s, g, {.name = "Arm L", .at = {-0.19f, 0.62f, 0}, .size = {0.06f, 0.42f, 0.06f}, .material = {skin}});
    kit::Add(s, g, {.name = "Arm R", .at = {0.19f, 0.62f, 0}, .size = {0.06f, 0.42f, 0.06f}, .material = {skin}});
    kit::PointLight(s, g, {.name = "Pallor", .at = {0, 1.0f, 0.45f}, .intensity = 0.5f, .range = 2.2f, .color = {0.6f, 0.7f, 0.9f, 1}});
    g.SetActive(false);
    return g;
}

// A breakfast on the kitchen table: a plate and what is on it; better with each kitchen level.
Object& Breakfast(Scene& s, Object& parent, const char* name, Vec3 at, int level) {
    const kit::MealKind kinds[] = {kit::MealKind::Toast, kit::MealKind::Breakfast, kit::MealKind::Feast};
    Object& f = kit::Meal(s, parent, {.at = at, .name = name}, {.kind = kinds[std::clamp(level, 1, 3) - 1], .seed = static_cast<uint32_t>(level)});
    f.SetActive(false);
    return f;
}

// The camera's drift through the flat, started by the trigger "Play": from the bedroom door to
// the bed, across to the kitchen, the table, and a last slow look round. 80 s, the panels' time.
void AddDrift(Object& camera, Vec3 stand) {
    auto look = [](Vec3 from, Vec3 to) {
        const Vec3 d = to - from;
        const float yaw = std::atan2(d.x, d.z) * kRad2Deg;
        const float pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * kRad2Deg;
        return Vec3{pitch, yaw, 0};
    };
    struct Stop {
        float t;
        Vec3 at, toward;
    };
    // In the home's space; the camera's keys are relative to the rig standing at `stand`. The
    // girl is shown 57 s into the drift, while the table is in view.
    const Stop stops[] = {
        {0, {-0.6f, 1.62f, -1.6f}, {-3.0f, 0.6f, 1.3f}},  // the bed from the bedroom's corner
        {14, {-1.4f, 1.6f, -0.9f}, {-2.4f, 0.6f, 1.3f}},  // closer, where the doll sits
        {26, {-1.8f, 1.6f, -0.6f}, {-4.9f, 1.4f, -1.0f}}, // the window
        {38, {-0.6f, 1.62f, 0.0f}, {3.0f, 0.8f, 0.9f}},   // through the door to the kitchen
        {52, {1.0f, 1.6f, -0.4f}, {2.6f, 0.78f, 1.0f}},   // the table; she stands beyond it
        {62, {1.3f, 1.58f, -0.6f}, {2.9f, 0.9f, 1.2f}},
        {80, {1.6f, 1.6f, -1.2f}, {3.6f, 1.5f, 2.4f}},    // the kitchen window
    };
    std::vector<Keyframe<Vec3>> positions, turns;
    for (const Stop& s : stops) {
        positions.push_back({s.t, s.at - stand});
        turns.push_back({s.t, look(s.at, s.toward)});
    }
    // Yaw is keyed as a number: keep each turn the short way round from the last.
    for (size_t i = 1; i < turns.size(); ++i) {
        while (turns[i].value.y - turns[i - 1].value.y > 180) turns[i].value.y -= 360;
        while (turns[i].value.y - turns[i - 1].value.y < -180) turns[i].value.y += 360;
    }
    auto drift = std::make_shared<AnimationClip>("Drift", 80.0f);
    drift->PositionKeys("", positions);
    drift->EulerKeys("", turns);
    auto& anim = camera.AddComponent<Animator>();
    auto still = std::make_shared<AnimationClip>("Still", 0.1f);
    still->PositionKeys("", {{0, stops[0].at - stand}, {0.1f, stops[0].at - stand}});
    still->EulerKeys("", {{0, look(stops[0].at, stops[0].toward)}, {0.1f, look(stops[0].at, stops[0].toward)}});
    anim.AddState("Still", still);
    anim.AddState("Play", drift);
    anim.AddParameter("Play", AnimatorParamType::Trigger);
    anim.AddTransition("Still", "Play", {{"Play"}});
}

}  // namespace

CreditsHome BuildCreditsHome(Scene& s) {
    CreditsHome home;
    Object& root = s.Create("Home");
    home.root = &root;
    // The bedroom west of the door (x -5..0), the kitchen east (x 0..4.5), z -2.5..2.5; a window
    // onto the night in each, the bedroom's in its west wall at z -1, the kitchen's north at x 3.6.
    const kit::RoomDesc bedroom{.size = {5, 5}, .east = {{.along = 2.5f, .width = 0.9f}},
                                .west = {{.along = 1.56f, .width = 1.1f, .bottom = 1.0f, .top = 2.0f}}, .seed = 15};
    const kit::RoomDesc kitchen{.size = {4.5f, 5}, .walls = kit::palette::kPaintedWall, .floor = kit::palette::kFloorTiles,
                                .north = {{.along = 3.66f, .width = 1.1f, .bottom = 1.05f, .top = 2.05f}},
                                .west = {{.along = 2.5f, .width = 0.9f}}, .seed = 16};
    Object& bedroomWalls = kit::Room(s, root, {.at = {-2.5f, 0, 0}, .name = "Bedroom Walls"}, bedroom);
    Object& kitchenWalls = kit::Room(s, root, {.at = {2.25f, 0, 0}, .name = "Kitchen Walls"}, kitchen);
    const kit::WallDesc west = kit::RoomWall(bedroom, 'W'), north = kit::RoomWall(kitchen, 'N');
    kit::Window(s, kitchenWalls, kit::OpeningPlace(north, north.openings[0]),
                {.width = 1.1f, .height = 1.0f, .sillHeight = 0, .curtains = kit::Curtains::None, .seed = 21});
    kit::Window(s, bedroomWalls, kit::OpeningPlace(west, west.openings[0]), {.width = 1.1f, .height = 1.0f, .sillHeight = 0, .seed = 22});

    // The bedroom as it is: the bed, a wardrobe, the bedside lamp.
    Object& room1 = s.Create("Room1", &root);
    // The head against the west wall by the bedside table and its lamp, the foot (where the doll
    // sits) towards the door.
    kit::Bed(s, room1, {.at = {-3.75f, 0, 1.3f}, .yaw = -90});
    kit::Wardrobe(s, room1, {.at = {-4.6f, 0, -1.4f}, .yaw = -90}, {.size = {1.2f, 2.0f, 0.55f}, .wood = kit::palette::kDarkWood});
    kit::Sideboard(s, room1, {.at = {-4.55f, 0, 0.1f}, .yaw = -90, .name = "Bedside Table"},
                   {.size = {0.45f, 0.55f, 0.4f}, .drawers = 1, .doors = 1, .wood = kit::palette::kDarkWood});
    kit::Lamp(s, room1, {.at = {-4.55f, 0.55f, 0.1f}}, {.intensity = 1.0f, .range = 4.0f, .cordDrop = 0.5f});
    kit::PointLight(s, room1, {.name = "Bedroom Glow", .at = {-2.6f, 2.3f, 0.2f}, .intensity = 0.6f, .range = 6, .color = {1.0f, 0.75f, 0.5f, 1}});
    // As it is after the night the doll was thrown away: the bed stripped and pulled askew, the
    // wardrobe face down, scratches and old blood by the door, the lamp dead on the floor.
    Object& room2 = s.Create("Room2", &root);
    kit::Bed(s, room2, {.at = {-3.0f, 0, 1.0f}, .yaw = -108}, {.bedding = kit::Bedding::Slept, .sheets = kit::palette::kBlanket});
    // Face down along the floor, its top towards the window, its back to the ceiling.
    Object& fallen = s.Create("Wardrobe Fallen", &room2);
    fallen.SetLocalPosition({-2.9f, 0.31f, -1.4f});
    fallen.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)));
    kit::Wardrobe(s, fallen, {}, {.size = {1.2f, 2.0f, 0.55f}, .wood = kit::palette::kDarkWood});
    kit::Decal(s, room2, {.kind = Surface::BloodSmear, .at = {-0.06f, 1.0f, -1.2f}, .size = {0.7f, 0.9f},
                          .on = kit::Facing::Wall, .yaw = -90, .color = kit::palette::kOldBlood, .name = "Smear"});
    kit::Decal(s, room2, {.kind = Surface::BloodPool, .at = {-1.6f, 0, -0.6f}, .size = {0.9f, 0.7f},
                          .color = kit::palette::kOldBlood, .seed = 3, .name = "Stain"});
    kit::PointLight(s, room2, {.name = "Streetlight", .at = {-4.2f, 2.0f, -1.8f}, .intensity = 0.25f, .range = 4, .color = {0.45f, 0.55f, 0.9f, 1}});
    room2.SetActive(false);
    // The doll, kept: on the blanket at the bed's foot, facing the door.
    Object& doll = kit::Doll(s, root, {.at = {-2.9f, 0.56f, 1.3f}, .yaw = 110});
    doll.SetActive(false);

    // The kitchen: the counter along the north wall, the table and its chairs, the ceiling lamp.
    kit::Counter(s, root, {.at = {1.6f, 0, 2.2f}, .yaw = 180}, {.length = 1.8f});
    kit::Table(s, root, {.at = {3.0f, 0, 0.9f}}, {.size = {1.1f, 0.75f}});
    kit::Chair(s, root, {.at = {3.0f, 0, 0.25f}, .yaw = 0});
    kit::Chair(s, root, {.at = {3.0f, 0, 1.55f}, .yaw = 180});
    kit::Lamp(s, root, {.at = {3.0f, 2.7f, 0.9f}}, {.kind = kit::LampKind::Pendant, .intensity = 1.4f, .range = 5.5f});
    home.Food1 = &Breakfast(s, root, "Food1", {3.0f, 0.76f, 0.75f}, 1);
    home.Food2 = &Breakfast(s, root, "Food2", {3.0f, 0.76f, 0.75f}, 2);
    home.Food3 = &Breakfast(s, root, "Food3", {3.0f, 0.76f, 0.75f}, 3);
    home.Girl = &BuildGirl(s, root, {3.9f, 0, 1.9f}, 200);

    home.Room1 = &room1;
    home.Room2 = &room2;
    home.Doll = &doll;
    home.cameraStand = {-0.6f, 0.05f, -1.6f};
    kit::AmbienceBed(s, AmbienceKind::Bedroom);
    return home;
}

CreditPanels BuildCreditPanels(Scene& s, Object& parent) {
    CreditPanels p;
    // Above the fade, so the title stands on the dark before the home appears.
    Object& layer = s.Create("Credits", &parent);
    auto& canvas = layer.AddComponent<Canvas>();
    canvas.sortOrder = 105;
    canvas.raycasterEnabled = false;
    layer.AddComponent<RectTransform>().Stretch();
    p.layer = &layer;

    Object& title = PanelNode(s, layer, "Title", true);
    ui::Label(s, &title, "Name", "微光", 150, {0.5f, 0.5f}, {1000, 200}, {0, 60});
    ui::Label(s, &title, "Subtitle", "L O W L I G H T", 40, {0.5f, 0.5f}, {1000, 80}, {0, -70},
              TextAnchor::MiddleCenter, ui::kAccent);
    p.Title = &PanelAnimator(title, true);

    Animator** slots[] = {&p.Dev, &p.Sou, &p.Env, &p.Char, &p.Anim, &p.Eng, &p.You};
    for (size_t i = 0; i < std::size(kPanels); ++i) {
        const PanelText& t = kPanels[i];
        Object& panel = PanelNode(s, layer, t.name, false);
        // A dark band behind the words keeps them readable over the lit kitchen.
        ui::Panel(s, &panel, "Band", {0.5f, 0.5f}, {760, 700}, {0, 0}, true, {0, 0, 0, 0.5f});
        ui::Label(s, &panel, "Heading", t.heading, 56, {0.5f, 1}, {720, 100}, {0, -70});
        Text& body = ui::Label(s, &panel, "Body", t.body, 28, {0.5f, 0.5f}, {720, 540}, {0, -40},
                               TextAnchor::MiddleCenter, ui::kInk);
        // A long list sits a little smaller, clear of its heading.
        if (std::count(t.body, t.body + std::strlen(t.body), '\n') > 8) {
            body.fontSize = 24;
            body.Obj().Get<RectTransform>()->anchoredPosition.y = -70;
        }
        if (i + 1 == std::size(kPanels)) {  // the last panel, the thanks
            body.fontSize = 40;
            p.Thanks = &body;
        }
        *slots[i] = &PanelAnimator(panel, false);
    }
    layer.SetActive(false);
    return p;
}

void BuildChapter15(Scene& s) {
    const CreditsHome home = BuildCreditsHome(s);

    SystemRigOptions o;
    o.fadeStart = false;  // the credits fade in by themselves
    o.playerPosition = home.cameraStand;
    o.flashlightOn = false;
    o.flashSwitchable = false;
    SystemRig rig = BuildSystemRig(s, o);
    if (auto* volume = rig.system->Get<PostVolume>()) volume->settings.vignetteIntensity = 0.45f;
    if (Object* cam = rig.player ? rig.player->Find("Main Camera") : nullptr) AddDrift(*cam, home.cameraStand);
    const CreditPanels panels = BuildCreditPanels(s, *rig.system);

    _S15& chapter = rig.system->AddComponent<_S15>();
    chapter.Refs = {home.Doll,    home.Room1,  home.Room2, home.Food1, home.Food2, home.Food3,
                    panels.layer, home.Girl,   panels.Title, panels.Dev, panels.Sou, panels.Env,
                    panels.Char,  panels.Anim, panels.Eng,   panels.You, panels.Thanks};
}

}  // namespace ll
