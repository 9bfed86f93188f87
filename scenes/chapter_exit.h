#pragma once
// Ends the chapter when the player stands at the door and presses "MouseLeft".
#include "engine/core/component.h"

namespace ll {

class Pause;

class ChapterExit : public Component {
public:
    float reach = 1.6f;
    bool used = false;
    void Start() override;
    void Update() override;

private:
    Pause* pause_ = nullptr;
    Object* player_ = nullptr;
};

}  // namespace ll
