// The hub's text tables: interaction verbs, spoken lines, notifications, laptop labels, NPC names
// and lines, item and note names and descriptions. Each table answers a code outside its rows with
// its own fallback; the longer written texts (e-mails, notes) live in story_texts_letters.cpp.
#include <array>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/zudevede.h"
#include "game/text/languages.h"

namespace ll {
namespace {

// Two fallbacks for codes without a row: the red one, with rich-text colour tags, for DialogueText
// and ItemText, the plain one for the laptop and NPC texts and for ReName.
constexpr const char* kRedError = "<color=red>错误</color>";
constexpr const char* kError = "错误";

// Turns a code into a table row, where `first` is the code of row 0. With first = 1 and the 8 NPC
// names, code 1 gives row 0 and code 8 gives row 7, while 0 and 9 give nullptr. Callers must test
// for nullptr before making a std::string from the result.
template <size_t N>
const char* Row(const std::array<const char*, N>& table, int code, int first) {
    // The subtraction stays in int so that a code below `first` turns negative and fails the range
    // test. Cast to size_t first, it would wrap to a huge index.
    const int i = code - first;
    return i >= 0 && i < static_cast<int>(N) ? table[static_cast<size_t>(i)] : nullptr;
}

// Verbs by code (rows) and text index (columns, table order).
constexpr const char* kVerbs[13][kLanguageCount] = {
    {"Pick Up", "拾う", "Ambil", "Ramasser", "Recoger", "Aufnehmen", "Raccogli", "줍다", "Подобрать", "拾取", "撿起", "التقاط"},
    {"Examine", "調べる", "Periksa", "Examiner", "Examinar", "Untersuchen", "Esamina", "조사하다", "Осмотреть", "检查", "檢查", "فحص"},
    {"Read", "読む", "Baca", "Lire", "Leer", "Lesen", "Leggi", "읽다", "Прочитать", "阅读", "閱讀", "قراءة"},
    {"Open", "開ける", "Buka", "Ouvrir", "Abrir", "Öffnen", "Apri", "열다", "Открыть", "打开", "打開", "فتح"},
    {"Close", "閉める", "Tutup", "Fermer", "Cerrar", "Schließen", "Chiudi", "닫다", "Закрыть", "关闭", "關閉", "إغلاق"},
    {"Turn On", "つける", "Nyalakan", "Allumer", "Encender", "Einschalten", "Accendi", "켜다", "Включить", "开启", "開啟", "تشغيل"},
    {"Turn Off", "消す", "Matikan", "Éteindre", "Apagar", "Ausschalten", "Spegni", "끄다", "Выключить", "关闭", "關閉", "إيقاف"},
    {"Sleep", "寝る", "Tidur", "Dormir", "Dormir", "Schlafen", "Dormire", "자다", "Спать", "睡觉", "睡覺", "النوم"},
    {"Exit", "出る", "Keluar", "Quitter", "Salir", "Verlassen", "Esci", "나가기", "Выйти", "退出", "退出", "خروج"},
    {"Climb Up", "登る", "Naik", "Monter", "Subir", "Hinaufklettern", "Salire", "올라가기", "Забраться наверх", "爬上去", "爬上去", "اصعد"},
    {"Interact", "操作する", "Interaksi", "Interagir", "Interactuar", "Interagieren", "Interagisci", "상호작용", "Взаимодействовать", "互动", "互動", "تفاعل"},
    {"Clean", "掃除する", "Bersihkan", "Nettoyer", "Limpiar", "Reinigen", "Pulisci", "청소하기", "Убрать", "清理", "清理", "تنظيف"},
    {"Talk", "話す", "Bicara", "Parler", "Hablar", "Sprechen", "Parla", "말하기", "Говорить", "说话", "說話", "تحدث"},
};

// Codes count from 0 here, unlike the NPC and name tables, which start at 1. A code is simply the
// position in the list, so a row inserted in the middle shifts the code of each row after it. Add
// new lines at the end and raise the array size with them.
constexpr std::array<const char*, 67> kDialogue = {
    "门锁着。", "从另一边锁着。", "打不开。", "开了。", "这里不能使用。", "坏了。", "没有电。", "墙上有东西。",
    "按 F手电 打开手电筒", "垃圾袋已清空。", "拖把已清洗。", "这个地方真乱...我得清理一下。", "按 背包 打开背包", "",
    "按 Q 突出显示未完成的任务", "...门口有人吗？", "好吧，我的第一份工作。", "这不会花太长时间。",
    "一个办公室，嗯...希望不是我曾经工作的地方。", "好黑...需要找到开关。", "开始清洁。", "是谁在那！", "我得离开这里！",
    "一起玩吧", "5", "这东西怎么会在这里？", "我该扔掉它吗？", "这个娃娃让我毛骨悚然。", "这里到底发生了什么...?",
    "终于...有一个正常的房间。", "我对这个地方有不好的预感。", "我得离开！", "这些人到底怎么了...?", "样本A - 四肢",
    "样本B - 器官（新鲜）", "样本C - 头骨（完好）", "包裹 #17 - 杂项骨骼", "买家 #42 - 完整躯干", "内部 - 请勿打开",
    "他从一开始就设了个局！", "他们得到了应得的报应...对吧？", "他们还在那里...在某个地方。",
    "一个办公室清洁工作，嗯...希望这不是我曾经工作过的地方。", "里面有人吗？", "我在幻觉吗...", "够了，我受够了...",
    "储藏室", "项目经理", "首席分析师", "会议室", "洗手间", "赶快把这搞定吧", "你从未回复过。", "沟通差，结果糟。",
    "我们等了，而你保持沉默。", "现在解释已经太迟了。", "你为什么一句话都不说？", "他们请求帮助，你却什么也没说。",
    "下次说话吧……如果还有机会的话。", "没人明白你什么意思。", "沉默不是答案。", "我们说了，你没听。", "...我应该休息一下",
    "情况越来越糟了", "我的房间发生了什么？", "陌生的天花板", " 摇杆 行走\n确定 查看\n蹲 蹲下",
};

// Notifications by code 1-7, Simplified then Traditional Chinese.
constexpr const char* kNotif[7][2] = {
    {"<sprite name=Warning> 警告：检测到附近有敌人！", "<sprite name=Warning> 警告：偵測到敵人接近！"},
    {"<sprite name=Warning> 危险：生命值危急！", "<sprite name=Warning> 危險：生命值危急！"},
    {"<sprite name=Warning> 检测到新鲜水源", "<sprite name=Warning> 偵測到新鮮水源"},
    {"<sprite name=Warning> 垃圾袋已满！请先将其倒入垃圾桶！", "<sprite name=Warning> 垃圾袋已滿！請先將其倒入垃圾桶！"},
    {"<sprite name=Warning> 拖把太脏了！请先冲洗！", "<sprite name=Warning> 拖把太髒了！請先沖洗！"},
    {"<sprite name=Warning> 错误工具！", "<sprite name=Warning> 錯誤工具！"},
    {"<sprite name=Warning> 需要空手！", "<sprite name=Warning> 需要空手！"},
};

// Codes 1 to 8, in this order. The leading "> " is part of the name that NPCName returns.
constexpr std::array<const char*, 8> kNPCNames = {"> 马克", "> 房东", "> 劳拉", "> 查理", "> 伊芙琳", "> M", "> 戴面具的人", "> 肖恩"};

// Codes 1 to 32, parallel to kNPCAnswers: the same code picks the line and the reply to it. Code
// 25, for example, is the remark that the basement is still to be cleaned, and answer 25 is the
// surprised reply. Insert or remove rows in both tables together.
constexpr std::array<const char*, 32> kNPCLines = {
    "嘿，我好久没见你离开房间了。一切还好吗？", "如果你需要快速赚钱，可以帮我打扫一下。这里很乱", "太好了！走吧，我带你四处看看",
    "开始打扫吧！", "哇，好快。谢谢你的帮忙", "我知道你最近有点困难，所以下面...", "怎么样，我给你支付这个月的房租吧，算是感谢你",
    "没关系。别消失了，可能还会需要你帮忙", "呜！", "哈哈，抱歉。我忍不住吓你一下", "地下室是你的了，我走了",
    "嗨，我是303号的艾薇琳，隔壁的邻居", "听说你在这附近做清洁工作", "你能帮我清理一下我的地方吗？有点乱", "什么？",
    "嘿，你认识301号的那个家伙吗？", "真的吗…？那挺奇怪的。我听到过关于他的一些不好的消息", "无论如何，这是你的报酬。再次感谢",
    "你是谁？", "...哦，你是清洁工", "进来吧，别碰那些没脏的东西", "做好你的工作", "...", "你以为你去哪儿？",
    "不是全部，地下室还有待清理", "放松点，什么也不会发生", "看，这里，我现在付给你，完成工作", "晚安！", "嘿，你是怎么逃出去的？",
    "现在…过来", "进去……现在！", "你就该待在地下室。",
};

// Replies by the same codes as kNPCLines. Several rows hold the same short reply and must stay,
// since dropping one would pair the later answers with the wrong lines.
constexpr std::array<const char*, 32> kNPCAnswers = {
    "...是的", "...好的", "...行", "...好的", "没问题。其实没那么糟", "...", "等下，真的吗？", "谢谢，帮了大忙",
    "兄弟，搞什么鬼？！", "不好笑", "...", "早安，有什么我可以帮忙的吗？", "是的，我最近做了几个清洁工作",
    "当然。先吃完早餐，我之后就过去", "没什么...", "你是说Mark吗？他其实是付我房租的人", "...", "好的，如果你听到其他消息就告诉我",
    "呃，我来是做清洁工作的？", "...是的", "...好的", "...好的", "...", "我—我做完了，所有的都清理干净了",
    "什么？没有人说过地下室的事", "是的，这正是某些事情发生前人们说的话", "…希望这会很快结束", "等下—什么！？", "...",
    "(我得跑了。现在就跑)", "(我不确定这个能行吗')", "不……等等！？",
};

// Codes 1 to 29, shared with ItemText: 7 is the mop and 25 the basement key in both. Rows such as
// the clues and newspapers have a name here but no description in ItemText.
constexpr std::array<const char*, 29> kNames = {
    "正确的钥匙", "错误的钥匙", "手电筒", "清洁教程", "这只是一个球体。", "钱", "拖把", "垃圾袋", "租金到期通知", "衣柜钥匙",
    "前租客的留言", "线索 1", "线索 2", "线索 3", "线索 4", "切割器", "2", "4", "7", "9",
    "爷爷的便条", "血腥便条 1", "血腥便条 2", "血腥便条 3", "地下室钥匙", "报纸", "报纸", "储物间便条", "储物间钥匙",
};

// Accepts a null label and then does nothing, so callers can pass targets that were not found.
// Text that is already shown is not assigned again.
void Write(Text* t, const std::string& text) {
    if (t && t->text != text) t->text = text;
}

// "[ 客厅 ] 等级 1 > 等级 2" and its price line; level 3 is the top.
std::string FurnitureLine(const char* room, int level) {
    // The current level is shown even at the top. Only the "> next" part depends on there being a
    // higher level, so level 3 ends after "等级 3".
    std::string s = std::string("[ ") + room + " ] 等级 " + std::to_string(level);
    if (level <= 2) s += " > 等级 " + std::to_string(level + 1);
    return s;
}
// Uses the same limit as FurnitureLine: levels below 3 show the price of the next step, and level
// 3 shows "已满" whatever price is stored.
std::string FurniturePrice(int level, int price) { return level < 3 ? "$ " + std::to_string(price) : "已满"; }

}  // namespace

// Looks up the picture and description targets by path below this object. Run it before Item or
// Note has to draw into the menu tabs. A path that no longer matches the scene raises no error:
// the pointer becomes null, and ShowPicture and Write then skip that target.
void Zudevede::FindTextTargets() {
    auto picture = [this](const char* path) -> ll::Image* {
        Object* o = Obj().Find(path);
        return o ? o->Get<ll::Image>() : nullptr;
    };
    auto label = [this](const char* path) -> Text* {
        Object* o = Obj().Find(path);
        return o ? o->Get<Text>() : nullptr;
    };
    VideoImage = picture("Pause/Background/_Settings/Video Tab/Image");
    VideoCaption = label("Pause/Background/_Settings/Video Tab/Image/Caption");
    // The caption sits below the video image and is hidden as soon as it is found.
    if (VideoCaption) VideoCaption->SetEnabled(false);
    ItemsImage = picture("Pause/Background/_ItemsNotes/Items Tab/Image");
    NotesImage = picture("Pause/Background/_ItemsNotes/Notes Tab/Image");
    ItemDesc = label("Pause/Background/_ItemsNotes/Items Tab/Text");
    NoteDesc = label("Pause/Background/_ItemsNotes/Notes Tab/Text");
    // Comes last because the image pointers have to be filled in before default pictures can be
    // put into them.
    DefaultPictures();
}

// Picks the verb by code (row) and LanguageFix (column). Code 0 with LanguageFix 9 gives "拾取". The
// two bad inputs behave differently: an unknown language returns and leaves the prompt as it was,
// while a code outside 0 to 12 goes to Blank().
void Zudevede::Interact(int textCode) {
    if (LanguageFix < 0 || LanguageFix >= kLanguageCount) return;
    if (textCode < 0 || textCode > 12) {
        Blank();
        return;
    }
    // Both indices have been checked above. The array access itself has no bounds check, so the
    // limit of 12 must follow the number of rows in kVerbs.
    const char* verb = kVerbs[textCode][LanguageFix];
    if (InteractText != verb) InteractText = verb;
    // The fitter runs after the new verb is stored, so that it works with the current text. It is
    // applied even when the verb did not change.
    if (FitterInteract) FitterInteract->Apply();
}

// Codes start at 0 and run to 66. Anything else gives the red error text instead of a null
// pointer, which std::string could not be built from.
std::string Zudevede::DialogueText(int textCode) {
    const char* row = Row(kDialogue, textCode, 0);
    return row ? row : kRedError;
}

// Keeps the text in _D and sends it to one label: "A" is the dialogue line, "B" the item dialogue,
// "C" the tutorial. The comparison is exact, so a lower-case "a" counts as unknown.
void Zudevede::Dialogue(int textCode, std::string_view textType) {
    _D = DialogueText(textCode);
    if (textType == "A") {
        Write(T_Dialogue, _D);
    } else if (textType == "B") {
        Write(T_DialogueItems, _D);
    } else if (textType == "C") {
        Write(T_Tutorial, _D);
    } else {
        // _D already holds the looked-up text at this point, but the labels get "ERROR2" instead.
        // T_DialogueItems is not touched on this path.
        Log::Warning("Dialogue " + std::to_string(textCode) + " has no known target \"" + std::string(textType) + "\"");
        Write(T_Dialogue, "ERROR2");
        Write(T_Tutorial, "ERROR2");
    }
}

// Has text for LanguageFix 9 (column 0) and 10 (column 1) only, and any other value gives the
// English error. Codes start at 1, so code 4 with LanguageFix 9 reads row 3, the full trash bag.
// The range test must come before that lookup, because kNotif is a plain array.
std::string Zudevede::Notif(int textCode) const {
    if (LanguageFix != 9 && LanguageFix != 10) return "<sprite name=Warning> Error";
    const int column = LanguageFix == 9 ? 0 : 1;
    if (textCode < 1 || textCode > 7) return column == 0 ? "<sprite name=Warning> 错误" : "<sprite name=Warning> 錯誤";
    return kNotif[textCode - 1][column];
}

// Builds its text from Save on each call, so after a purchase or a payment the caller has to ask
// again to show the new numbers. Nothing here changes Save: the upgrade steps and prices are only
// displayed.
std::string Zudevede::LaptopText(int textCode) const {
    switch (textCode) {
        case 0: return "选择用户";
        case 1: return "接受任务";
        case 2: return "用户名 1";
        case 3: {
            std::string s = "[ 垃圾袋 ] 最大容量 = " + std::to_string(Save.TrashMax);
            // At a capacity of 12 the line ends in "12 > 15". From 15 on there is no next step,
            // which matches case 5, where the price turns into "已满" at the same limit.
            if (Save.TrashMax <= 14) s += " > " + std::to_string(Save.TrashMax + 3);
            return s;
        }
        case 4: {
            std::string s = "[ 拖把 ] 最大脏污度 = " + std::to_string(Save.MopMax);
            // Same pattern for the mop with steps of 2: 8 shows "8 > 10", and 10 stands alone.
            // Case 6 must keep the same limit, or a price would appear without a next level.
            if (Save.MopMax <= 9) s += " > " + std::to_string(Save.MopMax + 2);
            return s;
        }
        case 5: return Save.TrashMax < 15 ? "$ " + std::to_string(Save.TrashUp) : "已满";
        case 6: return Save.MopMax < 10 ? "$ " + std::to_string(Save.MopUp) : "已满";
        case 7: return "$ " + std::to_string(Save.Money);
        // Codes 8 to 15 come in pairs for each room: the even code gives the level line and the
        // following odd code its price. Both read the same level field, so the two switch to the
        // maxed-out form together.
        case 8: return FurnitureLine("客厅", Save.FLiving);
        case 9: return FurniturePrice(Save.FLiving, Save.FLivingUp);
        case 10: return FurnitureLine("厨房", Save.FKitchen);
        case 11: return FurniturePrice(Save.FKitchen, Save.FKitchenUp);
        case 12: return FurnitureLine("浴室", Save.FBathroom);
        case 13: return FurniturePrice(Save.FBathroom, Save.FBathroomUp);
        case 14: return FurnitureLine("卧室", Save.FBedroom);
        case 15: return FurniturePrice(Save.FBedroom, Save.FBedroomUp);
        case 16: return "任务完成";
        case 17: return "收到付款：";
        case 18: return "钱包：";
        case 19: return "已扣房租：";
        case 20: return "最终余额：";
        case 21: return "特别感谢你。\n感谢你游玩本游戏。\n\n游戏时间 ：" + FormatTime(Save.TimeSpent);
        case 22: return "家具升级不会影响游戏玩法，只是让你的公寓看起来更舒适和温馨。";
        default: return kError;
    }
}

// Bodies are available for LanguageFix 9 only. Unlike Notif, 10 is not accepted here and gets
// "Error" too.
std::string Zudevede::Email(int textCode) const {
    if (LanguageFix != 9) return "Error";
    return EmailBody(textCode);
}

// Codes start at 1: 1 is "> 马克" and 8 is "> 肖恩". Code 0 gives "错误" rather than the first name.
std::string Zudevede::NPCName(int textCode) {
    const char* row = Row(kNPCNames, textCode, 1);
    return row ? row : kError;
}
std::string Zudevede::NPCDialogue(int textCode) {
    const char* row = Row(kNPCLines, textCode, 1);
    return row ? row : kError;
}
// Takes the same code as the NPCDialogue line being answered.
std::string Zudevede::NPCAnswer(int textCode) {
    const char* row = Row(kNPCAnswers, textCode, 1);
    return row ? row : kError;
}
// Returns the bare name for a code, while ItemText returns the description for that code with the
// name as a bold heading.
std::string Zudevede::ReName(int textCode) {
    const char* row = Row(kNames, textCode, 1);
    return row ? row : kError;
}

// The codes are those of kNames, with gaps. Notes, clues and the number pieces have no case here,
// so they return the red error text, and a new item needs a row in kNames as well as a case here.
std::string Zudevede::ItemText(int textCode) const {
    switch (textCode) {
        case 1: return "<b>正确的钥匙</b>\n可以打开<color=#3498DB>上锁的门</color>的钥匙。";
        case 2: return "<b>错误的钥匙</b>\n一把<color=red>什么都打不开</color>的钥匙。";
        case 3: return "<b>手电筒</b>\n便携式光源，帮助你<color=#3498DB>轻松穿越黑暗区域</color>。使用 F手电 切换。";
        case 6:
            // The amount is copied into the text when it is built, so a description already on
            // screen keeps the old sum until Item is called with code 6 again.
            return "<b>金钱</b>\n通过努力工作获得，目前拥有<color=#2ECC71>$" + std::to_string(Save.Money) +
                   "</color>。用于<color=#3498DB>购买升级和必需品</color>。";
        case 7: return "<b>拖把</b>\n用于<color=#3498DB>清除水渍</color>的清洁工具。使用后会变脏<color=#E74C3C>请在再次使用前冲洗</color>。";
        case 8: return "<b>垃圾袋</b>\n用于<color=#3498DB>收集垃圾</color>的容器。有容量限制<color=#E74C3C>装满后请扔进垃圾桶</color>。";
        case 10: return "<b>衣柜钥匙</b>\n可打开<color=#3498DB>衣柜门</color>的钥匙。";
        case 16: return "<b>螺栓剪</b>\n用于<color=#3498DB>剪断铁链等坚硬物体</color>的重型工具。";
        case 25: return "<b>地下室钥匙</b>\n可打开<color=#3498DB>地下室门</color>逃生的钥匙。";
        case 29: return "<b>储藏室钥匙</b>\n可打开<color=#3498DB>储藏室门</color>的钥匙。";
        default: return kRedError;
    }
}

namespace {
// Picture `code` of the list, or picture 0 when the code is beyond it.
void ShowPicture(ll::Image* target, const std::vector<std::string>& pictures, int code) {
    // The target is null when FindTextTargets did not find the image.
    if (!target) return;
    // Negative codes count as outside the list too. The code is used directly as the index,
    // without the shift by one that the name table has, so picture 0 is free to serve as the
    // fallback.
    const bool inList = code >= 0 && code < static_cast<int>(pictures.size());
    // An empty list needs its own branch, since pictures[0] would be undefined behaviour there.
    // The mixed branches yield a temporary string, which the const reference keeps alive until the
    // function ends.
    const std::string& name = inList ? pictures[static_cast<size_t>(code)] : (pictures.empty() ? std::string() : pictures[0]);
    if (target->sprite != name) target->sprite = name;
    // Stands outside the comparison so that an image that was disabled shows again even when its
    // picture is unchanged.
    target->SetEnabled(true);
}
}  // namespace

// A non-zero textType fills the items tab with picture and description. Zero writes only the text
// to T_Keys and leaves the tab alone. _I keeps the last text in both cases.
void Zudevede::Item(int textCode, int textType) {
    if (textType != 0) ShowPicture(ItemsImage, ItemPictures, textCode);
    _I = ItemText(textCode);
    Write(textType != 0 ? ItemDesc : T_Keys, _I);
}

// textType works the other way round than in Item: zero fills the notes tab with picture and
// description, and non-zero writes the text to T_Note without a picture. Notes take their pictures
// from ItemPictures as well, so items and notes share one range of codes.
void Zudevede::Note(int textCode, int textType) {
    if (textType == 0) ShowPicture(NotesImage, ItemPictures, textCode);
    _N = NoteText(textCode);
    Write(textType != 0 ? T_Note : NoteDesc, _N);
}

}  // namespace ll
