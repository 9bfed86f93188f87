#pragma once
// The OpenAL Soft backend: one AL source per voice, clips uploaded once as 16-bit buffers.
// OpenDevice plays through the system's default device; OpenLoopback renders the mix into
// memory (ALC_SOFT_loopback) so tests can measure what a player would hear.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace ll {

class OpenALBackend final : public AudioBackend {
public:
    // nullptr (with a log line saying why) when no device opens.
    static std::unique_ptr<OpenALBackend> OpenDevice(int voices = 64);
    // Stereo float output at the given rate; nullptr if the library lacks loopback.
    static std::unique_ptr<OpenALBackend> OpenLoopback(int sampleRate = 48000, int voices = 32);
    ~OpenALBackend() override;

    const char* Name() const override { return loopback_ ? "openal-loopback" : "openal"; }
    int VoiceCount() const override { return static_cast<int>(sources_.size()); }
    void Start(int voice, const ClipRef& clip, float offsetSeconds, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetLoop(int voice, bool loop) override;
    void SetParams(int voice, const VoiceParams& params) override;
    bool IsActive(int voice) const override;
    float Offset(int voice) const override;
    void SetListener(const ListenerParams& listener) override;
    void ForgetUnusedClips() override;

    // Loopback only: mixes the next frames into out (interleaved stereo, frames × 2 floats).
    void Render(float* out, int frames);
    int SampleRate() const { return sampleRate_; }

private:
    struct Buffer {
        unsigned id = 0;
        std::weak_ptr<const AudioClip> clip;
    };
    struct Voice {
        ClipRef clip;  // held while the voice uses its buffer
        bool spatialApplied = false;
    };
    OpenALBackend() = default;
    bool Init(void* device, const int* attributes, int voices);
    unsigned BufferFor(const ClipRef& clip);
    bool Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(sources_.size()); }

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    bool loopback_ = false;
    bool spatializeExt_ = false;
    int sampleRate_ = 0;
    std::vector<unsigned> sources_;
    std::vector<Voice> voices_;
    std::unordered_map<uint64_t, Buffer> buffers_;
};

}  // namespace ll
