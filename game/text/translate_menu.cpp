// The menu translation: writes the current language's words into every menu label. This build
// shows Simplified Chinese whatever the setting; the setting is still read, logged and kept.
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/settings/settings_keys.h"
#include "game/text/languages.h"

namespace ll {
namespace {

// Path prefixes for the settings labels, looked up below this object. kV repeats kS at its start,
// so a renamed settings object has to be changed in both. SetPathLabel ignores paths it cannot
// find, so a mistake here shows only as labels that keep their old text.
constexpr const char* kS = "Pause/Background/_Settings";
constexpr const char* kV = "Pause/Background/_Settings/Video Tab/Panel";

constexpr const char* kWarning =
    "本游戏包含闪烁的灯光、刺耳的声音和突发的惊吓。游戏中的某些部分可能被视为暴力和血腥。游戏是虚构的，"
    "任何与现实组织、事件或生死人物的相似之处纯属巧合。建议使用耳机。";

// "开启" for 1, "关闭" for 0; any other stored value leaves the label as it is. An absent key
// reads as its default in the key table.
std::optional<std::string> OnOff(const char* key) {
    // A stored 2, for example, gives nullopt, and SetPathLabel then returns before looking up the
    // label.
    const int v = ReadSetting(Prefs(), key);
    if (v == 1) return "开启";
    if (v == 0) return "关闭";
    return std::nullopt;
}

// Uses the stored number as an index into the words, so their order must match the stored values.
// For MaxFPS, 3 gives "无限制", while 4 or -1 gives nullopt and the label stays as it is.
std::optional<std::string> Pick(const char* key, std::initializer_list<const char*> words) {
    const int v = ReadSetting(Prefs(), key);
    if (v < 0 || v >= static_cast<int>(words.size())) return std::nullopt;
    return std::string(words.begin()[v]);
}

}  // namespace

// A null label is ignored, so optional labels can be passed without a test.
void Zudevede::SetLabel(Text* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

// Leaves the label alone in three cases: no text given, no object at the path, or an object
// without a Text. An empty string is not the same as nullopt, because it is written and clears the
// label.
void Zudevede::SetPathLabel(const std::string& path, const std::optional<std::string>& text) {
    if (!text) return;
    Object* o = Obj().Find(path);
    Text* t = o ? o->Get<Text>() : nullptr;
    if (t) SetLabel(t, *text);
}

// Writes a settings row in two parts: the caption at row/Text and the value at row/valueChild.
// They are independent, so an unknown stored value still gets its caption translated. A null
// valueChild writes the caption only.
void Zudevede::SetRow(const std::string& row, const char* valueChild, const std::string& caption,
                      const std::optional<std::string>& value) {
    SetPathLabel(row + "/Text", caption);
    if (valueChild) SetPathLabel(row + "/" + valueChild, value);
}

// Returning from here does not mean the menu is translated, because the coroutine waits before it
// writes the first label.
void Zudevede::StartTranslateMenu() { StartRoutine(TranslateMenu()); }

// Sets the language, waits briefly, refreshes the objective and inventory, writes the labels, then
// waits again before the layout pass. Words that depend on settings, progress or the open panel
// are chosen once per run, so a later change needs another StartTranslateMenu.
Routine Zudevede::TranslateMenu() {
    Language = ReadSetting(Prefs(), "Language");
    Log::Info(std::to_string(Language));
    // Set before the wait, so that Interact, Notif and Email, which branch on LanguageFix, already
    // see it if they are called meanwhile. Language keeps the stored choice and is not
    // overwritten.
    LanguageFix = kSimplifiedChinese;
    co_await WaitReal(0.01);
    // Rebuilds the line from the code stored by the last RefreshObjective, so the current
    // objective stays the same.
    RefreshObjective(Objective);
    // The hook is optional and is called only when one is set.
    if (RefreshInventoryHook) RefreshInventoryHook(*this);
    Log::Info(std::to_string(LanguageFix));
    Log::Info("Debug.Log(LanguageFix);");

    for (Text* t : T_Yes) SetLabel(t, "是");
    for (Text* t : T_No) SetLabel(t, "否");
    const std::string S = kS, V = kV;
    SetPathLabel(S + "/Game Tab/_Gameplay/Text", "游戏");
    SetPathLabel(S + "/Game Tab/_Language/Text", "语言");
    SetPathLabel(S + "/Controls Tab/Panel/_Keys/Text", "控制");
    SetPathLabel(S + "/Camera Tab/Panel/_Camera/Text", "相机");
    SetPathLabel(V + "/_Display/Text", "显示");
    SetPathLabel(V + "/_Graphics/Text", "图形");
    SetPathLabel(V + "/_Effects/Text", "效果");
    SetPathLabel(S + "/Audio Tab/_Volume/Text", "音频");
    if (T_Stats) SetLabel(T_Stats, "ENDING :\n花费时间 :\n拍摄照片 :\n笔记 :");
    SetLabel(T_Use, "使用");
    SetLabel(T_Rotate, "旋转");
    SetLabel(T_Reset, "重置");
    SetLabel(T_Read, "阅读");
    SetLabel(T_Close, "关闭");
    SetLabel(T_Warning, kWarning);
    if (T_Intro) {
        const std::string intro = IntroText(IntroNum);
        // An intro number without a text leaves the label unchanged instead of clearing it.
        if (!intro.empty()) SetLabel(T_Intro, intro);
    }
    // Progress of 1 or less gets the plain question. From 2 on, the new game prompt also warns
    // that the current progress will be deleted.
    const bool progressed = Save.Progress > 1;
    // Pause may be null. The quit question then takes the wording for returning to the main menu,
    // as it does during play.
    const bool mainMenu = Pause && Pause->IsMainMenu;
    SetPathLabel("Pause/Background/_Pause/Continue/Text (TMP)", "继续");
    SetPathLabel("Pause/Background/_Continue/Text", "继续游戏？");
    SetPathLabel("Pause/Background/_Pause/NewGame/Text (TMP)", "新游戏");
    SetPathLabel("Pause/Background/_NewGame/Text", progressed ? "开始新游戏？（当前进度将被删除）" : "开始新游戏？");
    SetPathLabel("Pause/Background/_Initial/Initial Tab/Start/Text (TMP)", "开始");
    SetPathLabel("Pause/Background/_PressAnyKey", "按任意键开始");
    SetPathLabel("Pause/Background/_Pause/Settings/Text (TMP)", "设置");
    SetPathLabel("Pause/Background/_Pause/ItemsNotes/Text (TMP)", "物品和笔记");
    SetPathLabel("Pause/Background/_ItemsNotes/Items", "物品");
    SetPathLabel("Pause/Background/_ItemsNotes/Notes", "笔记");
    SetPathLabel("Pause/Background/_Pause/Restart/Text (TMP)", "重新开始");
    SetPathLabel("Pause/Background/_Restart/Text", "从上一个检查点开始？");
    SetPathLabel("Pause/Buttons/Quit/Text (TMP)", "退出");
    SetPathLabel("Pause/Background/_Pause/Quit/Text (TMP)", "退出");
    SetPathLabel("Pause/Background/_Quit/Text", mainMenu ? "您确定要退出游戏吗？" : "您确定要退出游戏并返回主菜单吗？");
    SetPathLabel("Pause/Background/_DeadBackground/Text (TMP)", "你死了");
    SetPathLabel("Pause/Background/_Dead/Restart/Text (TMP)", "重新开始");
    SetPathLabel("Pause/Background/_Dead/Quit/Text (TMP)", "退出");
    SetPathLabel("Pause/Buttons/OK/Text (TMP)", "确认");
    {
        Object* pauseList = Obj().Find("Pause/Background/_Pause");
        // The shared back button reads "关闭" while the pause list is active or the items and notes
        // panel is interactable, and "返回" elsewhere. The pause list may be missing, hence the null
        // test before it is asked.
        const bool closeWord = (pauseList && pauseList->ActiveInHierarchy()) || Pause::PanelInteractable(UIItemsNotes);
        SetPathLabel("Pause/Buttons/Back/Text (TMP)", closeWord ? "关闭" : "返回");
    }
    SetPathLabel("Fade/Text (TMP)", Pause && Pause->IsQuit ? "晚安" : "");
    SetPathLabel(S + "/Game", "游戏");
    SetRow(S + "/Game Tab/Toggle Crouch", "Option/OptionText", "切换蹲下", OnOff("Crouch"));
    SetRow(S + "/Game Tab/Crosshair", "Option/OptionText", "准星显示", OnOff("TCrosshair"));
    SetRow(S + "/Game Tab/Chara", "Option/OptionText", "显示角色身体", OnOff("CharaBody"));
    SetRow("Pause/Background/_Initial/Initial Tab/Language", "Option/OptionText", "语言设置", "简体中文");
    SetRow(S + "/Game Tab/Language", "Option/OptionText", "语言设置", "简体中文");
    // The stored value is the inverse of the option shown.
    SetRow(S + "/Game Tab/Walk By Default", "Option/OptionText", "默认行走", Pick("WalkByDefault", {"开启", "关闭"}));
    SetPathLabel(S + "/Camera", "相机");
    SetPathLabel(S + "/Camera Tab/Panel/FOV/Text", "视场范围");
    SetPathLabel(S + "/Camera Tab/Panel/Mouse Sensitivity/Text", "鼠标灵敏度");
    SetPathLabel(S + "/Camera Tab/Panel/FOV to Mouse Sensitivity/Text", "视场范围与鼠标灵敏度");
    SetPathLabel(S + "/Camera Tab/Panel/Camera Smoothing/Text", "相机平滑");
    SetRow(S + "/Camera Tab/Panel/Camera Wobble", "Option/OptionText", "相机抖动", OnOff("CameraWobble"));
    SetPathLabel(S + "/Audio", "音频");
    SetPathLabel(S + "/Audio Tab/Master/Text", "主音量");
    SetPathLabel(S + "/Audio Tab/BGM/Text", "背景音乐音量");
    SetPathLabel(S + "/Audio Tab/SE/Text", "效果音量");
    SetPathLabel(S + "/Audio Tab/Menu/Text", "菜单音量");
    SetPathLabel(S + "/Video", "视频");
    SetPathLabel(V + "/Resolution/Text", "屏幕分辨率");
    // The video rows name their value child "Option/text", while the game and camera rows use
    // "Option/OptionText". The wrong one would leave the value untranslated without any message.
    SetRow(V + "/WindowMode", "Option/text", "显示模式", Pick("WindowMode", {"窗口", "全屏"}));
    // The setting holds a position in this list, not a frame rate: 1 shows "60", and a stored 60
    // would be out of range and leave the label unchanged.
    SetRow(V + "/MaxFPS", "Option/text", "帧率限制", Pick("MaxFPS", {"30", "60", "120", "无限制"}));
    SetRow(V + "/VSync", "Option/text", "V-Sync", OnOff("VSync"));
    SetPathLabel(V + "/Brightness/Text", "亮度");
    SetPathLabel(V + "/SystemSpecs/Text", "系统规格");
    // "自定义" takes position 0 here, so "低" is 1. In the texture and shadow rows below, "低" is 0.
    SetRow(V + "/GraphicsPreset", "Option/text", "图形预设", Pick("GraphicsPreset", {"自定义", "低", "中", "高", "极高"}));
    SetRow(V + "/Texture", "Option/text", "纹理质量", Pick("TextureQuality", {"低", "中", "高", "极高"}));
    SetRow(V + "/AntiAliasing", "Option/text", "抗锯齿", Pick("AntiAliasing", {"关闭", "FXAA", "SMAA", "TAA"}));
    SetRow(V + "/AmbientOcclusion", "Option/text", "环境光遮蔽", OnOff("AmbientOcclusion"));
    SetRow(V + "/SSR", "Option/text", "屏幕空间反射", OnOff("ScreenSpaceReflections"));
    SetRow(V + "/Volumetric", "Option/text", "体积光照", OnOff("Volumetric"));
    SetRow(V + "/ShadowQuality", "Option/text", "阴影质量", Pick("ShadowQuality", {"低", "中", "高", "极高"}));
    SetRow(V + "/Bloom", "Option/text", "辉光", OnOff("Bloom"));
    SetRow(V + "/LensFlare", "Option/text", "镜头光晕", OnOff("LensFlare"));
    SetRow(V + "/Chromatic Aberration", "Option/text", "色差", OnOff("ChromaticAberration"));
    SetRow(V + "/FilmNoise", "Option/text", "胶卷噪点", OnOff("FilmNoise"));
    SetRow(V + "/DOF", "Option/text", "景深", OnOff("DepthOfField"));
    SetRow(V + "/MotionBlur", "Option/text", "运动模糊", OnOff("MotionBlur"));
    SetRow(V + "/Jitter", "Option/text", "抖动", OnOff("Jitter"));
    SetRow(V + "/Bleed", "Option/text", "NTSC", OnOff("Bleed"));
    SetPathLabel(S + "/Controls", "控制");
    // Each pair is the name of the row object and its caption. The first word is part of a path
    // and must match the scene, so only the second may be translated.
    const char* controls[][2] = {{"Move", "步行"},       {"Look", "视角"},        {"Interact", "互动"},
                                 {"Flashlight", "手电筒"}, {"Crouch", "蹲下"},      {"Run", "跑步"},
                                 {"Zoom", "缩放"},       {"Items&Notes", "物品和笔记"}, {"ShowTrash", "高亮垃圾"},
                                 {"ChangeTool", "切换工具"}};
    for (auto& c : controls) SetPathLabel(S + "/Controls Tab/Panel/" + c[0] + "/Text", c[1]);

    // The layout refresh starts after all labels are written and a further short wait, so that it
    // works with the final texts rather than the old ones.
    co_await WaitReal(0.01);
    StartRoutine(RefreshLayout());
}

}  // namespace ll
