#pragma once
// Menu helpers that live on menu objects: a list that stacks its active entries from the top, and
// an entry that only belongs to gameplay scenes (the title has no items screen and nothing to resume).
#include "engine/core/component.h"

namespace ll {

class MenuListLayout : public Component {
public:
    float entryHeight = 72;
    float spacing = 14;
    void LateUpdate() override;
};

class GameplayOnly : public Component {
public:
    void Start() override;
};

}  // namespace ll
