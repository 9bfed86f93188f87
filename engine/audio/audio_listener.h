#pragma once
// The ears of the scene, on the main camera. `pause` is the global listener pause: while it is
// set every source is held, except those with ignoreListenerPause (the menu sounds).
#include "engine/core/component.h"

namespace ll {

class AudioListener : public Component {
public:
    static inline bool pause = false;

    // The enabled listener the audio system follows; the last one enabled wins.
    static AudioListener* Active() { return active_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline AudioListener* active_ = nullptr;
};

}  // namespace ll
