#pragma once
// The statement at the end of a job: payment, wallet, rent and the final balance count up one
// after another with a tick, and the final balance becomes the player's cash before the chapter
// saves. Nothing happens until the chapter script calls StartCount().
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace ll {

class Pause;
class Text;
class UIGroup;
class Zudevede;

class EndScreen : public Component {
public:
    ll::Zudevede* Zudevede = nullptr;
    ll::Pause* Pause = nullptr;
    std::vector<Text*> TheText;  // 0 payment, 1 wallet, 2 rent, 3 final balance, 4 title
    std::vector<Text*> TheNum;   // 0 payment, 1 wallet, 2 rent, 3 final balance
    int32_t Earning = 0;
    int32_t Wallet = 0;
    int32_t Rent = 0;
    int32_t Final = 0;

    void Start() override;
    void StartCount();
    // Game-time waits throughout.
    Routine CountNumber();
    Routine CountUp(Text* textElement, int32_t targetValue, bool minus);

private:
    void SetLabel(size_t index, int laptopCode) const;
    Text* Num(size_t index) const { return index < TheNum.size() ? TheNum[index] : nullptr; }
};

}  // namespace ll
