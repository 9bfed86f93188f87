/*
 * Keeps one shared listener pointer; a listener going away clears it only while still holding it.
 */
#include "engine/audio/audio_listener.h"

namespace ll {

void AudioListener::OnEnable() { active_ = this; }

void AudioListener::OnDisable() {
    if (active_ == this) active_ = nullptr;
}

void AudioListener::OnDestroy() {
    if (active_ == this) active_ = nullptr;
}

}  // namespace ll
