// The settings screen under "Pause/Background/_Settings": five tabs (game, controls, camera, video,
// audio) of rows, each with its caption, its value and the two arrows that step it; the video tab's
// help line and preview picture; the resolution list. Every row can be worked with the pointer, a
// touch, or the stick and arrows (SettingsNavigator). Hidden unless the stored "SettingsMenu" is 1.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/ui.h"
#include "game/settings/settings_navigator.h"
#include "game/text/description_on_hover.h"
#include "scenes/prefabs/settings_screen.h"
#include "scenes/prefabs/ui_kit.h"

namespace ll {
namespace {

using namespace ui;
using Step = std::function<void()>;

// Sizes shared by one kind of row. The caption gets what the option and a gap of 20 leave over:
// 900 - 340 - 20 = 540 by default. The height is also the side of the square arrows.
struct RowLook {
    float width = 900;
    float height = 56;
    float font = 30;
    float optionWidth = 340;
};

// A row at (x, y) from its parent's top centre; the value label at valuePath ("Option/text").
SettingsRow& Row(Scene& s, SettingsNavigator& nav, int tab, Object* parent, const std::string& name, Vec2 at,
                 const char* valuePath, int description, Step down, Step up, const RowLook& look = {}) {
    Object& row = Node(s, parent, name, {0.5f, 1}, {look.width, look.height}, at);
    auto& back = row.AddComponent<Image>();
    // Almost invisible, yet it has to exist: as a raycast target it lets the pointer hit the row
    // between its labels, and the navigator is handed this same image.
    back.color = {1, 1, 1, 0.02f};
    back.raycastTarget = true;
    // A negative description gives a row without hover help.
    if (description >= 0) row.AddComponent<DescriptionOnHover>().TextCode = description;
    Label(s, &row, "Text", "", look.font, {0, 0.5f}, {look.width - look.optionWidth - 20, look.height}, {16, 0},
          TextAnchor::MiddleLeft);
    const std::string path = valuePath;
    // "Option/OptionText" splits into the node "Option" and its label "OptionText". The same path
    // then finds the value again from the row, as the Controls and Video tabs do below.
    const std::string node = path.substr(0, path.find('/')), leaf = path.substr(path.find('/') + 1);
    Object& option = Node(s, &row, node, {1, 0.5f}, {look.optionWidth, look.height}, {-10, 0});
    // An arrow's width is kept free at each end, so the value has 340 - 2 * 56 = 228 by default.
    Label(s, &option, leaf, "", look.font, {0.5f, 0.5f}, {look.optionWidth - 2 * look.height, look.height}, {0, 0},
          TextAnchor::MiddleCenter, kDim);
    const Vec2 arrow{look.height, look.height};
    // An empty step makes no arrow. The steps are handed over unmoved here because the navigator's
    // entry below still needs them; moving them now would leave that entry with nothing to call.
    if (down) MenuButton(s, &option, "Down", "<", {0, 0.5f}, arrow, {0, 0}, down);
    if (up) MenuButton(s, &option, "Up", ">", {1, 0.5f}, arrow, {0, 0}, up);
    nav.Tabs[tab].push_back({&row, &back, description, std::move(down), std::move(up)});
    // The reference points into the tab's list, and a later push_back may move its elements.
    // Finish with it before adding another row to the same tab, as the callers here do.
    return nav.Tabs[tab].back();
}

// Puts the label inside a node of its own, so headings are told apart by the node's name while the
// label is "Text" in each.
void Heading(Scene& s, Object* parent, const char* name, Vec2 at, float width, float height, float font) {
    Label(s, &Node(s, parent, name, {0.5f, 1}, {width, height}, at), "Text", "", font, {0.5f, 0.5f}, {width, height});
}

}  // namespace

// Builds the tabs in order, each with a y that starts near the top and drops after every row. The
// number given to Row picks the navigator's list and has to match the tab's place in the headers:
// 0 game, 1 controls, 2 camera, 3 video, 4 audio.
void BuildSettingsScreen(Scene& s, Object* bg, Pause& pause) {
    // The stored clicks and steps copy this pointer, so the Pause must outlive the screen. The
    // helpers that capture by reference run only during this call.
    Pause* p = &pause;
    Object& settings = Panel(s, bg, "_Settings", {0.5f, 0.5f}, {1500, 880}, {0, 0}, false);
    auto& nav = settings.AddComponent<SettingsNavigator>();
    nav.Menu = p;
    const char* headers[] = {"Game", "Controls", "Camera", "Video", "Audio"};
    // Runs parallel to headers: entry i is the hover text of header i, so a new or moved tab
    // changes both arrays.
    const int headerCodes[] = {3, 32, 38, 15, 11};
    for (int i = 0; i < 5; ++i) {
        // Headers are 260 wide and 280 apart, which leaves 20 between neighbours.
        Text& h = Label(s, &settings, headers[i], "", 34, {0, 1}, {260, 60}, {40 + i * 280.0f, -24});
        // The header has no image behind it, so the text itself must catch the pointer for its
        // button.
        h.raycastTarget = true;
        auto& b = h.Obj().AddComponent<Button>();
        b.targetGraphic = &h;
        b.onClick.AddListener([p, i] {
            p->SettingsTabManager(i);
            // Looked up at the click, not at build time, so the tab still changes when there is no
            // sound player.
            if (p->Zudevede) p->Zudevede->PlaySFX(Sfx::MenuClick, 1);
        });
        h.Obj().AddComponent<DescriptionOnHover>().TextCode = headerCodes[i];
    }
    // Back to the list, for a pointer or a finger (the back key does the same).
    MenuButton(s, &settings, "Close", "×", {1, 1}, {64, 64}, {-16, -16}, [p] { p->CloseSettings(); });
    auto tab = [&](const char* name, bool shown) -> Object& {
        return Panel(s, &settings, name, {0.5f, 0}, {1440, 760}, {0, 20}, shown, {0, 0, 0, 0.3f});
    };

    // Game.
    Object& game = tab("Game Tab", true);
    Heading(s, &game, "_Gameplay", {0, -10}, 900, 50, 32);
    // Four rows take -70, -130, -190 and -250 and leave y at -310, so the language heading below
    // lands at -320 and its row at -380.
    float y = -70;
    const struct {
        const char* name;
        int description;
        Step toggle;
    } gameRows[] = {{"Walk By Default", 7, [p] { p->ToggleWalkByDefault(); }},
                    {"Toggle Crouch", 4, [p] { p->ToggleCrouch(); }},
                    {"Crosshair", 5, [p] { p->ToggleCrosshair(); }},
                    {"Chara", 47, [p] { p->ToggleCharaBody(); }}};
    for (const auto& r : gameRows) {
        // Both arrows get the same toggle: with two states, a step either way is a flip.
        Row(s, nav, 0, &game, r.name, {0, y}, "Option/OptionText", r.description, r.toggle, r.toggle);
        y -= 60;
    }
    Heading(s, &game, "_Language", {0, y - 10}, 900, 50, 32);
    Row(s, nav, 0, &game, "Language", {0, y - 70}, "Option/OptionText", 6, [p] { p->LanguageDown(); },
        [p] { p->LanguageUp(); });

    // Controls: what each key does, for reading.
    Object& controls = tab("Controls Tab", false);
    Object& cpanel = Fill(s, &controls, "Panel");
    Heading(s, &cpanel, "_Keys", {0, -10}, 900, 50, 32);
    y = -70;
    const char* keys[][2] = {{"Move", "W A S D / 左摇杆"},     {"Look", "鼠标 / 右摇杆"},   {"Interact", "鼠标左键 / A"},
                             {"Flashlight", "F / X"},         {"Crouch", "C / 右摇杆按下"}, {"Run", "Shift / 左摇杆按下"},
                             {"Zoom", "鼠标中键"},             {"Items&Notes", "Tab / Y"},  {"ShowTrash", "Q / LB"},
                             {"ChangeTool", "R 1 2 3 / 十字键"}};
    for (auto& k : keys) {
        // No steps, so no arrows, but the row still joins the navigator's list. The wider option
        // leaves 420 - 2 * 56 = 308 for the key names.
        SettingsRow& r = Row(s, nav, 1, &cpanel, k[0], {0, y}, "Option/OptionText", 32, nullptr, nullptr,
                             {.optionWidth = 420});
        if (Object* v = r.row->Find("Option/OptionText")) v->Get<Text>()->text = k[1];
        y -= 58;
    }

    // Camera.
    Object& camera = tab("Camera Tab", false);
    Object& campanel = Fill(s, &camera, "Panel");
    Heading(s, &campanel, "_Camera", {0, -10}, 900, 50, 32);
    y = -70;
    // Mind the two similar pairs: the "FOV" row steps with FOVDown2 and FOVUp2, while "FOV to
    // Mouse Sensitivity" uses FOVDown and FOVUp.
    const struct {
        const char* name;
        int description;
        Step down, up;
    } cameraRows[] = {
        {"FOV", 46, [p] { p->FOVDown2(); }, [p] { p->FOVUp2(); }},
        {"Mouse Sensitivity", 8, [p] { p->MouseDown(); }, [p] { p->MouseUp(); }},
        {"FOV to Mouse Sensitivity", 9, [p] { p->FOVDown(); }, [p] { p->FOVUp(); }},
        {"Camera Smoothing", 49, [p] { p->SmoothDown(); }, [p] { p->SmoothUp(); }},
        {"Camera Wobble", 10, [p] { p->ToggleCameraWobble(); }, [p] { p->ToggleCameraWobble(); }},
    };
    for (const auto& r : cameraRows) {
        Row(s, nav, 2, &campanel, r.name, {0, y}, "Option/OptionText", r.description, r.down, r.up);
        y -= 60;
    }

    // Video: display and graphics in the left column, effects in the right, the help line and the
    // preview picture beside them.
    Object& video = tab("Video Tab", false);
    Label(s, &video, "Text (TMP)", "", 24, {1, 0}, {400, 380}, {-16, 16}, TextAnchor::UpperLeft, kDim);
    Object& picture = Node(s, &video, "Image", {1, 1}, {400, 225}, {-16, -20});
    // Only the image component is off, not its node, so the caption child is not switched off with
    // it.
    picture.AddComponent<Image>().SetEnabled(false);
    Label(s, &picture, "Caption", "", 22, {0.5f, 0}, {400, 34}, {0, -36}, TextAnchor::MiddleCenter, kInk);
    Object& vpanel = Node(s, &video, "Panel", {0, 0.5f}, {1000, 760}, {10, 0});
    // Leaves 490 - 220 - 20 = 250 for the caption and 220 - 2 * 40 = 140 for the value. Columns of
    // 490 centred at -250 and 250 fit the panel's 1000 with 10 between them.
    const RowLook small{.width = 490, .height = 40, .font = 22, .optionWidth = 220};
    float left = -8, right = -8;
    // Returns a reference so that section and row can lower the chosen column's y in place; the
    // two columns fill independently.
    auto column = [&](bool second) -> float& { return second ? right : left; };
    auto section = [&](const char* name, bool second) {
        Heading(s, &vpanel, name, {second ? 250.0f : -250.0f, column(second)}, 490, 36, 24);
        column(second) -= 40;
    };
    // Rows are 40 high and 43 apart. The left column, with two headings and thirteen rows, ends at
    // -8 - 2 * 40 - 13 * 43 = -647, inside the panel's 760.
    auto row = [&](const char* name, int description, Step down, Step up, bool second) -> SettingsRow& {
        SettingsRow& r = Row(s, nav, 3, &vpanel, name, {second ? 250.0f : -250.0f, column(second)}, "Option/text",
                             description, std::move(down), std::move(up), small);
        column(second) -= 43;
        return r;
    };
    section("_Display", false);
    SettingsRow& res = row("Resolution", 16, [p] {
        // The list runs from the largest size down, so stepping down raises the index: from 2 it
        // asks for 3.
        if (p->ResolutionDropdown) p->ResolutionDropdown->SetValue(p->ResolutionDropdown->Value() + 1);
    }, [p] {
        if (p->ResolutionDropdown) p->ResolutionDropdown->SetValue(p->ResolutionDropdown->Value() - 1);
    }, false);
    {
        // The list of the display's sizes, largest first: "<" picks a smaller one, ">" a larger one.
        Object& area = Node(s, res.row, "Key Area", {1, 0.5f}, {small.optionWidth - 2 * small.height, small.height},
                            {-10 - small.height, 0});
        // Covers the value label between the arrows: the option ends 10 from the row's right edge
        // and ">" takes 40 more, hence the offset of -50 and the width of 140.
        Object& dd = Fill(s, &area, "Dropdown");
        auto& img = dd.AddComponent<Image>();
        img.color = kButton;
        auto& d = dd.AddComponent<Dropdown>();
        d.targetGraphic = &img;
        d.itemHeight = 40;
        d.itemFontSize = 22;
        Text& caption = Label(s, &dd, "Label", "", 22, {0.5f, 0.5f}, {small.optionWidth - 2 * small.height, small.height});
        d.captionText = &caption;
        d.onValueChanged.AddListener([p](int i) { p->SetResolution(i); });
    }
    row("WindowMode", 33, [p] { p->ToggleWindow(); }, [p] { p->ToggleWindow(); }, false);
    row("MaxFPS", 51, [p] { p->MaxFPSDown(); }, [p] { p->MaxFPSUp(); }, false);
    row("VSync", 17, [p] { p->ToggleVSync(); }, [p] { p->ToggleVSync(); }, false);
    row("Brightness", 18, [p] { p->BrightnessDown(); }, [p] { p->BrightnessUp(); }, false);
    // A row for reading only: without steps it gets no arrows.
    row("SystemSpecs", 42, nullptr, nullptr, false);
    section("_Graphics", false);
    row("GraphicsPreset", 39, [p] { p->PresetDown(); }, [p] { p->PresetUp(); }, false);
    row("Texture", 19, [p] { p->TextureDown(); }, [p] { p->TextureUp(); }, false);
    row("AntiAliasing", 20, [p] { p->AntiAliasingDown(); }, [p] { p->AntiAliasingUp(); }, false);
    row("AmbientOcclusion", 21, [p] { p->ToggleAmbient(); }, [p] { p->ToggleAmbient(); }, false);
    row("SSR", 22, [p] { p->ToggleSSR(); }, [p] { p->ToggleSSR(); }, false);
    row("Volumetric", 23, [p] { p->ToggleVolumetric(); }, [p] { p->ToggleVolumetric(); }, false);
    row("ShadowQuality", 24, [p] { p->ShadowsDown(); }, [p] { p->ShadowsUp(); }, false);
    section("_Effects", true);
    row("Bloom", 25, [p] { p->ToggleBloom(); }, [p] { p->ToggleBloom(); }, true);
    // The reference is used at once in the block below, before the next row is added.
    SettingsRow& flare = row("LensFlare", 26, [p] { p->ToggleLensFlare(); }, [p] { p->ToggleLensFlare(); }, true);
    {
        // The lens-flare row greys out while bloom is off.
        auto& rowControl = flare.row->AddComponent<UI>();
        rowControl.Desc = false;
        rowControl.DefaultSize = small.font;
        // Row has just made both children, so the results are used without a null check; renaming
        // "Text" or "Option/text" there means renaming it here too.
        rowControl.Text = {flare.row->Find("Text")->Get<Text>(), flare.row->Find("Option/text")->Get<Text>()};
    }
    row("Chromatic Aberration", 27, [p] { p->ToggleChromaticAberration(); }, [p] { p->ToggleChromaticAberration(); },
        true);
    row("FilmNoise", 28, [p] { p->ToggleFilmNoise(); }, [p] { p->ToggleFilmNoise(); }, true);
    row("DOF", 29, [p] { p->ToggleDOF(); }, [p] { p->ToggleDOF(); }, true);
    row("MotionBlur", 30, [p] { p->ToggleMotionBlur(); }, [p] { p->ToggleMotionBlur(); }, true);
    row("Jitter", 31, [p] { p->ToggleJitter(); }, [p] { p->ToggleJitter(); }, true);
    row("Bleed", 50, [p] { p->ToggleBleed(); }, [p] { p->ToggleBleed(); }, true);

    // Audio: the number labels sit in "Vol/_Vol…".
    Object& audio = tab("Audio Tab", false);
    Heading(s, &audio, "_Volume", {0, -10}, 900, 50, 32);
    y = -70;
    // Each row has its own label path: "Vol/_VolBGM" makes a node "Vol" in the BGM row with the
    // label "_VolBGM" inside it.
    const struct {
        const char* name;
        const char* label;
        int description;
        Step down, up;
    } audioRows[] = {
        {"Master", "Vol/_VolMaster", 36, [p] { p->VolDownMaster(); }, [p] { p->VolUpMaster(); }},
        {"BGM", "Vol/_VolBGM", 12, [p] { p->VolDownBGM(); }, [p] { p->VolUpBGM(); }},
        {"SE", "Vol/_VolSE", 13, [p] { p->VolDownSE(); }, [p] { p->VolUpSE(); }},
        {"Menu", "Vol/_Volmenu", 14, [p] { p->VolDownMenu(); }, [p] { p->VolUpMenu(); }},
    };
    for (const auto& r : audioRows) {
        Row(s, nav, 4, &audio, r.name, {0, y}, r.label, r.description, r.down, r.up);
        y -= 60;
    }
}

}  // namespace ll
