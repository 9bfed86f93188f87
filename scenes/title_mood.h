#pragma once
// The title's mood: the menu theme, quietly.
#include "engine/core/component.h"

namespace ll {

class TitleMood : public Component {
public:
    void Start() override;
};

}  // namespace ll
