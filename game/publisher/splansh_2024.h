#pragma once
// The publisher's splash: starts the region service's two one-time requests, and the first time
// in a run shows the privacy-policy panel (the child "policy") 3 s of real time after the start.
// Coming back to the splash later in the run hides it at once.
#include "engine/core/component.h"

namespace ll {

class Splansh2024 : public Component {
public:
    static constexpr double kPolicyDelaySeconds = 3;
    // The splash has been shown in this run.
    static bool isNoFirst;

    void Start() override;

private:
    Routine policyShow();
};

}  // namespace ll
