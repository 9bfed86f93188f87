// The longer texts of the story, in one place for proof-reading: the chapter intros and the
// objective lines.
#include <string>

#include "game/core/zudevede.h"
#include "engine/ui/text.h"

namespace ll {

// Covers intros 0 to 6. Any other number gives an empty string, which TranslateMenu tests for
// before writing, so the intro label then keeps the text it has.
std::string Zudevede::IntroText(int introNum) {
    switch (introNum) {
        case 0:
            return "我今天又失败了……\n面试官说我不善沟通，连一句完整的话都说不好，于是这份工作也没了。\n"
                   "房租、水电、信用卡，账单一张张堆在桌上，我不知道还能撑多久。";
        case 1:
            return "多亏了邻居，现在房租暂时有着落了。\n我在网上发了清洁服务的广告，\n希望能多接几单活。";
        case 2:
            return "门自己关上，灯闪烁，东西自动掉落……\n那间公寓里一定有什么东西。\n我只想尽快逃出去，再也不回来。";
        case 3:
            return "好了。工作完成了，拿到钱了。这才是最重要的。\n下一单是一间老旧的地下室，听说很多年没人下去过了。";
        case 4:
            return "伊芙琳 的房子感觉……很正常。\n可她说起替我付房租的马克时，\n说她听过不少关于他的坏消息。";
        case 5:
            return "逃出那个地狱后，我立刻报警了。\n可警察赶到时，戴面具的男人早已不见踪影，\n他们只在地下室里找到了好几具尸体。";
        case 6:
            return "现在我感觉稍微好一些了……\n幽灵、洋娃娃、那些罪犯，还有那间办公室，\n回想起来都像一场噩梦，可我知道它们都是真的，也都过去了。";
        default: return {};
    }
}

// Code 0 is the only line built from counters. With 3 of 10 pieces of trash cleaned its first row
// reads "垃圾 3/10". The numbers are those at the moment of the call, so a changed counter shows
// only after the text is built again.
std::string Zudevede::ObjectiveText(int code) const {
    switch (code) {
        case 0:
            return "[任务]\n> 垃圾 " + std::to_string(CleanedTrash) + "/" + std::to_string(TotalTrash) + "\n> 拖地 " +
                   std::to_string(CleanedPuddle) + "/" + std::to_string(TotalPuddle) + "\n> 修复物品 " +
                   std::to_string(CleanFixed) + "/" + std::to_string(TotalFixed);
        case 1: return "> 从柜子里拿清洁工具";
        case 2: return "> 检查前门";
        case 3: return "> 去邻居的公寓";
        case 4: return "> 和邻居谈谈";
        case 5: return "> 回家";
        case 6: return "> 洗个澡";
        case 7: return "> 吃早餐";
        case 8: return "> 用笔记本电脑查看电子邮件";
        case 9: return "> 出去走走";
        case 10: return "> 打开所有的灯";
        case 11: return "> 探索地下室";
        case 12: return "> 打开上锁的盒子";
        case 13: return "> 调查洋娃娃";
        case 14: return "> 清理地下室";
        case 15: return "> 逃离地下室";
        case 16: return "> 探索办公室";
        case 17: return "> 调查声音";
        case 18: return "> 打开门";
        case 19: return "> 活下来";
        case 20: return "> 躺床休息";
        default: return "> 没有目标";
    }
}

// Stores the code as well as showing it, because TranslateMenu passes Objective back in here to
// rebuild the same line. Null entries in ObjectivesText are skipped, and a label is assigned only
// when its text differs.
void Zudevede::RefreshObjective(int code) {
    Objective = code;
    const std::string text = ObjectiveText(code);
    for (Text* t : ObjectivesText)
        if (t && t->text != text) t->text = text;
}

}  // namespace ll
