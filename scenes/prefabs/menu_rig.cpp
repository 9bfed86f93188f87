// The menu layer under "Pause": the title, the first-run screen, the pause list, the items and notes
// screen, the settings screen (off unless the stored "SettingsMenu" is 1), the confirmation panels, the death screen and the
// button hints. Every child path the menu and the translation look up is made here.
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"
#include "game/text/description_on_hover.h"
#include "scenes/prefabs/gameplay_only.h"
#include "scenes/prefabs/menu_list_layout.h"
#include "scenes/prefabs/settings_screen.h"
#include "scenes/prefabs/system_rig.h"
#include "scenes/prefabs/ui_kit.h"

namespace ll {
namespace {

using namespace ui;

// A yes/no question; yes runs the transition, no hides the panel and returns to the list.
void Confirmation(Scene& s, Object* bg, const char* name, Pause& pause, std::function<void()> yes) {
    Object& panel = Panel(s, bg, name, {0.5f, 0.5f}, {980, 320}, {0, 0}, false);
    Label(s, &panel, "Text", "", 40, {0.5f, 1}, {900, 150}, {0, -20});
    Button& y = MenuButton(s, &panel, "Yes", "是", {0.5f, 0}, {260, 76}, {-170, 40}, std::move(yes), "Text");
    y.Obj().Find("Text")->SetTag(tags::kTYes);
    Object* p = &panel;
    Button& n = MenuButton(s, &panel, "No", "否", {0.5f, 0}, {260, 76}, {170, 40}, [&pause, p] {
        Pause::HidePanel(p);
        pause._MenuForNo();
    }, "Text");
    n.Obj().Find("Text")->SetTag(tags::kTNo);
}

// Opens a confirmation over the hidden list.
std::function<void()> Ask(Pause& pause, const char* panelPath) {
    return [&pause, panelPath] {
        Object* panel = pause.Obj().Find(panelPath);
        Pause::ShowPanel(panel);
        if (pause.UIPaused) pause.UIPaused->SetActive(false);
        if (pause.Title) pause.Title->SetActive(false);
        if (pause.IconBack) pause.IconBack->SetActive(true);
        if (pause.Zudevede) pause.Zudevede->PlaySFX(Sfx::MenuClick, 1);
    };
}

void ItemsNotesScreen(Scene& s, Object* bg, Pause& pause) {
    Object& screen = Panel(s, bg, "_ItemsNotes", {0.5f, 0.5f}, {1500, 820}, {0, 0}, false);
    const char* headers[] = {"Items", "Notes"};
    for (int i = 0; i < 2; ++i) {
        Text& h = Label(s, &screen, headers[i], "", 40, {0, 1}, {240, 64}, {60 + i * 260.0f, -30});
        h.raycastTarget = true;
        h.fontStyle = i == 0 ? FontStyle::Underline : FontStyle::Normal;
        auto& b = h.Obj().AddComponent<Button>();
        b.targetGraphic = &h;
        b.onClick.AddListener([&pause, i] {
            pause.ItemsNotesTabManager(i);
            if (pause.Zudevede) pause.Zudevede->UnderlineItemsHeader(i);
        });
    }
    auto tab = [&](const char* name, const char* listTag, bool shown) {
        Object& t = Panel(s, &screen, name, {0.5f, 0}, {1440, 680}, {0, 20}, shown, {0, 0, 0, 0.25f});
        Object& list = Node(s, &t, "List", {0, 1}, {520, 640}, {20, -20});
        list.SetTag(listTag);
        Label(s, &t, "Text", "", 30, {1, 0}, {820, 300}, {-20, 20}, TextAnchor::UpperLeft);
        // Square, as the item pictures are drawn.
        Object& picture = Node(s, &t, "Image", {1, 1}, {320, 320}, {-270, -20});
        picture.AddComponent<Image>().SetEnabled(false);
    };
    tab("Items Tab", tags::kParentItem, true);
    tab("Notes Tab", tags::kParentNote, false);
}

}  // namespace

void BuildMenuLayer(Scene& s, Object& pauseObject, Pause& pause) {
    Object& bg = Fill(s, &pauseObject, "Background");
    bg.AddComponent<Image>().color = {0, 0, 0, 0.45f};

    // The first-run screen: the health warning, the language and the start control.
    Object& initial = Panel(s, &bg, "_Initial", {0.5f, 0.5f}, {1000, 560}, {300, -40}, true);
    initial.SetActive(false);
    Object& itab = Fill(s, &initial, "Initial Tab");
    Label(s, &itab, "Heading", "健康警告", 44, {0.5f, 1}, {900, 70}, {0, -30}, TextAnchor::MiddleCenter, kAccent);
    Label(s, &itab, "Body", "开始之前，请阅读屏幕下方的健康警告，并选择你的语言。", 30, {0.5f, 1}, {860, 140},
          {0, -120}, TextAnchor::UpperCenter, kInk);
    OptionRow(s, &itab, "Language", -290, "Option/OptionText");
    Object* initialPanel = &initial;
    MenuButton(s, &itab, "Start", "开始", {0.5f, 0}, {320, 80}, {0, 50}, [&pause, initialPanel] {
        pause.InitialSettings();
        initialPanel->SetActive(false);
        if (pause.Zudevede) pause.Zudevede->PlaySFX(Sfx::MenuClick, 1);
    });

    // The health warning stands under every menu screen.
    Label(s, &bg, "Warning", "", 22, {0, 0}, {1080, 80}, {40, 24}, TextAnchor::MiddleLeft, kDim)
        .Obj().SetTag(tags::kTWarning);

    // The title and its prompt.
    Object& title = Node(s, &bg, "_Title", {0, 1}, {1000, 300}, {140, -120});
    title.SetActive(false);
    Label(s, &title, "Name", "微光", 150, {0, 1}, {1000, 180}, {0, 0}, TextAnchor::MiddleLeft, kInk);
    Label(s, &title, "Subtitle", "L O W L I G H T", 40, {0, 0}, {1000, 80}, {8, 20}, TextAnchor::MiddleLeft, kAccent);
    Label(s, &bg, "_V", "v0.1", 24, {1, 0}, {200, 40}, {-20, 20}, TextAnchor::MiddleRight, kDim).Obj().SetActive(false);
    Label(s, &bg, "_PressAnyKey", "", 36, {0.5f, 0}, {900, 70}, {0, 140}, TextAnchor::MiddleCenter, kDim).Obj().SetActive(false);

    // The main list: the title menu in the title scene, the pause menu in game.
    // Below the title and its red subtitle, never over them.
    Object& list = Node(s, &bg, "_Pause", {0, 0.5f}, {460, 560}, {140, -170});
    list.AddComponent<MenuListLayout>();
    struct Entry {
        const char* name;
        std::function<void()> click;
        bool active;
        int description;  // the help line shown while pointed at
    };
    Pause* p = &pause;
    const Entry entries[] = {
        {"NewGame", Ask(pause, "Background/_NewGame"), false, 35},
        {"Continue", Ask(pause, "Background/_Continue"), false, 34},
        {"Restart", Ask(pause, "Background/_Restart"), true, 1},
        {"ItemsNotes", [p] {
             if (p->UIPaused) p->UIPaused->SetActive(false);
             Pause::ShowPanel(p->UIItemsNotes);
             if (p->Zudevede) p->Zudevede->PlaySFX(Sfx::MenuClick, 1);
         }, true, 40},
        {"Settings", [p] { p->OpenSettings(); }, true, 0},
        {"Quit", Ask(pause, "Background/_Quit"), true, 2},
    };
    for (const Entry& e : entries) {
        Button& b = MenuButton(s, &list, e.name, "", {0, 1}, {440, 72}, {0, 0}, e.click);
        b.Obj().SetActive(e.active);
        if (std::string_view(e.name) == "ItemsNotes") b.Obj().AddComponent<GameplayOnly>();
        b.Obj().AddComponent<DescriptionOnHover>().TextCode = e.description;
    }

    BuildSettingsScreen(s, &bg, pause);
    ItemsNotesScreen(s, &bg, pause);

    // The death screen: a red-black backdrop with its caption, and its two choices. Built before the
    // questions so that restart and quit are drawn over the backdrop and take the clicks.
    Object& deadBack = Node(s, &bg, "_DeadBackground", {0.5f, 0.5f}, {1920, 1080});
    deadBack.AddComponent<Image>().color = {0.12f, 0, 0, 0.92f};
    deadBack.AddComponent<AudioSource>().outputGroup = MixerGroup::SE;
    Label(s, &deadBack, "Text (TMP)", "", 120, {0.5f, 0.5f}, {1200, 200}, {0, 120}, TextAnchor::MiddleCenter, kAccent);
    deadBack.SetActive(false);
    Object& dead = Node(s, &bg, "_Dead", {0.5f, 0.5f}, {900, 120}, {0, -140});
    Object* deadPtr = &dead;
    auto askFromDeath = [p, deadPtr](const char* panelPath) {
        return [p, deadPtr, panelPath] {
            Pause::ShowPanel(p->Obj().Find(panelPath));
            deadPtr->SetActive(false);
            if (p->DeadText) p->DeadText->SetActive(false);
            if (p->IconBack) p->IconBack->SetActive(true);
            if (p->Zudevede) p->Zudevede->PlaySFX(Sfx::MenuClick, 1);
        };
    };
    MenuButton(s, &dead, "Restart", "", {0.5f, 0.5f}, {380, 80}, {-220, 0}, askFromDeath("Background/_Restart"));
    MenuButton(s, &dead, "Quit", "", {0.5f, 0.5f}, {380, 80}, {220, 0}, askFromDeath("Background/_Quit"));
    dead.SetActive(false);

    Confirmation(s, &bg, "_NewGame", pause, [p] { p->SceneNewGame(); });
    Confirmation(s, &bg, "_Continue", pause, [p] { p->SceneContinue(); });
    Confirmation(s, &bg, "_Restart", pause, [p] { p->SceneRestart(); });
    Confirmation(s, &bg, "_Quit", pause, [p] { p->SceneQuit(); });


    // Play time and objective, shown with the pause list.
    Object& time = Node(s, &bg, "_Time", {1, 1}, {360, 60}, {-40, -40});
    time.AddComponent<UIGroup>();
    Label(s, &time, "GameTime", "00:00:00", 34, {0.5f, 0.5f}, {360, 60}, {0, 0}, TextAnchor::MiddleRight, kDim)
        .Obj().SetTag(tags::kGameTime);
    Object& objectives = Node(s, &bg, "_Objectives", {1, 1}, {560, 240}, {-40, -110});
    objectives.AddComponent<UIGroup>();
    Label(s, &objectives, "Text", "", 30, {0.5f, 0.5f}, {560, 240}, {0, 0}, TextAnchor::UpperRight)
        .Obj().SetTag(tags::kObjectivesText);

    // Button hints along the bottom right.
    Object& hints = Node(s, &pauseObject, "Buttons", {1, 0}, {720, 70}, {-30, 24});
    auto& row = hints.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 30;
    row.childAlignment = TextAnchor::MiddleRight;
    for (const char* hint : {"OK", "Back", "Quit"}) {
        Object& h = Node(s, &hints, hint, {0, 0.5f}, {200, 60});
        Label(s, &h, "Text (TMP)", "", 28, {0.5f, 0.5f}, {200, 60}, {0, 0}, TextAnchor::MiddleCenter, kDim);
    }
}

}  // namespace ll
