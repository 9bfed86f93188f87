// The help lines of the pause menu, the first-start page and the settings pages, the preview
// pictures of the video page and the system information. The menu entries call UI(code) as the
// player points at them.
#include <charconv>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/system_info.h"
#include "engine/render/pictures.h"
#include "engine/render/post_volume.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/zudevede.h"
#include "game/settings/graphics_settings.h"
#include "game/settings/settings_keys.h"
#include "game/text/languages.h"

namespace ll {
namespace {

// Chooses the label: Help goes to T_Desc, Video to T_DescVideo.
enum class Line { Help, Video };
// Which text indices a description writes: every one (no test), only Simplified Chinese, the two
// Chinese and Arabic, or all twelve (an index outside 0-11 writes nothing).
enum class Langs { Any, Zh, ZhArabic, Twelve };
// The two values differ in effect: Describe skips the preview for kNoPicture and leaves it as it
// was, while kHide lies beyond the last preview code and makes VideoTabImg switch picture and
// caption off.
constexpr int kNoPicture = -1;
constexpr int kHide = 99;

struct Description {
    Line line;
    // A preview code from 0 to 13 or one of the two constants above, not an index into
    // VideoPictures.
    int picture;
    Langs langs;
    const char* zh;
    // Must be set for a Twelve line; a null makes DescriptionText return null, and the label then
    // keeps its old text.
    const char* en;  // the other languages of a twelve-language line read the English
};

// A line's position is its code, used by UI and by the Desc methods below, so inserting one in the
// middle shifts the codes after it. New lines belong at the end, with the size here and the limit
// in UI raised together.
constexpr Description kDescriptions[52] = {
    {Line::Help, kNoPicture, Langs::Any, "更改游戏设置。", nullptr},
    {Line::Help, kNoPicture, Langs::Zh, "从最新的检查点重新开始游戏。", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "退出到主菜单。", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "调整游戏和UI设置。", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "确定蹲下行为是基于切换还是瞬时的。", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "开关准星显示。", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "更改文本和菜单显示语言。", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "确定默认的移动模式是行走还是冲刺。", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "调整鼠标灵敏度。", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "确定FOV对鼠标灵敏度的影响程度。", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "开启/关闭角色移动时的相机抖动。", nullptr},
    {Line::Help, kNoPicture, Langs::Zh, "调整音频设置。", nullptr},
    {Line::Help, kNoPicture, Langs::Zh, "调整背景音乐的音量。", nullptr},
    {Line::Help, kNoPicture, Langs::Zh, "调整音效的音量。", nullptr},
    {Line::Help, kNoPicture, Langs::Zh, "调整菜单导航时的声音音量。", nullptr},
    {Line::Help, kNoPicture, Langs::Zh, "调整显示和图形设置。", nullptr},
    {Line::Video, kHide, Langs::Zh, "<b>屏幕分辨率</b>\n调整屏幕分辨率。", nullptr},
    {Line::Video, kHide, Langs::Zh, "<b>垂直同步</b>\n开启/关闭帧率和显示刷新率同步。", nullptr},
    {Line::Video, kHide, Langs::Zh, "<b>亮度</b>\n调整屏幕亮度。", nullptr},
    {Line::Video, 1, Langs::Zh, "<b>纹理质量</b>\n更改对象纹理的质量。", nullptr},
    {Line::Video, 0, Langs::Zh, "<b>抗锯齿</b>\n更改图形平滑技术。", nullptr},
    {Line::Video, 3, Langs::Zh, "<b>环境光遮蔽</b>\n更改环境光照投射的阴影渲染。", nullptr},
    {Line::Video, 4, Langs::Zh, "<b>屏幕空间反射</b>\n开启/关闭提升表面反射的功能。", nullptr},
    {Line::Video, 5, Langs::ZhArabic, "<b>体积光照</b>\n开启/关闭体积光照。", nullptr},
    {Line::Video, 2, Langs::Twelve, "<b>阴影质量</b>\n更改阴影的质量。", "<b>Shadow Quality</b>\nChange the quality of shadows."},
    {Line::Video, 6, Langs::Twelve, "<b>光晕</b>\n开启/关闭来自明亮光源的光晕效果（关闭此功能还会关闭镜头光晕）。",
     "<b>Bloom</b>\nTurn light bleed from bright light sources on/off (Turning this off also turns off lens flares)."},
    {Line::Video, 7, Langs::Twelve, "<b>镜头光晕</b>\n开启/关闭镜头光晕（如果关闭了Bloom，则无法启用此功能）。",
     "<b>Lens Flare</b>\nTurn lens flares on/off (You cannot enable this if Bloom is turned off)."},
    {Line::Video, 8, Langs::Twelve, "<b>色差</b>\n开启/关闭色差效果。", "<b>Chromatic Aberration</b>\nTurn chromatic aberration on/off."},
    {Line::Video, 11, Langs::Twelve, "<b>胶卷噪点</b>\n打开/关闭胶卷噪点效果。", "<b>Film Noise</b>\nTurn film noise on/off."},
    {Line::Video, 9, Langs::Twelve, "<b>景深</b>\n打开/关闭根据物体距离调整焦点的效果。",
     "<b>Depth Of Field</b>\nTurn the effect that adjusts focus depending on the distance of object on/off."},
    {Line::Video, 10, Langs::Twelve, "<b>运动模糊</b>\n打开/关闭运动模糊。", "<b>Motion Blur</b>\nTurn motion blur on/off."},
    {Line::Video, 12, Langs::Twelve, "<b>抖动</b>\n打开/关闭抖动效果。", "<b>Jitter</b>\nTurn jitter effect on/off."},
    {Line::Help, kNoPicture, Langs::Twelve, "在游戏中显示控制选项。", "Show in game controls."},
    {Line::Video, kHide, Langs::Twelve, "<b>显示模式</b>\n设置屏幕显示模式。", "<b>Display Mode</b>\nSet screen display mode."},
    {Line::Help, kNoPicture, Langs::Twelve, "从最新的存档数据继续游戏。", "Continue the game from your latest save data."},
    {Line::Help, kNoPicture, Langs::Twelve, "开始新游戏。", "Start a new game."},
    {Line::Help, kNoPicture, Langs::Zh, "调整整体音量。", nullptr},
    {Line::Video, kNoPicture, Langs::Zh, "调整显示设置。", nullptr},
    {Line::Help, kNoPicture, Langs::Twelve, "调整相机设置。", "Adjust camera settings."},
    {Line::Video, kHide, Langs::Twelve, "<b>图形预设</b>\n自动选择图形质量设置。",
     "<b>Graphics Preset</b>\nAutomatically select graphical quality settings."},
    {Line::Help, kNoPicture, Langs::Twelve, "检查你收集的物品。", "Check the items you have collected."},
    {Line::Help, kNoPicture, Langs::Twelve, "检查你收集的笔记。", "Check the notes you have collected."},
    {Line::Video, kHide, Langs::Twelve, nullptr, nullptr},  // the system information, DescSystem
    {Line::Help, kNoPicture, Langs::Twelve, "自动选择图形质量设置。", "Automatically select graphical quality settings."},
    {Line::Help, kNoPicture, Langs::Twelve, "确认初始设置并开始游戏。", "Confirm initial settings and start the game."},
    {Line::Help, kNoPicture, Langs::Any, "(O_O)", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "调整游戏内视野的宽度。", nullptr},
    {Line::Help, kNoPicture, Langs::Any, "开启/关闭角色身体的外观。", nullptr},
    {Line::Help, kNoPicture, Langs::Twelve, "选择要玩的章节。", "Select a chapter to play."},
    {Line::Help, kNoPicture, Langs::Any, "确定相机移动的平滑程度。", nullptr},
    {Line::Video, 13, Langs::Twelve, "<b>NTSC</b>\n打开/关闭 NTSC 效果。", "<b>NTSC</b>\nTurn NTSC effect on/off."},
    {Line::Video, kNoPicture, Langs::Twelve, "<b>帧率限制</b>\n调整最大每秒帧数（FPS），以获得更流畅和稳定的性能。",
     "<b>Framerate Limit</b>\nAdjust the maximum frames per second (FPS) for smoother or more consistent performance."},
};

// The volumetric line's other two languages.
constexpr const char* kVolumetricTraditional = "<b>體積光照</b>\n開啟/關閉體積光照。";
constexpr const char* kVolumetricArabic = "<b>الإضاءة الحجمية</b>\nتشغيل/إيقاف الإضاءة الحجمية.";

// The text a description writes for this text index, or nullptr for "leave the line as it is".
const char* DescriptionText(const Description& d, int index) {
    const bool zh = index == kSimplifiedChinese;
    switch (d.langs) {
        // Written whatever the index is, even one outside 0-11.
        case Langs::Any: return d.zh;
        case Langs::Zh: return zh ? d.zh : nullptr;
        case Langs::ZhArabic:
            if (zh) return d.zh;
            // Index 10 is Traditional Chinese: LanguageForSystem gives setting 9 for it, and
            // TextIndexForLanguage turns 9 into 10. Arabic is 11 in both numberings.
            if (index == 10) return kVolumetricTraditional;
            if (index == 11) return kVolumetricArabic;
            return nullptr;
        case Langs::Twelve:
            if (index < 0 || index >= kLanguageCount) return nullptr;
            // Shadow quality (24), for example, gives the Chinese text at index 9 and the English
            // at index 3.
            return zh ? d.zh : d.en;
    }
    return nullptr;
}

// Preview pictures: the stored setting each video code shows, the first picture of its row, and
// the caption of the drawn swatch (the option's name and its words by stored value).
struct Preview {
    // Must match a key in the settings table, since its default is what the preview shows when
    // nothing is stored.
    const char* key;
    int values;  // 4 quality steps or 2 (off, on)
    // The picture for a stored value is at firstPicture + value, so a row starts where the
    // previous one ends: 2 + 4 = 6, 6 + 4 = 10. The last row ends at 35.
    int firstPicture;
    const char* title;
};
constexpr const char* kQualityWords[] = {"低", "中", "高", "极高"};
// Ordered by the stored AntiAliasing value, 0 to 3.
constexpr const char* kAntiWords[] = {"关闭", "FXAA", "SMAA", "TAA"};
constexpr const char* kOnOffWords[] = {"关闭", "开启"};
// The position is the preview code. The same numbers appear as pictures in kDescriptions, as
// arguments to VideoStepDone and as cases in MakePreviewPictures, so reordering the rows means
// changing all three.
constexpr Preview kPreviews[14] = {
    {"AntiAliasing", 4, 2, "抗锯齿"},          {"TextureQuality", 4, 6, "纹理质量"},
    {"ShadowQuality", 4, 10, "阴影质量"},      {"AmbientOcclusion", 2, 14, "环境光遮蔽"},
    {"ScreenSpaceReflections", 2, 16, "屏幕空间反射"}, {"Volumetric", 2, 18, "体积光照"},
    {"Bloom", 2, 20, "辉光"},                  {"LensFlare", 2, 22, "镜头光晕"},
    {"ChromaticAberration", 2, 24, "色差"},    {"DepthOfField", 2, 26, "景深"},
    {"MotionBlur", 2, 28, "运动模糊"},         {"FilmNoise", 2, 30, "胶卷噪点"},
    {"Jitter", 2, 32, "抖动"},                 {"Bleed", 2, 34, "NTSC"},
};

// Does not check value: the caller must have held it below the row's values count, or an on/off
// option with value 2 would read past its two words.
const char* PreviewWord(int code, int value) {
    if (code == 0) return kAntiWords[value];
    return code <= 2 ? kQualityWords[value] : kOnOffWords[value];
}

void Write(Text* t, const char* text) {
    // An unchanged text is not assigned again. The text itself must not be null, which Describe
    // checks beforehand.
    if (t && t->text != text) t->text = text;
}

}  // namespace

std::string Zudevede::FormatGigabytes(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

void Zudevede::UI(int textCode) {
    // Describe indexes the table unchecked, so this test protects it. A DescriptionOnHover left at
    // its default code of -1 ends up here and blanks the lines.
    if (textCode < 0 || textCode >= 52) {
        Blank();
        return;
    }
    // The table's entry 42 has no text of its own; DescSystem builds it from the machine's data.
    if (textCode == 42) {
        DescSystem();
        return;
    }
    Describe(textCode);
}

// Text and picture are decided separately. At text index 3, code 19 writes nothing because its
// line is Chinese only, yet preview 1 is still shown.
void Zudevede::Describe(int code) {
    const Description& d = kDescriptions[code];
    if (const char* text = DescriptionText(d, LanguageFix)) Write(d.line == Line::Help ? T_Desc : T_DescVideo, text);
    if (d.picture != kNoPicture) VideoTabImg(d.picture);
}

void Zudevede::VideoTabImg(int code) {
    // Takes in kHide as well as negative codes.
    if (code < 0 || code >= 14) {
        if (VideoImage) VideoImage->SetEnabled(false);
        if (VideoCaption) VideoCaption->SetEnabled(false);
        return;
    }
    // Without an image the caption is not updated either.
    if (!VideoImage) return;
    VideoImage->SetEnabled(true);
    if (VideoCaption) VideoCaption->SetEnabled(true);
    const Preview& p = kPreviews[code];
    // Reads the store, not the menu's field, so an option has to be stored before its preview is
    // asked for.
    const int value = ReadSetting(Prefs(), p.key);
    if (value < 0 || value >= p.values) return;  // an unknown stored value keeps the last picture
    // A stored ShadowQuality of 3 gives 10 + 3 = 13.
    const size_t index = static_cast<size_t>(p.firstPicture + value);
    // DefaultPictures leaves a list that already has entries as it is, so the list may be shorter
    // than the table expects; the old sprite then stays.
    if (index < VideoPictures.size() && VideoImage->sprite != VideoPictures[index]) VideoImage->sprite = VideoPictures[index];
    // The picture is the scene's own view drawn at that setting (MakePreviewPictures).
    VideoImage->color = {1, 1, 1, 1};
    if (VideoCaption) VideoCaption->text = std::string(p.title) + "\n" + PreviewWord(code, value);
}

// Requests one picture for each value of each option, 34 in all (3 x 4 + 11 x 2), under the names
// that VideoTabImg later uses as sprites.
void Zudevede::MakePreviewPictures() {
    DefaultPictures();
    // Every switchable effect on in the scene's look, so that each picture shows its own; the
    // player's switches and qualities then decide, with the one option set to the picture's value.
    PostSettings look = Volume ? Volume->settings : PostSettings{};
    // These open the effects in the look itself; whether one appears is then up to the switches in
    // the request's quality.
    look.bloom = look.depthOfField = look.chromaticAberration = look.filmNoise = look.jitter = look.colourBleed = true;
    look.antiAliasing = AntiAliasing::TAA;
    for (int code = 0; code < 14; ++code) {
        const Preview& p = kPreviews[code];
        for (int v = 0; v < p.values; ++v) {
            const size_t index = static_cast<size_t>(p.firstPicture + v);
            // A slot missing from the list has no name to draw under, so it is skipped.
            if (index >= VideoPictures.size()) continue;
            PictureRequest r;
            r.name = VideoPictures[index];
            // Large enough that the shadow qualities differ; shown at half size.
            r.width = 800;
            r.height = 450;
            // A copy of the live screen state: the changes below affect this one picture, and
            // options other than the shown one follow the player's current settings.
            r.quality = Screen();
            // Draws at full scale, so a low preset's render scale does not blur the comparison.
            r.quality.renderScale = 1;
            r.usePost = true;
            r.post = look;
            ScreenState& q = r.quality;
            switch (code) {
                // The cast relies on the enumerators standing in the order of the stored values.
                case 0: q.antiAliasing = static_cast<AntiAliasing>(v); break;
                // The limit runs opposite to the quality: stored 3 gives 0, stored 0 gives 3.
                case 1: q.textureLimit = 3 - v; break;
                case 2:
                    // If the value has no row, the picture keeps the player's current shadows.
                    if (auto row = ShadowRowFor(v)) ApplyShadowRow(*row, q);
                    break;
                case 6: q.effects.bloom = v == 1; break;
                case 8: q.effects.chromaticAberration = v == 1; break;
                case 9: q.effects.depthOfField = v == 1; break;
                case 11: q.effects.filmNoise = v == 1; break;
                case 12: q.effects.jitter = v == 1; break;
                case 13: q.effects.colourBleed = v == 1; break;
                default: break;  // stored and shown only: the picture is the same either way
            }
            // The request is moved away here, which is fine because the loop builds a new one for
            // the next value.
            Pictures::Get().Request(std::move(r));
        }
    }
}

void Zudevede::DefaultPictures() {
    if (VideoPictures.empty()) {
        // Two empty names fill places 0 and 1, so the first name added lands at 2, the
        // firstPicture of anti-aliasing. The loop must follow the table's order for later rows to
        // match: "preview/TextureQuality/0" lands at 6.
        VideoPictures.assign(2, std::string());
        for (const Preview& p : kPreviews)
            for (int v = 0; v < p.values; ++v) VideoPictures.push_back(std::string("preview/") + p.key + "/" + std::to_string(v));
    }
    // Thirty names, so that an item's code is also its index.
    if (ItemPictures.empty())
        for (int code = 0; code <= 29; ++code) ItemPictures.push_back("item/" + std::to_string(code));
}

void Zudevede::DescSystem() {
    const int index = LanguageFix;
    // With an index outside 0-11 or no label the text is left alone, but the preview is still
    // hidden below.
    if (index >= 0 && index < kLanguageCount && T_DescVideo) {
        const SystemInfo& info = SystemInfo::Get();
        const char* unit = " GB";
        // Text indices, not settings: 3 is French, 8 Russian and 11 Arabic.
        if (index == 3) unit = " Go";
        if (index == 8) unit = " ГБ";
        if (index == 11) unit = " جيجابايت";
        // The heading is Chinese or English; in the other languages just the unit can differ.
        std::string text = index == kSimplifiedChinese
                               ? "<b>系统规格</b>\n查看与系统规格相关的信息。\n\n<b>CPU</b>   : "
                               : "<b>System Specifications</b>\nSee information related to your system's specifications.\n\n<b>CPU</b>   : ";
        text += info.ProcessorName();
        text += "\n<b>RAM</b>   : " + FormatGigabytes(_RAM) + unit + "\n<b>GPU</b>   : ";
        text += info.GraphicsDeviceName();
        text += "\n<b>VRAM</b> : " + FormatGigabytes(_VRAM) + unit;
        // The operating system as well: a player asking for help is asked for it first.
        text += "\n<b>OS</b>     : " + info.OperatingSystem();
        // The text is assigned once, complete, so the label does not hold a half-built version.
        T_DescVideo->text = std::move(text);
    }
    VideoTabImg(kHide);
}

// The methods from here on pass fixed table positions straight to Describe, without the range
// check in UI, so a number must change if its line moves in kDescriptions.
void Zudevede::DescSettings() { Describe(0); }
void Zudevede::DescRestart() { Describe(1); }
void Zudevede::DescQuit() { Describe(2); }
void Zudevede::DescGame() { Describe(3); }
void Zudevede::DescCrouch() { Describe(4); }
void Zudevede::DescCrosshair() { Describe(5); }
void Zudevede::DescLanguage() { Describe(6); }
void Zudevede::DescWalk() { Describe(7); }
void Zudevede::DescMouse() { Describe(8); }
void Zudevede::DescFOVtoMouse() { Describe(9); }
void Zudevede::DescWobble() { Describe(10); }
void Zudevede::DescAudio() { Describe(11); }
void Zudevede::DescBGM() { Describe(12); }
void Zudevede::DescSE() { Describe(13); }
void Zudevede::DescMenu() { Describe(14); }
void Zudevede::DescVideo() { Describe(15); }
void Zudevede::DescScreen() { Describe(16); }
void Zudevede::DescVSync() { Describe(17); }
void Zudevede::DescBrightness() { Describe(18); }
void Zudevede::DescTexture() { Describe(19); }
void Zudevede::DescAnti() { Describe(20); }
void Zudevede::DescAmbient() { Describe(21); }
void Zudevede::DescSSR() { Describe(22); }
void Zudevede::DescVolumetric() { Describe(23); }
void Zudevede::DescShadows() { Describe(24); }
void Zudevede::DescBloom() { Describe(25); }
void Zudevede::DescLensFlare() { Describe(26); }
void Zudevede::DescChroma() { Describe(27); }
void Zudevede::DescFilm() { Describe(28); }
void Zudevede::DescDOF() { Describe(29); }
void Zudevede::DescMotion() { Describe(30); }
void Zudevede::DescJitter() { Describe(31); }
void Zudevede::DescControls() { Describe(32); }
void Zudevede::DescWinMode() { Describe(33); }
void Zudevede::DescContinue() { Describe(34); }
void Zudevede::DescNewGame() { Describe(35); }
void Zudevede::DescMaster() { Describe(36); }
void Zudevede::DescDisplay() { Describe(37); }
void Zudevede::DescCamera() { Describe(38); }
void Zudevede::DescPreset() { Describe(39); }
void Zudevede::DescItem() { Describe(40); }
void Zudevede::DescNote() { Describe(41); }
// Skips from 41 to 43 because 42 is the system information, which DescSystem writes.
void Zudevede::DescPreset2() { Describe(43); }
void Zudevede::DescInitial() { Describe(44); }
void Zudevede::DescLink() { Describe(45); }
void Zudevede::DescFOV() { Describe(46); }
void Zudevede::DescChara() { Describe(47); }
void Zudevede::DescChapters() { Describe(48); }
void Zudevede::DescCameraSmooth() { Describe(49); }
void Zudevede::DescBleed() { Describe(50); }
// 51 is the table's last position.
void Zudevede::DescMaxFPS() { Describe(51); }

}  // namespace ll
