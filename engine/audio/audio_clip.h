#pragma once
// A sound clip: PCM samples shared between every source that plays it. Samples are floats in
// -1..1, interleaved when stereo. Clips never change after they are made, so they are handed
// around as shared pointers to const and uploaded to the sound device once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ll {

class AudioClip {
public:
    // Bad input (no samples, channels other than 1 or 2, a rate outside 8000..192000, a sample
    // count that does not fill whole frames) is logged and gives a short silent mono clip.
    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples, int channels,
                                                 int sampleRate);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& Samples() const { return samples_; }
    // Unique for the life of the process: backends key their uploaded buffers by it.
    uint64_t Id() const { return id_; }

    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    uint64_t id_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace ll
