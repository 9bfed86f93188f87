/*
 * Works out the player's new balance at the end of a job and shows it as rows that count up one
 * after another. StartCount launches CountNumber, which settles the sums first and then waits for
 * CountUp row by row. It changes both Earning and the saved money, so it must run only once for
 * each job.
 */
#include "game/cleaning/end_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"
#include "game/publisher/adss.h"

namespace ll {

void EndScreen::Start() {
    const SceneRig& rig = SceneRig::Of(GetScene());
    Zudevede = rig.hub;
    Pause = rig.pause;
    if (TheText.size() < 5 || TheNum.size() < 4)
        Log::Warning(Obj().Path() + ": the statement wants 5 labels and 4 amounts; missing rows stay blank");
}

void EndScreen::StartCount() { StartRoutine(CountNumber()); }

void EndScreen::SetLabel(size_t index, int laptopCode) const {
    if (index < TheText.size() && TheText[index] && Zudevede) TheText[index]->text = Zudevede->LaptopText(laptopCode);
}

Routine EndScreen::CountNumber() {
    if (!Zudevede) co_return;
    // The doll's keeper pays a fifth more.
    if (Zudevede->Save.DollTaken) Earning = static_cast<int32_t>(static_cast<float>(Earning) * 1.2f);
    if (Pause) Pause->FlashSwitchable = false;
    Wallet = Zudevede->Save.Money;
    // The wallet is read before Save.Money is overwritten, so its row shows the old balance.
    Final = Wallet + Earning - Rent;
    co_await WaitGame(0.1);

    // The cash changes as the statement appears, not when it has finished counting.
    Zudevede->Save.Money = Final;
    if (auto* group = Obj().Get<UIGroup>()) group->alpha = 1;
    ADSS::Ins().ShowCustomAd();
    Zudevede->PlaySFX(Sfx::ConfirmChime, 0.8f);
    SetLabel(4, 16);
    SetLabel(0, 17);
    co_await CountUp(Num(0), Earning, false);
    SetLabel(1, 18);
    co_await CountUp(Num(1), Wallet, false);
    // With no rent the row is skipped and keeps its scene text.
    if (Rent != 0) {
        SetLabel(2, 19);
        co_await CountUp(Num(2), Rent, true);
    }
    SetLabel(3, 20);
    co_await CountUp(Num(3), Final, false);
    Zudevede->ChangeBGM(Bgm::Leaving, 0);
}

Routine EndScreen::CountUp(Text* textElement, int32_t targetValue, bool minus) {
    const char* prefix = minus ? "-$ " : " $ ";
    if (targetValue == 0) {
        if (textElement) textElement->text = std::string(prefix) + "0";
        co_return;
    }
    // Rounding up keeps the step at 1 or more and the count within about 50 ticks, or one second.
    // For 130 the step is 3: 43 ticks reach 129, and the min below makes the last one stop at 130.
    const int32_t step = static_cast<int32_t>(std::ceil(static_cast<float>(targetValue) / 50.0f));
    int32_t value = 0;
    // A negative amount never starts counting: the row keeps its scene text.
    while (value < targetValue) {
        if (Zudevede) Zudevede->PlaySFX(Sfx::TypingTick, 0.06f);
        value = std::min(value + step, targetValue);
        if (textElement) textElement->text = prefix + std::to_string(value);
        co_await WaitGame(0.02);
    }
}

}  // namespace ll
