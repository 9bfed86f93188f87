#pragma once
// A short-lived notice: each time its object is shown it switches itself off 2 s of real time
// later (real time, so it also clears over a paused menu).
#include "engine/core/component.h"

namespace ll {

class NoCoin : public Component {
public:
    static constexpr double kShownSeconds = 2;

    void OnEnable() override;

private:
    Routine HideLater();
};

}  // namespace ll
