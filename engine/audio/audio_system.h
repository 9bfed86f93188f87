#pragma once
// The audio system: owns the sound backend and its voices, hands voices to sources when they
// play, and once per frame (after LateUpdate) sends the listener's place, every voice's level
// (volume × mixer group), position and pause state to the backend. Idle voices cost nothing.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"

namespace ll {

class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the default sound device through OpenAL; with no device (or forceSilent) logs one
    // warning at most and runs silent on the null backend. Never fails.
    static std::unique_ptr<AudioSystem> CreateDefault(bool forceSilent = false);
    // The running system, nullptr when there is none.
    static AudioSystem* Current();

    AudioBackend& Backend() { return *backend_; }
    AudioMixer& Mixer() { return AudioMixer::Main(); }

    void OnSceneLoaded(Scene& scene) override;
    void PostLateUpdate(Scene& scene) override;
    // The per-frame work, also called directly by tests that render audio themselves.
    void Sync(float realDelta);

    int BusyVoices() const;
    // The most voices that have played at once since the system started.
    int PeakBusyVoices() const { return peakBusy_; }

private:
    friend class AudioSource;
    struct Slot {
        AudioSource* owner = nullptr;
        bool oneShot = false;
        bool paused = false;
        bool loop = false;
        float scale = 1;
    };
    int StartVoice(AudioSource& source, const ClipRef& clip, float offset, bool oneShot, float scale);
    void StopVoices(AudioSource& source, bool mainOnly);
    bool HasActiveVoice(const AudioSource& source) const;
    void Release(int voice);
    VoiceParams ParamsFor(const Slot& slot) const;
    void Apply(int voice);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Slot> slots_;
    AudioSystem* previous_ = nullptr;
    std::unordered_set<std::string> dropped_;  // clips already named in the log as dropped
    int peakBusy_ = 0;
};

}  // namespace ll
