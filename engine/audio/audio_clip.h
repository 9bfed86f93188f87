#pragma once
// A sound clip: PCM samples shared between every source that plays it. The synthesisers make
// floats in -1..1 and hand them in; the clip keeps them as 16-bit PCM (interleaved when stereo),
// which is what the sound device plays, at half the memory: the room beds and music are long.
// Clips never change after they are made, so they are handed around as shared pointers to const
// and uploaded to the sound device once.
//
// A long clip can be promised before its samples exist (ClipBaker makes them on a worker): its
// name, channels, rate and length are fixed at once, so sources, play heads and the silent
// backend behave the same whether or not the samples have arrived; Ready() says whether they
// have. The backends ask Ready() and play silence until then, so no frame waits for them.
// A clip may also be made on demand: its samples are asked for only when it first plays (Want)
// or someone reads them, so music a scene never plays costs neither memory nor work.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ll {

class AudioClip {
public:
    // Bad input (no samples, channels other than 1 or 2, a rate outside 8000..192000, a sample
    // count that does not fill whole frames) is logged and gives a short silent mono clip.
    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples, int channels,
                                                 int sampleRate);
    // A clip whose samples come later through Fill. Bad shapes are corrected as Make does (with
    // a log line); a frame count of 0 becomes a short silence.
    static std::shared_ptr<AudioClip> MakePending(std::string name, int channels, int sampleRate, size_t frames);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    size_t Frames() const { return frames_; }
    float Length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    bool Ready() const { return ready_.load(std::memory_order_acquire); }
    // A clip made on demand is asked for here (once; later calls do nothing); any other clip
    // ignores it. Pcm16 asks too, so reading a clip never waits for samples nobody makes.
    void Want() const;
    // Only before the clip is handed to anyone: what Want does the first time.
    void SetOnWant(std::function<void()> onWant) { onWant_ = std::move(onWant); }
    // The samples as 16-bit PCM; for a clip still being made this waits (real time) until they
    // are there. Code that runs every frame asks Ready() first.
    std::span<const int16_t> Pcm16() const;
    size_t SampleCount() const { return frames_ * static_cast<size_t>(channels_); }
    // One sample as a level in -1..1 (waits as Pcm16 does).
    float Sample(size_t i) const { return ToFloat(Pcm16()[i]); }
    // A float copy of every sample, for measuring a sound (tests, tools); waits as Pcm16 does.
    std::vector<float> FloatSamples() const;

    // The one rounding step between a float level and 16-bit PCM: non-finite levels become
    // silence, levels past full scale are clamped.
    static constexpr float kPcmScale = 32767.0f;
    static int16_t ToPcm(float level);
    static float ToFloat(int16_t sample) { return static_cast<float>(sample) / kPcmScale; }
    // Unique for the life of the process: backends key their uploaded buffers by it.
    uint64_t Id() const { return id_; }

    // Hands a pending clip its samples, once: they are cleaned as Make cleans them, and cut or
    // padded with silence to the promised length. Safe from any thread, so it never logs: it
    // returns what was wrong (empty when nothing was) for the caller to report. Later calls
    // are ignored.
    std::string Fill(std::vector<float> samples);
    // The same with samples already in 16-bit PCM: they are kept as they are (no copy).
    std::string Fill(std::vector<int16_t> samples);

    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
    AudioClip(std::string name, int channels, int sampleRate, size_t frames);

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int sampleRate_;
    size_t frames_;
    uint64_t id_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> filled_{false};
    std::function<void()> onWant_;
    mutable std::atomic<bool> wanted_{false};
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace ll
