// The texts in a running scene: the menu refresh, the setting descriptions with their preview
// pictures and the system information, and the item and note pages with their pictures.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/system_info.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/settings/settings_keys.h"
#include "tests/support/game_fixture.h"

namespace ll {
namespace {

class MenuTexts : public test::GameTest {
protected:
    // The preferences have to be written before the room is loaded, because the settings load that
    // runs in the following half second reads them.
    void Start(int language = 0) {
        Prefs().SetInt("Initial", 1);
        Prefs().SetInt("Language", language);
        LoadPlainRoom();
        StepSeconds(0.5);  // past the settings load and its refresh
    }
    // The path starts at the pause object and must lead to an object that carries a Text, since
    // the result is dereferenced.
    Text& Label(const std::string& pathFromPause) {
        Object* o = pause().Obj().Find(pathFromPause);
        EXPECT_NE(o, nullptr) << pathFromPause;
        return *o->Get<Text>();
    }
    Image& VideoPicture() { return *hub().VideoImage; }
};

TEST_F(MenuTexts, AStoredLanguageOutsideTheRangeStillShowsChinese) {
    // 12 and -3 lie outside the settings 0 to 11, while 8 and 3 lie inside. All four must end at
    // text index 9, with the stored number left as it was.
    for (int stored : {12, -3, 8, 3}) {
        SCOPED_TRACE(stored);
        LogCapture log;
        Start(stored);
        EXPECT_EQ(hub().Language, stored);  // the setting is kept as stored
        EXPECT_EQ(hub().LanguageFix, 9);
        EXPECT_EQ(Prefs().GetInt("Language", 0), stored);
        EXPECT_EQ(Label("Background/_Settings/Game Tab/Language/Option/OptionText").text, "简体中文");
        EXPECT_EQ(Label("Background/_Quit/Text").text, "您确定要退出游戏并返回主菜单吗？");
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // Start loads the room anew on the next pass, so the current scene is dropped first.
        engine_.scenes.Unload();
    }
}

TEST_F(MenuTexts, TheRefreshRunsWithoutAStatsLabel) {
    LogCapture log;
    Start();
    // This is the premise of the test: if the room had an object with this tag, the refresh below
    // would prove nothing about a missing one.
    ASSERT_EQ(scene().FindWithTag("T_Stats"), nullptr);
    hub().StartTranslateMenu();
    StepSeconds(0.1);
    EXPECT_EQ(Label("Background/_Settings/Video Tab/Panel/Bleed/Option/text").text, "关闭");
    EXPECT_EQ(Label("Background/_Settings/Controls Tab/Panel/ChangeTool/Text").text, "切换工具");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Every on/off row reads its own key: with nothing stored it shows the key's default, and with the
// other value stored for every key at once each row turns over.
TEST_F(MenuTexts, EachOnOffRowShowsItsKeysValueOrItsDefault) {
    // Each path is relative to the settings page, whose common prefix is added in the loop. The
    // label object is called OptionText on the game and camera tabs but text on the video tab.
    const std::pair<const char*, const char*> rows[] = {
        {"Game Tab/Toggle Crouch/Option/OptionText", "Crouch"},
        {"Game Tab/Crosshair/Option/OptionText", "TCrosshair"},
        {"Game Tab/Chara/Option/OptionText", "CharaBody"},
        {"Camera Tab/Panel/Camera Wobble/Option/OptionText", "CameraWobble"},
        {"Video Tab/Panel/VSync/Option/text", "VSync"},
        {"Video Tab/Panel/AmbientOcclusion/Option/text", "AmbientOcclusion"},
        {"Video Tab/Panel/SSR/Option/text", "ScreenSpaceReflections"},
        {"Video Tab/Panel/Volumetric/Option/text", "Volumetric"},
        {"Video Tab/Panel/Bloom/Option/text", "Bloom"},
        {"Video Tab/Panel/LensFlare/Option/text", "LensFlare"},
        {"Video Tab/Panel/Chromatic Aberration/Option/text", "ChromaticAberration"},
        {"Video Tab/Panel/FilmNoise/Option/text", "FilmNoise"},
        {"Video Tab/Panel/DOF/Option/text", "DepthOfField"},
        {"Video Tab/Panel/MotionBlur/Option/text", "MotionBlur"},
        {"Video Tab/Panel/Jitter/Option/text", "Jitter"},
        {"Video Tab/Panel/Bleed/Option/text", "Bleed"},
    };
    auto word = [](int v) { return v == 1 ? "开启" : "关闭"; };
    // The pass with nothing stored has to come first, because the second one writes a value for
    // every key in the list and the defaults would no longer show.
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "the other value stored" : "nothing stored");
        if (flipped) {
            // One minus the default turns 0 into 1 and 1 into 0, so it suits only keys whose
            // default is 0 or 1. FilmNoise defaults to 0, so 1 is stored and its row must show the
            // word for on; VSync goes the other way.
            for (auto [row, key] : rows) Prefs().SetInt(key, 1 - FindSettingKey(key)->defaultValue);
            Prefs().SetInt("GraphicsPreset", 0);  // custom: a preset would store its own row over them
        }
        Start();
        for (auto [row, key] : rows) {
            const int expected = flipped ? 1 - FindSettingKey(key)->defaultValue : FindSettingKey(key)->defaultValue;
            EXPECT_EQ(Label(std::string("Background/_Settings/") + row).text, word(expected)) << key;
        }
        engine_.scenes.Unload();
    }
}

TEST_F(MenuTexts, DescriptionsWriteTheirLineAndPicture) {
    Start();
    Zudevede& h = hub();
    h.UI(0);
    EXPECT_EQ(h.T_Desc->text, "更改游戏设置。");
    // Code 0 wrote to the general line, while 16 writes to the video tab's own line. It has no
    // picture, so it also hides the one on that tab.
    h.UI(16);
    EXPECT_EQ(h.T_DescVideo->text, "<b>屏幕分辨率</b>\n调整屏幕分辨率。");
    EXPECT_FALSE(VideoPicture().Enabled());

    // The picture follows the stored setting; an unknown stored value keeps the last one.
    Prefs().SetInt("Bloom", 0);
    h.UI(25);
    EXPECT_TRUE(VideoPicture().Enabled());
    EXPECT_EQ(VideoPicture().sprite, h.VideoPictures[20]);
    Prefs().SetInt("Bloom", 1);
    h.UI(25);
    EXPECT_EQ(VideoPicture().sprite, h.VideoPictures[21]);
    // 7 matches neither Bloom picture, so the sprite set by the call before, number 21, must still
    // be there and still be visible.
    Prefs().SetInt("Bloom", 7);
    h.UI(25);
    EXPECT_TRUE(VideoPicture().Enabled());
    EXPECT_EQ(VideoPicture().sprite, h.VideoPictures[21]);
    // ShadowQuality 0 picks picture 10, and the caption joins the setting's name with the word for
    // the stored level.
    Prefs().SetInt("ShadowQuality", 0);
    h.UI(24);
    EXPECT_EQ(VideoPicture().sprite, h.VideoPictures[10]);
    ASSERT_NE(h.VideoCaption, nullptr);
    EXPECT_TRUE(h.VideoCaption->Enabled());
    EXPECT_EQ(h.VideoCaption->text, "阴影质量\n低");
    // A description without a picture leaves it as it is.
    h.UI(51);
    EXPECT_TRUE(VideoPicture().Enabled());

    // Outside the codes everything is blanked.
    h.UI(16);
    EXPECT_FALSE(h.VideoCaption->Enabled());  // hidden with its picture
    // 51 was still a valid code above, so 52 is the first one past the end, and -1 is the first
    // one before the start.
    h.UI(52);
    EXPECT_EQ(h.T_Desc->text, "");
    EXPECT_EQ(h.T_DescVideo->text, "");
    h.UI(-1);
    EXPECT_EQ(h.T_Desc->text, "");
}

// The menu refresh sets LanguageFix to 9, so this test writes the index itself after Start to
// reach the lines for other languages. It then calls UI directly, with no refresh in between.
TEST_F(MenuTexts, DescriptionsByLanguageBeforeTheFirstRefresh) {
    Start();
    Zudevede& h = hub();
    struct Case {
        int index, code;
        const char* before;
        std::string after;
    };
    const Case cases[] = {
        {0, 1, "x", "x"},                                   // Chinese only: unchanged
        {0, 0, "x", "更改游戏设置。"},                       // no language test
        {0, 35, "x", "Start a new game."},                  // twelve languages
        {12, 35, "x", "x"},                                 // outside them: unchanged
        {9, 1, "x", "从最新的检查点重新开始游戏。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        h.LanguageFix = c.index;
        // The label is seeded with a marker, so a code that writes nothing can be told apart from
        // one that blanks the line.
        h.T_Desc->text = c.before;
        h.UI(c.code);
        EXPECT_EQ(h.T_Desc->text, c.after);
    }
    // A Chinese-only video line hides the picture even when it writes nothing.
    h.LanguageFix = 0;
    // Both the picture and the text are set by hand first. Otherwise a picture that was already
    // hidden would pass the check without the call doing anything.
    h.VideoImage->SetEnabled(true);
    h.T_DescVideo->text = "x";
    h.UI(17);
    EXPECT_EQ(h.T_DescVideo->text, "x");
    EXPECT_FALSE(h.VideoImage->Enabled());
}

TEST_F(MenuTexts, SystemSpecificationsListTheDevice) {
    Start();
    Zudevede& h = hub();
    // The two memory figures are given here so that the expected text is fixed: 16384 MB prints as
    // 16.38 and 8192 MB as 8.19. The processor, graphics and system names come from the machine
    // running the test, so they are read from SystemInfo for the comparison.
    h._RAM = ThousandsOfMegabytes(16384);
    h._VRAM = ThousandsOfMegabytes(8192);
    h.VideoImage->SetEnabled(true);
    const SystemInfo& info = SystemInfo::Get();
    h.UI(42);
    EXPECT_EQ(h.T_DescVideo->text, "<b>系统规格</b>\n查看与系统规格相关的信息。\n\n<b>CPU</b>   : " + info.ProcessorName() +
                                       "\n<b>RAM</b>   : 16.38 GB\n<b>GPU</b>   : " + info.GraphicsDeviceName() +
                                       "\n<b>VRAM</b> : 8.19 GB\n<b>OS</b>     : " + info.OperatingSystem());
    EXPECT_FALSE(h.VideoImage->Enabled());
    h.LanguageFix = 8;
    h.UI(42);
    EXPECT_NE(h.T_DescVideo->text.find("8.19 ГБ"), std::string::npos);
    // Index 3 takes the English heading but its own unit, Go, so the heading and the unit are
    // chosen separately.
    h.LanguageFix = 3;
    h.UI(42);
    EXPECT_NE(h.T_DescVideo->text.find("<b>System Specifications</b>"), std::string::npos);
    EXPECT_NE(h.T_DescVideo->text.find("8.19 Go"), std::string::npos);
}

TEST_F(MenuTexts, ItemsAndNotesWriteTheirPageAndPicture) {
    Start();
    Zudevede& h = hub();
    Text& itemsText = Label("Background/_ItemsNotes/Items Tab/Text");
    Text& notesText = Label("Background/_ItemsNotes/Notes Tab/Text");
    // With at most 50 pictures, index 50 is past the end of the list. That makes the next call
    // exercise the fallback to picture 0 along with the error text.
    ASSERT_LT(h.ItemPictures.size(), 51u);
    h.Item(50, 1);
    EXPECT_EQ(itemsText.text, "<color=red>错误</color>");
    EXPECT_EQ(h.ItemsImage->sprite, h.ItemPictures[0]);
    EXPECT_TRUE(h.ItemsImage->Enabled());
    h.Item(25, 1);
    EXPECT_EQ(h.ItemsImage->sprite, h.ItemPictures[25]);
    // The keys panel gets the text, the picture stays.
    h.Item(1, 0);
    EXPECT_EQ(h.T_Keys->text, "<b>正确的钥匙</b>\n可以打开<color=#3498DB>上锁的门</color>的钥匙。");
    EXPECT_EQ(h.ItemsImage->sprite, h.ItemPictures[25]);
    EXPECT_EQ(h._I, h.T_Keys->text);

    // For notes the second argument works the other way round from Item: 0 fills the notes tab and
    // sets its picture, while 1 writes T_Note and leaves the picture alone.
    h.Note(12, 0);
    EXPECT_EQ(notesText.text, "线索1\n\n恐龙在卡车之前");
    EXPECT_EQ(h.NotesImage->sprite, h.ItemPictures[12]);
    h.Note(15, 1);
    EXPECT_EQ(h.T_Note->text, "线索4\n\n熊是第一个……卡车是最后一个");
    EXPECT_EQ(h.NotesImage->sprite, h.ItemPictures[12]);
    h.Blank2();
    EXPECT_FALSE(h.ItemsImage->Enabled());
    EXPECT_FALSE(h.NotesImage->Enabled());
    // The joined string is empty only if both pages were cleared.
    EXPECT_EQ(itemsText.text + notesText.text, "");
}

TEST_F(MenuTexts, TheLanguageOptionWrapsStoresAndRefreshes) {
    Start(11);
    Pause& p = pause();
    Zudevede& h = hub();
    struct Case {
        int from;
        bool up;
        int to;
    };
    // Settings run from 0 to 11 and wrap at both ends. Values outside come back in at the end they
    // are moving towards: 12 going up lands on 0, and -2 going down lands on 11.
    const Case cases[] = {{11, true, 0}, {0, false, 11}, {4, true, 5}, {4, false, 3}, {12, true, 0}, {-2, false, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        p.Language = c.from;
        // Both labels get a marker. The help line must be cleared by the option call itself,
        // before time is stepped, while the option label is checked only after the 0.2 seconds
        // given to the refresh.
        h.T_Desc->text = "help";
        Label("Background/_Settings/Game Tab/Language/Option/OptionText").text = "?";
        if (c.up)
            p.LanguageUp();
        else
            p.LanguageDown();
        // The fallback of -99 is no expected result, so a value that was never stored cannot pass
        // for language 0.
        EXPECT_EQ(Prefs().GetInt("Language", -99), c.to);
        EXPECT_EQ(h.T_Desc->text, "");
        StepSeconds(0.2);
        EXPECT_EQ(h.Language, c.to);
        EXPECT_EQ(h.LanguageFix, 9);
        EXPECT_EQ(Label("Background/_Settings/Game Tab/Language/Option/OptionText").text, "简体中文");
    }
}

TEST_F(MenuTexts, PointingAtAPauseEntryDescribesIt) {
    Start();
    StepSeconds(2);  // pausing is allowed once the player has movement
    Press(Action::ESC);
    ASSERT_TRUE(pause().IsPaused);
    const std::pair<const char*, const char*> cases[] = {
        {"Background/_Pause/Restart", "从最新的检查点重新开始游戏。"},
        {"Background/_Pause/Quit", "退出到主菜单。"},
        {"Background/_Pause/ItemsNotes", "检查你收集的物品。"},
    };
    // The pointer goes straight from one entry to the next, so each description also has to
    // replace the one before it.
    for (auto [path, help] : cases) {
        SCOPED_TRACE(path);
        Object* entry = pause().Obj().Find(path);
        ASSERT_NE(entry, nullptr);
        engine_.input.SetPointer(InputSource::Script, UIScreenCentre(*entry), false);
        Step(2);
        EXPECT_EQ(hub().T_Desc->text, help);
    }
    // Away from every entry the line is cleared.
    engine_.input.SetPointer(InputSource::Script, {1900, 20}, false);
    Step(2);
    EXPECT_EQ(hub().T_Desc->text, "");
}

}  // namespace
}  // namespace ll
