/*
 * Holds sounds as 16-bit PCM and passes samples from whichever thread makes them to those that
 * read them. Make builds a complete clip; MakePending fixes only the shape and leaves the samples
 * to Fill. Two flags order the hand-over: filled_ lets a single Fill write samples_, and ready_ is
 * released once they are in place, so a reader that acquires it sees the whole buffer.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace ll {

namespace {
std::atomic<uint64_t> nextClipId{1};
constexpr int kFallbackRate = 44100;

std::vector<int16_t> ToPcmAll(const std::vector<float>& samples, size_t count) {
    std::vector<int16_t> pcm(count, 0);
    const size_t n = std::min(count, samples.size());
    for (size_t i = 0; i < n; ++i) pcm[i] = AudioClip::ToPcm(samples[i]);
    return pcm;
}
}  // namespace

// frames_ is computed from samples_, which works because samples_ is declared before it. The
// channel count must not be 0 here; Make checks that first.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(ToPcmAll(samples, samples.size())), channels_(channels),
      sampleRate_(sampleRate), frames_(samples_.size() / static_cast<size_t>(channels)), id_(nextClipId++) {
    ready_.store(true, std::memory_order_release);
    filled_ = true;
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, size_t frames)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames), id_(nextClipId++) {}

ClipRef AudioClip::Make(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    const bool badChannels = channels != 1 && channels != 2;
    const bool badRate = sampleRate < 8000 || sampleRate > 192000;
    // The remainder is taken only for a valid channel count, so 0 never divides. Five samples in
    // stereo are refused as a broken frame.
    const bool badCount = samples.empty() || (!badChannels && samples.size() % static_cast<size_t>(channels) != 0);
    if (badChannels || badRate || badCount) {
        Log::Warning("Audio clip '" + name + "' has unusable data (channels " + std::to_string(channels) +
                     ", rate " + std::to_string(sampleRate) + ", samples " + std::to_string(samples.size()) +
                     "); using a short silence");
        return std::make_shared<const AudioClip>(std::move(name), std::vector<float>(441, 0.0f), 1, kFallbackRate);
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::MakePending(std::string name, int channels, int sampleRate, size_t frames) {
    if ((channels != 1 && channels != 2) || sampleRate < 8000 || sampleRate > 192000 || frames == 0) {
        Log::Warning("Audio clip '" + name + "' was promised an unusable shape (channels " + std::to_string(channels) +
                     ", rate " + std::to_string(sampleRate) + ", frames " + std::to_string(frames) +
                     "); it will be a short silence");
        channels = 1;
        sampleRate = kFallbackRate;
        frames = 441;
    }
    return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, frames);
}

int16_t AudioClip::ToPcm(float level) {
    // Infinities become silence too, not full scale; a NaN would pass through the clamp and has no
    // defined integer value.
    if (!std::isfinite(level)) return 0;
    // Half away from zero, as lround does, without its library call per sample.
    const float scaled = std::clamp(level, -1.0f, 1.0f) * kPcmScale;
    // The cast truncates, so half is added first: 0.5 scales to 16383.5 and gives 16384. Full
    // scale gives 32767 or -32767, never -32768.
    return static_cast<int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
}

void AudioClip::Want() const {
    // The exchange comes last, so of several threads asking at once only the one that flips
    // wanted_ makes the call.
    if (!onWant_ || filled_.load(std::memory_order_acquire) || wanted_.exchange(true)) return;
    onWant_();
}

std::span<const int16_t> AudioClip::Pcm16() const {
    if (!ready_.load(std::memory_order_acquire)) {
        Want();
        // Sleeps until Fill notifies, so a thread that is itself due to fill this clip later must
        // not read it first.
        ready_.wait(false, std::memory_order_acquire);
    }
    return samples_;
}

std::vector<float> AudioClip::FloatSamples() const {
    const std::span<const int16_t> pcm = Pcm16();
    std::vector<float> out(pcm.size());
    std::transform(pcm.begin(), pcm.end(), out.begin(), ToFloat);
    return out;
}

std::string AudioClip::Fill(std::vector<float> samples) {
    // Converted whole, then the same length check and hand-over as 16-bit samples.
    return Fill(ToPcmAll(samples, samples.size()));
}

std::string AudioClip::Fill(std::vector<int16_t> samples) {
    // Claimed before any work; a later caller gets the same empty string as a success.
    if (filled_.exchange(true)) return {};
    const size_t want = frames_ * static_cast<size_t>(channels_);
    std::string problem;
    if (samples.size() != want) {
        problem = "Audio clip '" + name_ + "' came with " + std::to_string(samples.size()) + " samples instead of " +
                  std::to_string(want) + "; cut or padded with silence";
        // A clip promised 100 stereo frames wants 200 samples, so 150 gain 50 zeros.
        samples.resize(want, 0);
    }
    samples.shrink_to_fit();
    samples_ = std::move(samples);
    ready_.store(true, std::memory_order_release);
    // Several readers may be waiting on the same clip, so all are woken.
    ready_.notify_all();
    return problem;
}

}  // namespace ll
