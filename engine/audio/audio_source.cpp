/*
 * Turns play, stop and seek calls into requests for voices from the current audio system. voice_
 * remembers only the main clip's voice; one-shots are tracked by the system alone. Pausing just
 * sets a flag, which the system passes on at its next sync.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace ll {

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Current();
    if (!clip) {
        Log::Warning("Audio source on '" + Obj().Path() + "' has no clip to play");
        return;
    }
    paused_ = false;
    if (!system) return;
    // Frees the old main voice first, so a restart can reuse its slot and does not leave two main
    // voices; one-shots play on.
    system->StopVoices(*this, true);
    voice_ = system->StartVoice(*this, clip, 0, false, 1);
}

void AudioSource::Stop() {
    paused_ = false;
    if (AudioSystem* system = AudioSystem::Current()) system->StopVoices(*this, false);
    voice_ = -1;
}

void AudioSource::Pause() { paused_ = true; }

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot on '" + Obj().Path() + "' was given no clip");
        return;
    }
    // The voice number is not kept, so Time and SetTime never see a one-shot.
    if (AudioSystem* system = AudioSystem::Current()) system->StartVoice(*this, oneShot, 0, true, volumeScale);
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = AudioSystem::Current();
    return system && !paused_ && system->HasActiveVoice(*this);
}

float AudioSource::Time() const {
    AudioSystem* system = AudioSystem::Current();
    return system && voice_ >= 0 ? system->Backend().Offset(voice_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    AudioSystem* system = AudioSystem::Current();
    // Seeking needs a main voice, so it cannot start a stopped source.
    if (!system || voice_ < 0 || !clip) return;
    system->StopVoices(*this, true);
    voice_ = system->StartVoice(*this, clip, seconds, false, 1);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

AudioSource::~AudioSource() {
    if (AudioSystem* system = AudioSystem::Current()) system->StopVoices(*this, false);
}

}  // namespace ll
