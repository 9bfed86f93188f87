#pragma once
// Building blocks for sounds made in code: a seeded noise source, filters, envelopes, a small
// room reverb, loudness evening (RMS) and seamless loops. Everything is deterministic for a
// given seed, so a sound is the same on every run and every machine.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ll::synth {

constexpr float kTau = 6.28318530718f;

// xorshift: fast, seeded, independent of the game's random generator.
class Noise {
public:
    explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float White() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }  // -1..1
    float Uniform(float lo, float hi) { return lo + (hi - lo) * (White() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

// Brown-ish noise: integrated white noise with a leak, for rumbles and wind. Made at a lower
// rate it keeps the same corner and the same low-end level as at 44100 Hz.
class BrownNoise {
public:
    explicit BrownNoise(uint32_t seed, float rate = 44100.0f)
        : white_(seed), leak_(rate == 44100.0f ? 0.995f : 1.0f - 0.005f * 44100.0f / rate),
          gain_(rate == 44100.0f ? 0.06f : 0.06f * std::sqrt(44100.0f / rate)) {}
    float Next() {
        z_ = z_ * leak_ + white_.White() * gain_;
        return z_ * 3.0f;
    }

private:
    Noise white_;
    float leak_, gain_;
    float z_ = 0;
};

// Transposed direct form II biquad (RBJ cookbook coefficients).
class Biquad {
public:
    static Biquad LowPass(float rate, float freq, float q = 0.707f);
    static Biquad HighPass(float rate, float freq, float q = 0.707f);
    static Biquad BandPass(float rate, float freq, float q);
    // Moves the centre without clearing the state (swept filters).
    void SetBandPass(float rate, float freq, float q);
    void SetLowPass(float rate, float freq, float q = 0.707f);
    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    void Set(int kind, float rate, float freq, float q);  // 0 low, 1 high, 2 band
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// sin(2π·cycles) to about 0.1 %: plenty for sound, several times cheaper than std::sin.
inline float FastSine(float cycles) {
    // floor without a library call (the phases here are far inside int64's range)
    float whole = static_cast<float>(static_cast<int64_t>(cycles));
    if (whole > cycles) whole -= 1;
    float x = cycles - whole;                 // 0..1
    x = x < 0.5f ? 2 * x : 2 * x - 2;         // -1..1, one period
    const float y = 4 * x * (1 - std::fabs(x));
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// A phase-accumulating oscillator; the saw and square are band-limited with polyBLEP, cheap
// enough for pads of many detuned voices.
class Osc {
public:
    Osc(float rate, float freq, float phase = 0) : rate_(rate), inc_(freq / rate), phase_(phase) {}
    void SetFreq(float freq) { inc_ = freq / rate_; }
    float Sine() { return Step(FastSine(phase_)); }
    float Saw() { return Step(2 * phase_ - 1 - Blep(phase_)); }
    float Square() {
        float v = phase_ < 0.5f ? 1.0f : -1.0f;
        v += Blep(phase_);
        float shifted = phase_ + 0.5f;
        if (shifted >= 1) shifted -= 1;
        v -= Blep(shifted);
        return Step(v);
    }
    float Triangle() { return Step(4 * std::fabs(phase_ - 0.5f) - 1); }

private:
    float Step(float v) {
        phase_ += inc_;
        if (phase_ >= 1) phase_ -= 1;
        return v;
    }
    float Blep(float t) const {
        if (t < inc_) {
            t /= inc_;
            return t + t - t * t - 1;
        }
        if (t > 1 - inc_) {
            t = (t - 1) / inc_;
            return t * t + t + t + 1;
        }
        return 0;
    }
    float rate_, inc_, phase_;
};

// Linear attack, hold, linear release over a note of the given length (inline: it runs per sample).
inline float Ahr(float t, float attack, float hold, float release) {
    if (t < 0) return 0;
    if (t < attack) return t / (attack > 1e-6f ? attack : 1e-6f);
    t -= attack;
    if (t < hold) return 1;
    t -= hold;
    return t < release ? 1 - t / (release > 1e-6f ? release : 1e-6f) : 0;
}
// Band-limited-ish saw (sum of a few partials), phase in cycles.
float Saw(float phase, int partials = 8);
float Sine(float phase);

// A mono or stereo buffer being built.
struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    Pcm(int sampleRate, int channelCount, float seconds);
    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    float Seconds() const { return static_cast<float>(Frames()) / static_cast<float>(rate); }
    float& At(size_t frame, int channel = 0) { return samples[frame * channels + channel]; }
    // Mixes another buffer in from startSeconds (mono into stereo goes to both sides).
    void Mix(const Pcm& other, float startSeconds, float gain = 1, float pan = 0);
    ClipRef ToClip(const char* name) const;
};

float Rms(const std::vector<float>& samples);
float Peak(const std::vector<float>& samples);
// Scales to the target RMS, then soft-limits peaks so nothing clips.
void NormaliseRms(Pcm& pcm, float targetRms);
// Loudness as a listener hears a short sound: the RMS of its loudest window (50 ms).
float WindowRms(const Pcm& pcm, float windowSeconds = 0.05f);
// Scales so WindowRms hits the target, with the same soft peak limit.
void NormaliseLoudness(Pcm& pcm, float targetRms, float windowSeconds = 0.05f);
// Short fades so no clip starts or ends with a click.
void FadeEdges(Pcm& pcm, float fadeInSeconds, float fadeOutSeconds);
// A small dark room: mixes in a Schroeder reverb at the given wet level (decay in seconds).
void Reverb(Pcm& pcm, float wet, float decaySeconds, uint32_t seed = 7);
// The same room over a sound made a block at a time: it keeps its delay lines from one block to
// the next, so the blocks come out as the whole buffer would.
class RoomReverb {
public:
    RoomReverb(int rate, int channels, float wet, float decaySeconds, uint32_t seed = 7);
    RoomReverb(const RoomReverb&) = delete;  // the taps point into its own lines
    RoomReverb& operator=(const RoomReverb&) = delete;
    // The next `count` frames, interleaved, in place.
    void Process(float* frames, size_t count);

private:
    struct Channel {
        std::vector<float> lines;  // four combs and two allpasses, end to end
        float* begin[6];
        float* end[6];
        float* at[6];
        float fb[4];
        float damp[4];
    };
    int channels_;
    float wet_, dry_, keep_, pass_;
    std::vector<Channel> ch_;
};
// Folds the last tailSeconds over the beginning with an equal-power crossfade and cuts them off,
// so the buffer loops with no seam.
void MakeSeamless(Pcm& pcm, float tailSeconds);
// The soft knee above 0.7 that keeps evened-out sounds from clipping.
inline float SoftLimit(float x) {
    const float a = std::fabs(x);
    return a <= 0.7f ? x : std::copysign(0.7f + 0.28f * std::tanh((a - 0.7f) / 0.28f), x);
}

// Makes a loop straight into 16-bit PCM a block at a time, sample for sample as FinishLoop and
// the conversion to a clip make it from a whole buffer (the 25 Hz high-pass, the tail folded
// over the head, the RMS evening under the soft limit), with no float copy of the whole: the
// sound is made twice, once to measure it and once to write it, and only the folded head is
// kept as floats in between. `frames` counts the tail. newSource gives a fresh maker of the
// sound for each pass; a maker fills `count` frames from `first` on (interleaved, zeroed first).
using BlockMaker = std::function<void(float* frames, size_t first, size_t count)>;
std::vector<int16_t> WriteLoop(int rate, int channels, size_t frames, float tailSeconds, float targetRms,
                               const std::function<BlockMaker()>& newSource, size_t blockFrames = 1024);

// Makes a long loop straight into 16-bit PCM, one frame at a time, with no float copy of the
// whole: it does what the end of a loop recipe does to a buffer (a 25 Hz high-pass against DC,
// the tail folded over the head with MakeSeamless's crossfade, the loop evened to an RMS under
// the soft limit). Frames are kept at `headroom` times full scale until Finish sets the level;
// a sound that went past that says so (Saturated) and is made again with more.
class LoopWriter {
public:
    // seconds counts the tail, as a recipe's buffer of loop + tail does.
    LoopWriter(int rate, int channels, float seconds, float tailSeconds, float headroom);
    size_t Frames() const { return total_; }  // frames to push
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    // The next `count` frames, interleaved; frames past Frames() are ignored.
    void Push(const float* frames, size_t count);
    bool Saturated() const { return saturated_; }
    // The loop, evened out to the RMS: Frames() minus the tail frames × channels samples.
    std::vector<int16_t> Finish(float targetRms);

private:
    int16_t Keep(float v);
    int rate_, channels_;
    size_t total_, tail_, body_, at_ = 0;
    float unit_;
    bool saturated_ = false;
    double sumSquares_ = 0;
    std::vector<Biquad> dc_;
    std::vector<int16_t> out_;
};

}  // namespace ll::synth
