#pragma once
// The prop turntable: every kit prop in turn on a lit stand, turned to three sides a second
// apart, each shown for kPropSeconds of game time (the gallery photographs it).
#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace ll {

inline constexpr float kPropSeconds = 3.0f;

void BuildPropTurntable(Scene& scene);

// Shows one prop at a time and frames the camera on it.
class PropTurntable : public Component {
public:
    struct Entry {
        Object* prop = nullptr;
        float size = 1;     // across, for the camera's distance
        float centreY = 0.5f;
    };
    std::vector<Entry> entries;
    Object* camera = nullptr;

    void Update() override;

private:
    int shown_ = -2;
};

}  // namespace ll
