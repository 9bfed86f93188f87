#pragma once
// The publisher's home screen: its start button goes on at the level after the stored "Level".
#include "engine/core/component.h"

namespace ll {

class homeSrc : public Component {
public:
    // Loads the scene named by the stored "Level" (0 when absent) plus one, written in decimal.
    void 开始游戏();
};

}  // namespace ll
