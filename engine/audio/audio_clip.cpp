#include "engine/audio/audio_clip.h"

#include <atomic>
#include <cmath>

#include "engine/core/log.h"

namespace ll {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate),
      id_(nextClipId++) {}

ClipRef AudioClip::Make(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    const bool badChannels = channels != 1 && channels != 2;
    const bool badRate = sampleRate < 8000 || sampleRate > 192000;
    const bool badCount = samples.empty() || (!badChannels && samples.size() % static_cast<size_t>(channels) != 0);
    if (badChannels || badRate || badCount) {
        Log::Warning("Audio clip '" + name + "' has unusable data (channels " + std::to_string(channels) +
                     ", rate " + std::to_string(sampleRate) + ", samples " + std::to_string(samples.size()) +
                     "); using a short silence");
        return std::make_shared<const AudioClip>(std::move(name), std::vector<float>(441, 0.0f), 1, 44100);
    }
    for (float& s : samples) {
        if (!std::isfinite(s)) s = 0;
        s = s < -1 ? -1 : (s > 1 ? 1 : s);
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

}  // namespace ll
