/*
 * Builds sounds as float samples: filters and oscillators make material, Pcm buffers collect it
 * through Mix, and in-place passes such as fading, reverb and level matching finish it before
 * ToClip. Samples are interleaved, and a frame is one sample per channel. Long loops can avoid
 * holding the whole sound in floats: WriteLoop generates it twice, first to measure and then to
 * write, while LoopWriter takes it once in blocks and rescales its stored 16-bit samples at the
 * end. Both fold the tail into the head as MakeSeamless does.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ll::synth {

namespace {
struct Coeffs {
    float b0, b1, b2, a0, a1, a2;
};
// Kind 0 is a low-pass, 1 a high-pass and anything else a band-pass. The cutoff is held between 10
// Hz and 0.45 of the rate, 19845 Hz at 44100, so it stays below half the rate, where the sine in
// alpha falls to zero. The floor on q keeps that division finite.
Coeffs Rbj(int kind, float rate, float freq, float q) {
    freq = std::clamp(freq, 10.0f, rate * 0.45f);
    q = std::max(q, 0.05f);
    const float w = kTau * freq / rate;
    const float c = std::cos(w), alpha = std::sin(w) / (2 * q);
    switch (kind) {
        case 0: return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
        case 1: return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
        default: return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
    }
}
}  // namespace

void Biquad::Set(int kind, float rate, float freq, float q) {
    const Coeffs c = Rbj(kind, rate, freq, q);
    b0_ = c.b0 / c.a0;
    b1_ = c.b1 / c.a0;
    b2_ = c.b2 / c.a0;
    a1_ = c.a1 / c.a0;
    a2_ = c.a2 / c.a0;
}

Biquad Biquad::LowPass(float rate, float freq, float q) {
    Biquad b;
    b.Set(0, rate, freq, q);
    return b;
}
Biquad Biquad::HighPass(float rate, float freq, float q) {
    Biquad b;
    b.Set(1, rate, freq, q);
    return b;
}
Biquad Biquad::BandPass(float rate, float freq, float q) {
    Biquad b;
    b.Set(2, rate, freq, q);
    return b;
}
void Biquad::SetBandPass(float rate, float freq, float q) { Set(2, rate, freq, q); }
void Biquad::SetLowPass(float rate, float freq, float q) { Set(0, rate, freq, q); }

float Sine(float phase) { return std::sin(kTau * phase); }

// Adds harmonics at strength 1/k, giving a wave that jumps up at phase 0 and falls through the
// cycle. The full series peaks at pi / 2, about 1.57, which 0.55 brings to about 0.86. The caller
// must pick few enough partials that the highest stays under half the sample rate, or it aliases.
float Saw(float phase, int partials) {
    float s = 0;
    for (int k = 1; k <= partials; ++k) s += std::sin(kTau * phase * static_cast<float>(k)) / static_cast<float>(k);
    return s * 0.55f;
}

// Any channel count but 2 means mono. Half a second of stereo at 44100 gives 22050 frames and
// 44100 zeroed samples; part frames are dropped and a negative length gives an empty buffer.
Pcm::Pcm(int sampleRate, int channelCount, float seconds)
    : rate(sampleRate), channels(channelCount == 2 ? 2 : 1),
      samples(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)) * channels, 0.0f) {}

// Adds onto what is there and cuts off whatever runs past the end. Frames are matched one to one
// without resampling, so both buffers need the same rate. pan runs from -1 to 1, since beyond that
// a square root would be taken of a negative number, and it only matters for a mono sound going
// into a stereo buffer.
void Pcm::Mix(const Pcm& other, float startSeconds, float gain, float pan) {
    const size_t start = static_cast<size_t>(std::max(0.0f, startSeconds) * static_cast<float>(rate));
    const float left = gain * std::sqrt(0.5f * (1 - pan)), right = gain * std::sqrt(0.5f * (1 + pan));
    for (size_t f = 0; f < other.Frames() && start + f < Frames(); ++f) {
        const float l = other.samples[f * other.channels];
        const float r = other.samples[f * other.channels + (other.channels - 1)];
        if (channels == 1) {
            At(start + f) += gain * 0.5f * (l + r);
        } else if (other.channels == 1) {
            // The factor is the square root of 2, which makes centre pan neutral: 0.7071 * 1.4142
            // = 1. Hard to one side, that side gets 1.41 and the other 0.
            At(start + f, 0) += l * left * 1.41421356f;
            At(start + f, 1) += l * right * 1.41421356f;
        } else {
            At(start + f, 0) += l * gain;
            At(start + f, 1) += r * gain;
        }
    }
}

ClipRef Pcm::ToClip(const char* name) const { return AudioClip::Make(name, samples, channels, rate); }

float Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float Peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

namespace {
void ApplyGainSoftLimited(Pcm& pcm, float gain) {
    // Soft knee above 0.7 keeps transients (clicks, stings) from clipping after the gain.
    for (float& s : pcm.samples) s = SoftLimit(s * gain);
}
}  // namespace

void NormaliseRms(Pcm& pcm, float targetRms) {
    const float rms = Rms(pcm.samples);
    // Near silence is left alone, since the gain would be enormous or infinite. The limiter works
    // after the gain, so a sound with tall peaks can land under the target.
    if (rms > 1e-9f) ApplyGainSoftLimited(pcm, targetRms / rms);
}

float WindowRms(const Pcm& pcm, float windowSeconds) {
    const size_t window = std::max<size_t>(1, static_cast<size_t>(windowSeconds * static_cast<float>(pcm.rate))) *
                          static_cast<size_t>(pcm.channels);
    if (pcm.samples.size() <= window) return Rms(pcm.samples);
    // Running sum over hops of a quarter window.
    double best = 0;
    // Windows under four samples would otherwise give a step of 0 and an endless loop.
    const size_t hop = std::max<size_t>(1, window / 4);
    for (size_t start = 0; start + window <= pcm.samples.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i) sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
        best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(best / static_cast<double>(window)));
}

void NormaliseLoudness(Pcm& pcm, float targetRms, float windowSeconds) {
    // Measuring the loudest stretch keeps a short sound with a long quiet tail from being raised
    // too far.
    const float rms = WindowRms(pcm, windowSeconds);
    if (rms > 1e-9f) ApplyGainSoftLimited(pcm, targetRms / rms);
}

void FadeEdges(Pcm& pcm, float fadeInSeconds, float fadeOutSeconds) {
    const size_t frames = pcm.Frames();
    const size_t in = std::min(frames, static_cast<size_t>(fadeInSeconds * static_cast<float>(pcm.rate)));
    const size_t out = std::min(frames, static_cast<size_t>(fadeOutSeconds * static_cast<float>(pcm.rate)));
    for (size_t f = 0; f < in; ++f)
        for (int c = 0; c < pcm.channels; ++c) pcm.At(f, c) *= static_cast<float>(f) / static_cast<float>(in);
    for (size_t f = 0; f < out; ++f)
        for (int c = 0; c < pcm.channels; ++c)
            pcm.At(frames - 1 - f, c) *= static_cast<float>(f) / static_cast<float>(out);
}

void Reverb(Pcm& pcm, float wet, float decaySeconds, uint32_t seed) {
    RoomReverb room(pcm.rate, pcm.channels, wet, decaySeconds, seed);
    room.Process(pcm.samples.data(), pcm.Frames());
}

// keep_ and pass_ add up to 1, so the damping darkens the echoes without changing a steady level.
// At 22050 the exponent is 2, giving keep 0.4 * 0.4 = 0.16 and pass 0.84.
RoomReverb::RoomReverb(int rate, int channels, float wet, float decaySeconds, uint32_t seed)
    : channels_(channels), wet_(wet), dry_(1 - wet * 0.5f),
      // The tail's darkening is a one-pole low-pass: at a lower rate it keeps the same corner.
      keep_(rate == 44100 ? 0.4f : std::pow(0.4f, 44100.0f / static_cast<float>(rate))),
      pass_(rate == 44100 ? 0.6f : 1 - keep_), ch_(static_cast<size_t>(channels)) {
    // Four parallel combs into two allpasses per channel, lengths spread a little per side.
    static constexpr std::array<float, 4> kComb{0.0297f, 0.0371f, 0.0411f, 0.0437f};
    static constexpr std::array<float, 2> kAllpass{0.005f, 0.0017f};
    Noise spread(seed);
    for (int c = 0; c < channels; ++c) {
        Channel& ch = ch_[static_cast<size_t>(c)];
        std::array<size_t, 6> size{};
        for (size_t i = 0; i < 4; ++i) {
            // Without noise the first comb at 44100 is 1309 samples in channel 0 and, 2% longer,
            // 1335 in channel 1; unequal lengths keep the two sides' echoes from lining up.
            const float len = kComb[i] * (1.0f + 0.03f * spread.White() + 0.02f * static_cast<float>(c));
            size[i] = std::max<size_t>(1, static_cast<size_t>(len * static_cast<float>(rate)));
            // The loss per trip that takes an echo down to 0.001, or -60 dB, after decaySeconds,
            // damping aside. A 0.0297 s comb with a 1 s decay keeps about 0.81 each trip and makes
            // about 34 trips.
            ch.fb[i] = std::pow(0.001f, len / std::max(decaySeconds, 0.05f));
            ch.damp[i] = 0;
        }
        for (size_t i = 0; i < 2; ++i)
            size[4 + i] = std::max<size_t>(1, static_cast<size_t>(kAllpass[i] * static_cast<float>(rate)));
        size_t total = 0;
        for (size_t n : size) total += n;
        // All six lines share one buffer, and begin, at and end point into it, so it must get its
        // full size first and not be resized afterwards.
        ch.lines.assign(total, 0.0f);
        float* base = ch.lines.data();
        for (size_t i = 0; i < 6; ++i) {
            ch.begin[i] = ch.at[i] = base;
            base += size[i];
            ch.end[i] = base;
        }
    }
}

// Works in place on count interleaved frames. Line positions and damping carry over between calls,
// so a sound sent in consecutive blocks comes out as if sent whole.
void RoomReverb::Process(float* frames, size_t count) {
    const size_t stride = static_cast<size_t>(channels_);
    const float wet = wet_, dry = dry_, keep = keep_, pass = pass_;
    for (size_t c = 0; c < ch_.size(); ++c) {
        // The inner loop walks plain pointers, kept in locals.
        Channel& ch = ch_[c];
        float *at[6], *begin[6], *end[6];
        for (size_t i = 0; i < 6; ++i) at[i] = ch.at[i], begin[i] = ch.begin[i], end[i] = ch.end[i];
        float damp[4] = {ch.damp[0], ch.damp[1], ch.damp[2], ch.damp[3]};
        float* x = frames + c;
        for (size_t f = 0; f < count; ++f, x += stride) {
            const float in = *x;
            float sum = 0;
            for (size_t i = 0; i < 4; ++i) {
                const float y = *at[i];
                damp[i] = y * pass + damp[i] * keep;  // darker tail
                *at[i] = in + damp[i] * ch.fb[i];
                if (++at[i] == end[i]) at[i] = begin[i];
                sum += y;
            }
            float y = sum * 0.25f;
            for (size_t i = 4; i < 6; ++i) {
                const float d = *at[i];
                *at[i] = y + d * 0.5f;
                // The store above needs the incoming y, so y is replaced only after it.
                y = d - y * 0.5f;
                if (++at[i] == end[i]) at[i] = begin[i];
            }
            *x = in * dry + y * wet;
        }
        for (size_t i = 0; i < 6; ++i) ch.at[i] = at[i];
        for (size_t i = 0; i < 4; ++i) ch.damp[i] = damp[i];
    }
}

void MakeSeamless(Pcm& pcm, float tailSeconds) {
    const size_t frames = pcm.Frames();
    size_t tail = static_cast<size_t>(tailSeconds * static_cast<float>(pcm.rate));
    if (tail == 0 || tail * 2 >= frames) return;
    // With 1000 frames and a tail of 100 the loop is 900 long. Frame 0 becomes nearly all old
    // frame 900, which is what followed frame 899, so the jump back carries on smoothly.
    const size_t body = frames - tail;
    for (size_t f = 0; f < tail; ++f) {
        const float t = (static_cast<float>(f) + 0.5f) / static_cast<float>(tail);
        const float fadeIn = std::sin(t * kTau / 4), fadeOut = std::cos(t * kTau / 4);
        for (int c = 0; c < pcm.channels; ++c) pcm.At(f, c) = pcm.At(f, c) * fadeIn + pcm.At(body + f, c) * fadeOut;
    }
    pcm.samples.resize(body * pcm.channels);
}

// newSource must give the same sound each time it is called, since the head comes from the first
// pass and the rest from the second. Only one block and the head are held here as floats.
std::vector<int16_t> WriteLoop(int rate, int channels, size_t frames, float tailSeconds, float targetRms,
                               const std::function<BlockMaker()>& newSource, size_t blockFrames) {
    const size_t ch = static_cast<size_t>(channels == 2 ? 2 : 1);
    size_t tail = static_cast<size_t>(tailSeconds * static_cast<float>(rate));
    if (tail == 0 || tail * 2 >= frames) tail = 0;  // too short to fold: kept whole, as MakeSeamless does
    const size_t body = frames - tail;
    blockFrames = std::max<size_t>(1, blockFrames);
    std::vector<float> block(blockFrames * ch);
    // Runs the sound from its start through `until` frames, high-passed against DC, handing
    // each block to `use` (its first frame, its frame count).
    const auto run = [&](size_t until, const auto& use) {
        const BlockMaker make = newSource();
        std::vector<Biquad> dc(ch, Biquad::HighPass(static_cast<float>(rate), 25, 0.7f));
        for (size_t first = 0; first < until; first += blockFrames) {
            const size_t n = std::min(blockFrames, until - first);
            std::fill(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n * ch), 0.0f);
            make(block.data(), first, n);
            for (size_t c = 0; c < ch; ++c) {
                Biquad hp = dc[c];
                for (size_t f = 0; f < n; ++f) block[f * ch + c] = hp.Process(block[f * ch + c]);
                dc[c] = hp;
            }
            use(first, n);
        }
    };
    // First pass: the head as it is once the tail is folded over it, and the loop's level.
    std::vector<float> head(tail * ch);
    // The middle is not touched by the fold, so it can be summed at once; the head has to wait
    // until the tail has been mixed in.
    double restSquares = 0;
    run(frames, [&](size_t first, size_t n) {
        for (size_t f = first; f < first + n; ++f) {
            const float* y = block.data() + (f - first) * ch;
            if (f < tail) {
                std::copy(y, y + ch, head.begin() + static_cast<std::ptrdiff_t>(f * ch));
            } else if (f < body) {
                for (size_t c = 0; c < ch; ++c) restSquares += static_cast<double>(y[c]) * y[c];
            } else {
                const size_t g = f - body;
                const float t = (static_cast<float>(g) + 0.5f) / static_cast<float>(tail);
                const float fadeIn = std::sin(t * kTau / 4), fadeOut = std::cos(t * kTau / 4);
                for (size_t c = 0; c < ch; ++c) head[g * ch + c] = head[g * ch + c] * fadeIn + y[c] * fadeOut;
            }
        }
    });
    double squares = 0;
    for (float v : head) squares += static_cast<double>(v) * v;
    squares += restSquares;
    const size_t count = body * ch;
    const float rms = count > 0 ? static_cast<float>(std::sqrt(squares / static_cast<double>(count))) : 0.0f;
    const bool even = rms > 1e-9f;
    const float gain = even ? targetRms / rms : 1.0f;
    const auto level = [&](float v) { return AudioClip::ToPcm(even ? SoftLimit(v * gain) : v); };
    // Second pass: the rest of the loop, written as it comes; the tail is not needed again.
    std::vector<int16_t> out(count);
    std::transform(head.begin(), head.end(), out.begin(), level);
    head = {};
    // Starts from frame 0 again, though the head is already written, because the source and the
    // filters must pass through it to reach the same state.
    run(body, [&](size_t first, size_t n) {
        for (size_t f = std::max(first, tail); f < first + n; ++f)
            for (size_t c = 0; c < ch; ++c) out[f * ch + c] = level(block[(f - first) * ch + c]);
    });
    return out;
}

// unit_ leaves room for sounds louder than full scale while their final level is still unknown: a
// headroom of 4 stores them at a quarter of kPcmScale. Less than 1 counts as 1.
LoopWriter::LoopWriter(int rate, int channels, float seconds, float tailSeconds, float headroom)
    : rate_(rate), channels_(channels == 2 ? 2 : 1),
      total_(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate))),
      tail_(static_cast<size_t>(tailSeconds * static_cast<float>(rate))),
      unit_(AudioClip::kPcmScale / std::max(headroom, 1.0f)) {
    if (tail_ == 0 || tail_ * 2 >= total_) tail_ = 0;  // too short to fold: kept whole, as MakeSeamless does
    body_ = total_ - tail_;
    for (int c = 0; c < channels_; ++c) dc_.push_back(Biquad::HighPass(static_cast<float>(rate), 25, 0.7f));
    out_.assign(body_ * static_cast<size_t>(channels_), 0);
}

int16_t LoopWriter::Keep(float v) {
    const float scaled = v * unit_;
    if (!(std::fabs(scaled) < 32767.0f)) {  // past the headroom, or not a number
        saturated_ = true;
        return std::isfinite(scaled) ? static_cast<int16_t>(scaled < 0 ? -32767 : 32767) : 0;
    }
    // The cast cuts towards zero, so the added half makes it round to nearest: -2.6 becomes -3.1,
    // then -3.
    return static_cast<int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
}

// Blocks must arrive in order, and all total_ frames must come before Finish, because the head
// joins sumSquares_ only as the tail is folded over it. Anything beyond total_ is dropped.
void LoopWriter::Push(const float* frames, size_t count) {
    const size_t ch = static_cast<size_t>(channels_);
    count = std::min(count, total_ - at_);
    for (size_t c = 0; c < ch; ++c) {
        Biquad dc = dc_[c];
        double sum = 0;
        for (size_t i = 0, f = at_; i < count; ++i, ++f) {
            const float y = dc.Process(frames[i * ch + c]);
            if (f < body_) {
                out_[f * ch + c] = Keep(y);
                // The head is summed once the tail has been folded over it.
                if (f >= tail_) sum += static_cast<double>(y) * y;
            } else {
                const size_t g = f - body_;
                const float t = (static_cast<float>(g) + 0.5f) / static_cast<float>(tail_);
                int16_t& head = out_[g * ch + c];
                // The head frame is already stored, as the tail is shorter than half the sound;
                // dividing by unit_ brings it back to the scale of y.
                const float v = static_cast<float>(head) / unit_ * std::sin(t * kTau / 4) + y * std::cos(t * kTau / 4);
                head = Keep(v);
                sum += static_cast<double>(v) * v;
            }
        }
        dc_[c] = dc;
        sumSquares_ += sum;
    }
    at_ += count;
}

std::vector<int16_t> LoopWriter::Finish(float targetRms) {
    const double count = static_cast<double>(out_.size());
    const float rms = count > 0 ? static_cast<float>(std::sqrt(sumSquares_ / count)) : 0.0f;
    const float gain = (rms > 1e-9f ? targetRms / rms : 1.0f) / unit_;
    for (int16_t& s : out_) s = AudioClip::ToPcm(SoftLimit(static_cast<float>(s) * gain));
    // Moves the samples out of the writer, so Finish can give the loop only once.
    return std::move(out_);
}

}  // namespace ll::synth
