#pragma once
// The start component of store builds with a policy scene: the first start opens the scene
// "Policy" after 2 s of real time; agreeing there goes on to the menu scene.
#include "engine/core/component.h"

namespace ll {

class VivoStart : public Component {
public:
    static constexpr double kPolicyDelaySeconds = 2;
    static constexpr int kMenuBuildIndex = 2;
    int m_index = 0;

    void Start() override;
    void Agree();
    void Refuse() {}

private:
    Routine OpenPolicy();
};

}  // namespace ll
