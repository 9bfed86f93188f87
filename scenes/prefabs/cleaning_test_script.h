#pragma once
// The cleaning room's stand-in for a chapter script: once the fade has cleared, the job begins
// (cleaning on, the counters on the objective line).
#include "engine/core/component.h"

namespace ll {

class CleaningTestScript : public Component {
public:
    float delay = 1.0f;  // seconds of game time before the job begins
    void Start() override;

private:
    Routine Begin();
};

}  // namespace ll
