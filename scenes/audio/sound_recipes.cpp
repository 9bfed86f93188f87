#include "scenes/audio/sound_recipes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ll::sounds {

using synth::Biquad;
using synth::kTau;
using synth::Noise;
using synth::Osc;

namespace {
size_t Frame(const Pcm& p, float t) { return static_cast<size_t>(std::max(0.0f, t) * static_cast<float>(p.rate)); }

// Adds a mono value to every channel of a frame.
void Put(Pcm& p, size_t frame, float v) {
    if (frame >= p.Frames()) return;
    for (int c = 0; c < p.channels; ++c) p.At(frame, c) += v;
}
}  // namespace

float NoiseLevel(const Pcm& p) { return p.rate == kRate ? 1.0f : std::sqrt(static_cast<float>(p.rate) / kRate); }

Pcm Mono(float seconds, int rate) { return Pcm(rate, 1, seconds); }
Pcm Stereo(float seconds, int rate) { return Pcm(rate, 2, seconds); }

void AddTap(Pcm& p, float start, float freq, float q, float decay, float gain, uint32_t seed) {
    Noise n(seed);
    const float rate = static_cast<float>(p.rate), level = NoiseLevel(p);
    Biquad bp = Biquad::BandPass(rate, freq, q);
    const size_t s = Frame(p, start), len = Frame(p, decay * 7);
    // The decay as a running product: no exp per sample.
    const float fall = std::exp(-1.0f / (decay * rate));
    float env = 1;
    for (size_t f = 0; f < len; ++f) {
        const float t = static_cast<float>(f) / rate;
        Put(p, s + f, gain * bp.Process(level * n.White()) * env * std::min(1.0f, t * 4000));
        env *= fall;
    }
}

void AddPing(Pcm& p, float start, float freq, float decay, float gain, float drop) {
    const size_t s = Frame(p, start), len = Frame(p, decay * 7);
    double phase = 0;
    float env = 1;
    const float rate = static_cast<float>(p.rate);
    const float fall = std::exp(-1.0f / (decay * rate));
    for (size_t f = 0; f < len; ++f) {
        const float t = static_cast<float>(f) / rate;
        phase += freq * (1 - drop * (1 - env)) / rate;
        Put(p, s + f, gain * env * synth::FastSine(static_cast<float>(phase)) * std::min(1.0f, t * 8000));
        env *= fall;
    }
}

void AddThump(Pcm& p, float start, float freq, float decay, float gain, uint32_t seed) {
    Noise n(seed);
    const float rate = static_cast<float>(p.rate), level = NoiseLevel(p);
    Biquad lp = Biquad::LowPass(rate, freq * 3, 0.8f);
    const size_t s = Frame(p, start), len = Frame(p, decay * 6);
    double phase = 0;
    // Three decays as running products (the body, the pitch sweep, the noise): no exp per sample.
    const float fallBody = std::exp(-1.0f / (decay * rate)), fallSweep = std::exp(-1.0f / (decay * 0.15f * rate)),
                fallNoise = std::exp(-1.0f / (decay * 0.3f * rate));
    float env = 1, sweep = 1, noise = 1;
    for (size_t f = 0; f < len; ++f) {
        const float t = static_cast<float>(f) / rate;
        phase += freq * (1 + 1.5f * sweep) / rate;
        const float body = synth::FastSine(static_cast<float>(phase));
        Put(p, s + f, gain * env * (body + 0.5f * lp.Process(level * n.White()) * noise) * std::min(1.0f, t * 2000));
        env *= fallBody;
        sweep *= fallSweep;
        noise *= fallNoise;
    }
}

void AddCreak(Pcm& p, float start, float seconds, float rateLo, float rateHi, float pitch, float gain, uint32_t seed) {
    const float rate = static_cast<float>(p.rate);
    Noise n(seed);
    // Wood: a few resonances above the pulse rate, stretched unevenly.
    const float modes[] = {1.0f, 2.31f, 3.97f, 6.2f};
    const float qs[] = {9, 12, 14, 10};
    std::vector<Biquad> body;
    for (int i = 0; i < 4; ++i) body.push_back(Biquad::BandPass(rate, pitch * modes[i], qs[i]));
    const float wobble = n.Uniform(0.6f, 1.6f), offset = n.Uniform(0, kTau);
    // A one-sample pulse rings a resonance harder at a lower rate: scaled, it rings the same.
    const float kick = p.rate == kRate ? 1.0f : rate / kRate;
    const size_t s = Frame(p, start), len = Frame(p, seconds);
    float phase = 0;
    for (size_t f = 0; f < len; ++f) {
        const float t = static_cast<float>(f) / rate, u = t / seconds;
        const float shape = 0.5f + 0.5f * synth::FastSine(wobble * u + offset / kTau);
        const float pulseRate = rateLo + (rateHi - rateLo) * shape * (0.85f + 0.3f * (n.White() * 0.5f + 0.5f));
        phase += pulseRate / rate;
        float pulse = 0;
        if (phase >= 1) {
            phase -= 1;
            pulse = (0.6f + 0.4f * n.White()) * kick;
        }
        float v = 0;
        for (int i = 0; i < 4; ++i) v += body[i].Process(pulse) / static_cast<float>(i + 1);
        const float env = synth::Ahr(t, seconds * 0.15f, seconds * 0.5f, seconds * 0.35f);
        Put(p, s + f, gain * 4 * v * env);
    }
}

void AddSwish(Pcm& p, float start, float seconds, float f0, float f1, float q, float gain, float attack,
              uint32_t seed) {
    const float rate = static_cast<float>(p.rate);
    Noise n(seed);
    const float level = NoiseLevel(p);
    Biquad bp = Biquad::BandPass(rate, f0, q);
    const size_t s = Frame(p, start), len = Frame(p, seconds);
    const float a = seconds * attack, r = seconds * (1 - attack) * 0.7f, h = seconds - a - r;
    for (size_t f = 0; f < len; ++f) {
        const float t = static_cast<float>(f) / rate;
        if (f % 64 == 0) bp.SetBandPass(rate, f0 * std::pow(f1 / f0, t / seconds), q);
        Put(p, s + f, gain * bp.Process(level * n.White()) * synth::Ahr(t, a, h, r));
    }
}

void AddCrackle(Pcm& p, float start, float seconds, float grainsPerSecond, float fLo, float fHi, float gain,
                uint32_t seed) {
    Noise n(seed);
    const int grains = std::max(1, static_cast<int>(grainsPerSecond * seconds));
    for (int g = 0; g < grains; ++g) {
        const float at = start + n.Uniform(0, seconds);
        AddTap(p, at, n.Uniform(fLo, fHi), n.Uniform(1.5f, 4.0f), n.Uniform(0.002f, 0.01f),
               gain * n.Uniform(0.3f, 1.0f), n.Next());
    }
}

void AddBubbles(Pcm& p, float start, float seconds, float perSecond, float fLo, float fHi, float gain, uint32_t seed) {
    const float rate = static_cast<float>(p.rate);
    Noise n(seed);
    const int count = std::max(1, static_cast<int>(perSecond * seconds));
    for (int b = 0; b < count; ++b) {
        const float at = start + n.Uniform(0, seconds), freq = n.Uniform(fLo, fHi);
        const float decay = n.Uniform(0.01f, 0.04f), amp = gain * n.Uniform(0.3f, 1.0f);
        const size_t s = Frame(p, at), len = Frame(p, decay * 6);
        // Phase kept in 0..1 and the pitch's rise as a step added per sample: the inner loop
        // has no division and no wide phase.
        float phase = 0, inc = freq / rate;
        const float rise = freq * 40 / (rate * rate);  // a bubble's pitch rises as it closes
        const float fall = std::exp(-1.0f / (decay * rate));
        float env = amp;
        const size_t end = std::min(len, s < p.Frames() ? p.Frames() - s : 0);
        for (size_t f = 0; f < end; ++f) {
            phase += inc;
            phase -= static_cast<float>(static_cast<int>(phase));
            inc += rise;
            const float v = env * synth::FastSine(phase);
            for (int c = 0; c < p.channels; ++c) p.At(s + f, c) += v;
            env *= fall;
        }
    }
}

void AddBell(Pcm& p, float start, float freq, float decay, float gain, bool inharmonic) {
    const float rate = static_cast<float>(p.rate);
    const float ratios[2][4] = {{1, 2, 3, 4.2f}, {1, 2.76f, 5.4f, 8.93f}};
    const float levels[4] = {1, 0.5f, 0.25f, 0.12f};
    for (int k = 0; k < 4; ++k) {
        const float f = freq * ratios[inharmonic ? 1 : 0][k];
        if (f > rate * 0.45f) continue;
        AddPing(p, start, f, decay / (1 + 0.6f * static_cast<float>(k)), gain * levels[k]);
    }
}

void AddDrone(Pcm& p, float start, float seconds, std::initializer_list<float> freqs, float detuneCents,
              float cutoff0, float cutoff1, float gain, float attack, float release, uint32_t seed) {
    const float rate = static_cast<float>(p.rate);
    Noise n(seed);
    const size_t s = Frame(p, start), len = Frame(p, seconds);
    const float detune = std::pow(2.0f, detuneCents / 1200.0f);
    for (int c = 0; c < p.channels; ++c) {
        std::vector<Osc> oscs;
        for (float f : freqs) {
            const float side = c == 0 ? 1.0f : 1.0f / detune;
            oscs.emplace_back(rate, f * detune * side, n.Uniform(0, 1));
            oscs.emplace_back(rate, f / detune * (c == 0 ? 1.0f : detune), n.Uniform(0, 1));
        }
        Biquad lp = Biquad::LowPass(rate, cutoff0, 1.1f);
        const float norm = 1.0f / std::sqrt(static_cast<float>(oscs.size()));
        for (size_t f = 0; f < len && s + f < p.Frames(); ++f) {
            const float t = static_cast<float>(f) / rate;
            if (f % 64 == 0) lp.SetLowPass(rate, cutoff0 * std::pow(cutoff1 / cutoff0, t / seconds), 1.1f);
            float v = 0;
            for (Osc& o : oscs) v += o.Saw();
            const float env = synth::Ahr(t, attack, std::max(0.0f, seconds - attack - release), release);
            p.At(s + f, c) += gain * norm * lp.Process(v) * env;
        }
    }
}

void AddScrape(Pcm& p, float start, float seconds, float baseFreq, float slide, float gain, uint32_t seed) {
    const float rate = static_cast<float>(p.rate);
    Noise n(seed);
    const float ratios[] = {1.0f, 1.47f, 2.09f, 2.83f, 3.61f};
    const float level = NoiseLevel(p);
    // The pressure's leak keeps its time at any rate.
    const float leak = p.rate == kRate ? 0.999f : std::pow(0.999f, static_cast<float>(kRate) / rate);
    const float push = p.rate == kRate ? 0.001f : 1 - leak;
    std::vector<Biquad> res(5);
    const size_t s = Frame(p, start), len = Frame(p, seconds);
    float grit = 0;
    for (size_t f = 0; f < len; ++f) {
        const float t = static_cast<float>(f) / rate, u = t / seconds;
        if (f % 64 == 0)
            for (int i = 0; i < 5; ++i) res[i].SetBandPass(rate, baseFreq * ratios[i] * (1 + slide * u), 60);
        // Uneven pressure: the noise comes in grainy bursts.
        grit = grit * leak + push * (n.White() > 0.7f ? 1.0f : 0.0f) * 8;
        const float x = level * n.White() * (0.3f + grit);
        float v = 0;
        for (int i = 0; i < 5; ++i) v += res[i].Process(x);
        Put(p, s + f, gain * 3 * v * synth::Ahr(t, seconds * 0.1f, seconds * 0.6f, seconds * 0.3f));
    }
}

void AddRumble(Pcm& p, float start, float seconds, float cutoff, float gain, float attack, float release,
               uint32_t seed) {
    const float rate = static_cast<float>(p.rate);
    synth::BrownNoise brown(seed, rate);
    Biquad lp = Biquad::LowPass(rate, cutoff, 0.9f);
    const size_t s = Frame(p, start), len = Frame(p, seconds);
    for (size_t f = 0; f < len; ++f) {
        const float t = static_cast<float>(f) / rate;
        Put(p, s + f, gain * lp.Process(brown.Next()) * synth::Ahr(t, attack, seconds - attack - release, release));
    }
}

void AddPluck(Pcm& p, float start, float freq, float decay, float gain, float brightness, float pan) {
    const float rate = static_cast<float>(p.rate);
    const size_t s = Frame(p, start), len = Frame(p, decay * 4);
    const float left = std::sqrt(0.5f * (1 - pan)) * 1.41421356f, right = std::sqrt(0.5f * (1 + pan)) * 1.41421356f;
    // Each harmonic is a rotating phasor with its own decay: no sin or exp per sample.
    struct Partial {
        double re = 1, im = 0, rotRe = 1, rotIm = 0, level = 0, fall = 1;
    };
    Partial parts[4];
    int count = 0;
    for (int k = 1; k <= 4; ++k) {
        const double f = freq * k * 1.0007;
        if (f > rate * 0.45) break;
        Partial& q = parts[count++];
        q.rotRe = std::cos(kTau * f / rate);
        q.rotIm = std::sin(kTau * f / rate);
        q.level = std::pow(brightness, static_cast<float>(k - 1));
        q.fall = std::exp(-static_cast<double>(k) / (decay * rate));
    }
    for (size_t f = 0; f < len && s + f < p.Frames(); ++f) {
        double v = 0;
        for (int k = 0; k < count; ++k) {
            Partial& q = parts[k];
            v += q.im * q.level;
            const double re = q.re * q.rotRe - q.im * q.rotIm;
            q.im = q.re * q.rotIm + q.im * q.rotRe;
            q.re = re;
            q.level *= q.fall;
        }
        const float out = gain * static_cast<float>(v) * std::min(1.0f, static_cast<float>(f) * (1500.0f / rate));
        if (p.channels == 1) {
            p.At(s + f) += out;
        } else {
            p.At(s + f, 0) += out * left;
            p.At(s + f, 1) += out * right;
        }
    }
}

void AddGlass(Pcm& p, float start, float seconds, float freq, float gain, float tremoloHz, float pan) {
    const float rate = static_cast<float>(p.rate);
    const size_t s = Frame(p, start), len = Frame(p, seconds);
    const float left = std::sqrt(0.5f * (1 - pan)) * 1.41421356f, right = std::sqrt(0.5f * (1 + pan)) * 1.41421356f;
    Osc o(rate, freq), o2(rate, freq * 1.0035f);
    for (size_t f = 0; f < len && s + f < p.Frames(); ++f) {
        const float t = static_cast<float>(f) / rate;
        const float env = synth::Ahr(t, seconds * 0.35f, seconds * 0.2f, seconds * 0.45f);
        const float v = gain * env * (0.75f + 0.25f * synth::FastSine(tremoloHz * t)) * 0.5f * (o.Sine() + o2.Sine());
        if (p.channels == 1) {
            p.At(s + f) += v;
        } else {
            p.At(s + f, 0) += v * left;
            p.At(s + f, 1) += v * right;
        }
    }
}

void FinishEffectPcm(Pcm& p, float loudness) {
    const float rate = static_cast<float>(p.rate);
    // Remove any DC the filters left, then fade the edges.
    for (int c = 0; c < p.channels; ++c) {
        Biquad hp = Biquad::HighPass(rate, 25, 0.7f);
        for (size_t f = 0; f < p.Frames(); ++f) p.At(f, c) = hp.Process(p.At(f, c));
    }
    synth::FadeEdges(p, 0.002f, std::min(0.05f, p.Seconds() * 0.2f));
    synth::NormaliseLoudness(p, loudness);
}

ClipRef FinishEffect(Pcm& p, const char* name, float loudness) {
    FinishEffectPcm(p, loudness);
    return p.ToClip(name);
}

void FinishLoopPcm(Pcm& p, float tailSeconds, float rms) {
    const float rate = static_cast<float>(p.rate);
    for (int c = 0; c < p.channels; ++c) {
        Biquad hp = Biquad::HighPass(rate, 25, 0.7f);
        for (size_t f = 0; f < p.Frames(); ++f) p.At(f, c) = hp.Process(p.At(f, c));
    }
    synth::MakeSeamless(p, tailSeconds);
    synth::NormaliseRms(p, rms);
}

ClipRef FinishLoop(Pcm& p, const char* name, float tailSeconds, float rms) {
    FinishLoopPcm(p, tailSeconds, rms);
    return p.ToClip(name);
}

}  // namespace ll::sounds
