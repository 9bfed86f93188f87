#pragma once
// A menu entry that only belongs to gameplay scenes: the title has no items screen and nothing to
// resume, so there the entry takes itself away.
#include "engine/core/component.h"

namespace ll {

class GameplayOnly : public Component {
public:
    void Start() override;
};

}  // namespace ll
