/*
 * Moves a play head per voice in place of real playback: Start sets it, EndFrame advances it by
 * real time multiplied by pitch, and a head that reaches the end either wraps or ends the voice.
 * Control calls with a voice number out of range do nothing.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>

namespace ll {

NullAudioBackend::NullAudioBackend(int voices) : voices_(voices > 0 ? voices : 1) {}

void NullAudioBackend::Start(int voice, const ClipRef& clip, float offsetSeconds, bool loop) {
    if (!Valid(voice) || !clip) return;
    Voice& v = voices_[voice];
    v.clip = clip;
    // fmod brings a start past the end back inside: 7 s into a 3 s clip begins at 1 s. The small
    // floor keeps the divisor above zero for an empty clip.
    v.offset = std::fmod(std::max(0.0f, offsetSeconds), std::max(clip->Length(), 1e-6f));
    v.active = true;
    v.paused = false;
    v.loop = loop;
}

void NullAudioBackend::Stop(int voice) {
    if (!Valid(voice)) return;
    voices_[voice].active = false;
    voices_[voice].clip.reset();
}

void NullAudioBackend::SetPaused(int voice, bool paused) {
    if (Valid(voice)) voices_[voice].paused = paused;
}

void NullAudioBackend::SetLoop(int voice, bool loop) {
    if (Valid(voice)) voices_[voice].loop = loop;
}

void NullAudioBackend::SetParams(int voice, const VoiceParams& params) {
    if (Valid(voice)) voices_[voice].params = params;
}

bool NullAudioBackend::IsActive(int voice) const { return Valid(voice) && voices_[voice].active; }

float NullAudioBackend::Offset(int voice) const {
    return Valid(voice) && voices_[voice].active ? static_cast<float>(voices_[voice].offset) : 0.0f;
}

void NullAudioBackend::EndFrame(float realDelta) {
    for (Voice& v : voices_) {
        if (!v.active || v.paused) continue;
        const double length = v.clip->Length();
        v.offset += static_cast<double>(realDelta) * v.params.pitch;
        if (v.offset < length) continue;
        if (v.loop && length > 0) {
            // Keeps the overshoot: a 2 s loop whose head reaches 2.3 goes on from 0.3.
            v.offset = std::fmod(v.offset, length);
        } else {
            v.active = false;
            v.clip.reset();
        }
    }
}

}  // namespace ll
