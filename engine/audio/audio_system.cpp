/*
 * Shares a fixed set of backend voices among the sources, with slots_[i] recording who holds
 * backend voice i. StartVoice claims a slot, and Release gives it back and clears the owner's own
 * voice number, so the two sides agree. Each Sync places the listener, frees the voices that have
 * finished, sends current settings for the rest, then ends the backend's frame. A slot without an
 * owner is free; ParamsFor and Apply must only be given one that has an owner.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/clip_baker.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal/openal_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace ll {

namespace {
AudioSystem* current = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    slots_.resize(static_cast<size_t>(backend_->VoiceCount()));
    // Systems nest: the newest becomes current, and its destructor hands the role back to the one
    // before, so they should be destroyed in reverse order.
    previous_ = current;
    current = this;
    AudioListener::pause = false;
}

AudioSystem::~AudioSystem() {
    if (peakBusy_ > 0)
        Log::Info("Sound: at most " + std::to_string(peakBusy_) + " of " + std::to_string(slots_.size()) +
                  " voices played at once");
    // Release writes to the owners and stops the backend's voices, so it runs here while backend_
    // still exists.
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) Release(i);
    if (current == this) current = previous_;
}

std::unique_ptr<AudioSystem> AudioSystem::CreateDefault(bool forceSilent) {
    std::unique_ptr<AudioBackend> backend;
    if (!forceSilent) backend = OpenALBackend::OpenDevice();
    if (!backend) {
        if (!forceSilent) Log::Warning("No sound device could be opened; the game runs silent");
        backend = std::make_unique<NullAudioBackend>();
    }
    return std::make_unique<AudioSystem>(std::move(backend));
}

AudioSystem* AudioSystem::Current() { return current; }

int AudioSystem::BusyVoices() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.owner; }));
}

int AudioSystem::StartVoice(AudioSource& source, const ClipRef& clip, float offset, bool oneShot, float scale) {
    clip->Want();  // a clip made on demand (music) starts being made the first time it plays
    int voice = -1;
    for (int i = 0; i < static_cast<int>(slots_.size()) && voice < 0; ++i)
        if (!slots_[i].owner) voice = i;
    // Full: a new sound matters more than an old one-shot's tail.
    for (int i = 0; i < static_cast<int>(slots_.size()) && voice < 0; ++i)
        if (slots_[i].oneShot) {
            // The old holder is released first, so the backend voice is stopped before it is
            // started for the new clip.
            Release(i);
            voice = i;
        }
    if (voice < 0) {
        // Each refused clip is named once, so a crowded moment shows what went missing.
        if (dropped_.insert(clip->Name()).second)
            Log::Warning("Every audio voice is busy; '" + clip->Name() + "' was dropped");
        return -1;
    }
    Slot& slot = slots_[voice];
    slot.owner = &source;
    slot.oneShot = oneShot;
    slot.scale = scale < 0 ? 0 : scale;
    slot.loop = !oneShot && source.loop;
    slot.paused = AudioListener::pause && !source.ignoreListenerPause;
    // The settings go in before Start, so the voice does not begin with whatever its last holder
    // had set.
    backend_->SetParams(voice, ParamsFor(slot));
    backend_->Start(voice, clip, offset, slot.loop);
    if (slot.paused) backend_->SetPaused(voice, true);
    peakBusy_ = std::max(peakBusy_, BusyVoices());
    return voice;
}

void AudioSystem::StopVoices(AudioSource& source, bool mainOnly) {
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
        if (slots_[i].owner == &source && (!mainOnly || !slots_[i].oneShot)) Release(i);
}

bool AudioSystem::HasActiveVoice(const AudioSource& source) const {
    // A slot can stay owned after its sound ends, until the next Sync, so the backend is asked
    // too.
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
        if (slots_[i].owner == &source && backend_->IsActive(i)) return true;
    return false;
}

void AudioSystem::Release(int voice) {
    Slot& slot = slots_[voice];
    if (!slot.owner) return;
    // A one-shot must not clear voice_, which belongs to the main clip.
    if (!slot.oneShot && slot.owner->voice_ == voice) slot.owner->voice_ = -1;
    backend_->Stop(voice);
    slot = Slot{};
}

VoiceParams AudioSystem::ParamsFor(const Slot& slot) const {
    const AudioSource& s = *slot.owner;
    VoiceParams p;
    const float volume = std::clamp(s.volume, 0.0f, 1.0f);
    // std::clamp would let a NaN through, so a non-finite trim falls back to 1.
    const float trim = std::isfinite(s.gain) ? std::clamp(s.gain, 0.0f, 8.0f) : 1.0f;
    // With volume 0.5, gain 2, scale 1 and a group gain of 0.5 this gives 0.5 * 2 * 1 * 0.5 = 0.5.
    p.gain = volume * trim * slot.scale * AudioMixer::Main().GroupGain(s.outputGroup);
    p.pitch = std::clamp(s.pitch, 0.01f, 10.0f);
    p.spatial = s.spatialBlend >= 0.5f;
    if (p.spatial) p.position = s.Obj().Position();
    p.minDistance = std::max(0.01f, s.minDistance);
    // Follows the minimum, so the range never turns inside out: a minimum of 10 with a maximum of
    // 5 gives 10 and 10.
    p.maxDistance = std::max(p.minDistance, s.maxDistance);
    p.rolloff = std::isfinite(s.rolloff) ? std::clamp(s.rolloff, 0.0f, 20.0f) : 1.0f;
    return p;
}

void AudioSystem::Apply(int voice) {
    Slot& slot = slots_[voice];
    const AudioSource& s = *slot.owner;
    backend_->SetParams(voice, ParamsFor(slot));
    // A source's own pause holds only its main clip, while the listener's pause holds one-shots
    // too.
    const bool paused = (!slot.oneShot && s.paused_) || (AudioListener::pause && !s.ignoreListenerPause);
    if (paused != slot.paused) {
        backend_->SetPaused(voice, paused);
        slot.paused = paused;
    }
    const bool loop = !slot.oneShot && s.loop;
    if (loop != slot.loop) {
        backend_->SetLoop(voice, loop);
        slot.loop = loop;
    }
}

void AudioSystem::Sync(float realDelta) {
    if (const AudioListener* listener = AudioListener::Active()) {
        const Object& o = listener->Obj();
        backend_->SetListener({o.Position(), o.Forward(), o.Up()});
    }
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        if (!slots_[i].owner) continue;
        if (!backend_->IsActive(i)) {
            Release(i);
            continue;
        }
        Apply(i);
    }
    backend_->EndFrame(realDelta);
    ClipBaker::ReportProblems();
}

void AudioSystem::OnSceneLoaded(Scene&) { backend_->ForgetUnusedClips(); }

void AudioSystem::PostLateUpdate(Scene&) {
    Sync(Engine::Exists() ? Engine::Current().clock.UnscaledDeltaTime() : 0.0f);
}

}  // namespace ll
