#pragma once
// A menu list that stacks its active entries from the top.
#include "engine/core/component.h"

namespace ll {

class MenuListLayout : public Component {
public:
    float entryHeight = 72;
    float spacing = 14;
    void LateUpdate() override;
};

}  // namespace ll
