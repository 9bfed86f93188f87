#pragma once
// The OpenAL Soft backend: one AL source per voice. Short clips are uploaded once as 16-bit
// buffers; long ones (music) are streamed: a voice queues a few half-second chunks and refills
// them each frame, so a track starts without uploading megabytes at once.
// OpenDevice plays through the system's default device; OpenLoopback renders the mix into
// memory (ALC_SOFT_loopback) so tests can measure what a player would hear.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace ll {

class OpenALBackend final : public AudioBackend {
public:
    // nullptr (with a log line saying why) when no device opens.
    // How many sounds may play at once through a real device (the whole game at most 19).
    static constexpr int kDeviceVoices = 64;
    static std::unique_ptr<OpenALBackend> OpenDevice(int voices = kDeviceVoices);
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
    void EndFrame(float realDelta) override;

    // Clips longer than this are streamed (tests lower it).
    void SetStreamThreshold(float seconds) { streamThreshold_ = seconds; }

    // Loopback only: mixes the next frames into out (interleaved stereo, frames × 2 floats).
    void Render(float* out, int frames);
    int SampleRate() const { return sampleRate_; }

private:
    struct Buffer {
        unsigned id = 0;
        std::weak_ptr<const AudioClip> clip;
    };
    static constexpr int kStreamBuffers = 4;
    struct Voice {
        ClipRef clip;  // held while the voice uses its buffer
        bool streaming = false;
        bool loop = false;
        bool drained = false;         // a stream without loop has queued its last frames
        size_t nextFrame = 0;         // next clip frame to queue
        size_t playedFrames = 0;      // frames in chunks already played and taken back
        // A clip whose samples are still being made: the voice waits, counting the time it has
        // played silence, and starts in EndFrame once they are there.
        bool waiting = false;
        bool waitPaused = false;
        float waitOffset = 0;
        double waited = 0;
        unsigned chunks[kStreamBuffers] = {};
        size_t chunkFrames[kStreamBuffers] = {};
        int queued = 0;
    };
    bool QueueChunk(Voice& v, unsigned source, unsigned buffer, int slot);
    void StartStream(int voice, const ClipRef& clip, float offsetSeconds, bool loop);
    void StartNow(int voice, const ClipRef& clip, float offsetSeconds, bool loop);
    void StartWaiting(int voice);
    OpenALBackend() = default;
    // attributes: the context's key/value pairs without the closing 0.
    bool Init(void* device, std::vector<int> attributes, int voices);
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
    std::vector<int16_t> scratch_;  // one chunk, gathered for upload (a loop's wrap joins two pieces)
    float streamThreshold_ = 8.0f;
};

}  // namespace ll
