/*
 * Synthesises sounds from noise, filters and oscillators, either mixed at once into a Pcm buffer
 * or queued on a Score that is rendered in blocks. Events remember how many of their frames are
 * done, so blocks must arrive in order and without gaps, and an event sounds only once. A Score
 * runs its events first, each adding to the block, then its stages, which work on the mix. Recipes
 * that exist in both forms share one event class; the Pcm form runs it over a single block as long
 * as the buffer. The Finish functions come last, once the mix is complete.
 */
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
// Negative times become frame 0, since casting a negative float to size_t is undefined. Fractions
// are cut off: 0.5 s at 44100 is frame 22050.
size_t Frame(const Pcm& p, float t) { return static_cast<size_t>(std::max(0.0f, t) * static_cast<float>(p.rate)); }

// Adds a mono value to every channel of a frame.
void Put(Pcm& p, size_t frame, float v) {
    // Recipes may ring past the end of the buffer; that part is dropped here, so their loops need
    // no limit of their own.
    if (frame >= p.Frames()) return;
    for (int c = 0; c < p.channels; ++c) p.At(frame, c) += v;
}
void Put(Block& b, size_t frame, float v) {
    // This checks against the end of the whole sound, not of the block. The caller has to keep the
    // frame inside the block, which Reach and the running frame count do together.
    if (frame >= b.total) return;
    for (int c = 0; c < b.channels; ++c) b.At(frame, c) += v;
}

// Takes the Score's shape or a whole-buffer block, so an event gets its start and length in frames
// before any block is rendered.
size_t FrameAt(const Block& shape, float t) {
    return static_cast<size_t>(std::max(0.0f, t) * static_cast<float>(shape.rate));
}
// How far into an event starting at frame `start` this block reaches (at most `len` frames).
size_t Reach(const Block& b, size_t start, size_t len) { return b.End() <= start ? 0 : std::min(len, b.End() - start); }
// The same, for events that stop at the end of the sound.
size_t ReachInside(const Block& b, size_t start, size_t len) {
    // Cuts the event at the sound's last frame first, then at the block's end. Events that write
    // without Put need this, because nothing else would stop them at total.
    return start >= b.total ? 0 : Reach(b, start, std::min(len, b.total - start));
}

// Makes an event into a whole buffer at once.
void RenderWhole(Pcm& p, SoundEvent&& event) {
    // The event is used up by this one call: its frame count, filters and envelopes have moved on,
    // so it is taken as an rvalue.
    Block b = WholeOf(p);
    event.Render(b);
}

// White noise through a band-pass under a decaying envelope. It lasts seven decay times, by which
// point the envelope is at e^-7, about 0.001, so the cut is not heard.
class Tap final : public SoundEvent {
public:
    // Members are initialised in the order they are declared, not the order written here: bp_ and
    // fall_ read rate_, so rate_ must stay declared ahead of them. The decay must be above zero,
    // as it is a divisor.
    Tap(const Block& shape, float start, float freq, float q, float decay, float gain, uint32_t seed)
        : n_(seed), rate_(static_cast<float>(shape.rate)), level_(NoiseLevel(shape.rate)),
          bp_(Biquad::BandPass(rate_, freq, q)), s_(FrameAt(shape, start)), len_(FrameAt(shape, decay * 7)),
          // The decay as a running product: no exp per sample.
          fall_(std::exp(-1.0f / (decay * rate_))), gain_(gain) {}
    void Render(Block& b) override {
        // f_ is kept between calls, so the loop resumes where the last block stopped. An event
        // starting at frame 1000 and 500 long does 200 frames in a block ending at 1200 and the
        // other 300 in the next one that reaches 1500.
        for (const size_t to = Reach(b, s_, len_); f_ < to; ++f_) {
            const float t = static_cast<float>(f_) / rate_;
            // The last factor ramps up over the first 0.25 ms, so the sudden start doesn't click.
            Put(b, s_ + f_, gain_ * bp_.Process(level_ * n_.White()) * env_ * std::min(1.0f, t * 4000));
            env_ *= fall_;
        }
    }

private:
    Noise n_;
    float rate_, level_;
    Biquad bp_;
    size_t s_, len_, f_ = 0;
    float fall_, gain_, env_ = 1;
};

// A sine whose pitch drops fast onto freq, with a burst of low-passed noise at the front. The
// noise and the sweep die sooner than the body, at 0.3 and 0.15 of its decay time.
class Thump final : public SoundEvent {
public:
    Thump(const Block& shape, float start, float freq, float decay, float gain, uint32_t seed)
        : n_(seed), rate_(static_cast<float>(shape.rate)), level_(NoiseLevel(shape.rate)),
          lp_(Biquad::LowPass(rate_, freq * 3, 0.8f)), s_(FrameAt(shape, start)), len_(FrameAt(shape, decay * 6)),
          // Three decays as running products (the body, the pitch sweep, the noise): no exp per sample.
          fallBody_(std::exp(-1.0f / (decay * rate_))), fallSweep_(std::exp(-1.0f / (decay * 0.15f * rate_))),
          fallNoise_(std::exp(-1.0f / (decay * 0.3f * rate_))), freq_(freq), gain_(gain) {}
    void Render(Block& b) override {
        for (const size_t to = Reach(b, s_, len_); f_ < to; ++f_) {
            const float t = static_cast<float>(f_) / rate_;
            // The phase counts whole turns, not radians. With sweep_ starting at 1 the pitch
            // begins at 2.5 times freq: for 60 Hz it falls from 150 Hz towards 60.
            phase_ += freq_ * (1 + 1.5f * sweep_) / rate_;
            const float body = synth::FastSine(static_cast<float>(phase_));
            Put(b, s_ + f_,
                gain_ * env_ * (body + 0.5f * lp_.Process(level_ * n_.White()) * noise_) * std::min(1.0f, t * 2000));
            env_ *= fallBody_;
            sweep_ *= fallSweep_;
            noise_ *= fallNoise_;
        }
    }

private:
    Noise n_;
    float rate_, level_;
    Biquad lp_;
    size_t s_, len_, f_ = 0;
    // Never wrapped, so it is a double: the small step per sample would lose precision against a
    // growing float.
    double phase_ = 0;
    float fallBody_, fallSweep_, fallNoise_, freq_, gain_, env_ = 1, sweep_ = 1, noise_ = 1;
};

// Band-passed noise whose centre glides from f0 to f1 over the event, shaped by attack, hold and
// release.
class Swish final : public SoundEvent {
public:
    // The three envelope times add up to seconds: the attack takes its share, the release 70% of
    // the rest, the hold what remains. For 1 s and an attack of 0.2 that is 0.2, 0.24 and 0.56 s.
    // h_ is computed from a_ and r_, so it must stay declared after them.
    Swish(const Block& shape, float start, float seconds, float f0, float f1, float q, float gain, float attack,
          uint32_t seed)
        : rate_(static_cast<float>(shape.rate)), n_(seed), level_(NoiseLevel(shape.rate)),
          bp_(Biquad::BandPass(rate_, f0, q)), s_(FrameAt(shape, start)), len_(FrameAt(shape, seconds)),
          a_(seconds * attack), r_(seconds * (1 - attack) * 0.7f), h_(seconds - a_ - r_), seconds_(seconds), f0_(f0),
          f1_(f1), q_(q), gain_(gain) {}
    void Render(Block& b) override {
        for (const size_t to = Reach(b, s_, len_); f_ < to; ++f_) {
            const float t = static_cast<float>(f_) / rate_;
            // The glide is geometric, so equal times cover equal musical intervals: from 200 to
            // 800 Hz it passes 400 halfway. f0 and f1 must both be above zero. Retuning every 64
            // frames saves a pow per sample, and counting the event's own frames keeps the
            // retuning points the same however the sound is cut into blocks.
            if (f_ % 64 == 0) bp_.SetBandPass(rate_, f0_ * std::pow(f1_ / f0_, t / seconds_), q_);
            Put(b, s_ + f_, gain_ * bp_.Process(level_ * n_.White()) * synth::Ahr(t, a_, h_, r_));
        }
    }

private:
    float rate_;
    Noise n_;
    float level_;
    Biquad bp_;
    size_t s_, len_, f_ = 0;
    float a_, r_, h_, seconds_, f0_, f1_, q_, gain_;
};

// Random short grains of high noise, each a tap, added one after another.
class Crackle final : public SoundEvent {
public:
    // All the grains are drawn here, so rendering uses no randomness beyond each tap's own noise.
    // A grain may start right at the end of the span and ring on for up to 70 ms more, seven times
    // the longest decay of 0.01 s.
    Crackle(const Block& shape, float start, float seconds, float grainsPerSecond, float fLo, float fHi, float gain,
            uint32_t seed) {
        Noise n(seed);
        // At 40 grains a second, half a second gives 20; a span too short for one still gets a
        // single grain.
        const int grains = std::max(1, static_cast<int>(grainsPerSecond * seconds));
        for (int g = 0; g < grains; ++g) {
            const float at = start + n.Uniform(0, seconds);
            taps_.push_back(Tap(shape, at, n.Uniform(fLo, fHi), n.Uniform(1.5f, 4.0f), n.Uniform(0.002f, 0.01f),
                                gain * n.Uniform(0.3f, 1.0f), n.Next()));
        }
    }
    void Render(Block& b) override {
        for (Tap& tap : taps_) tap.Render(b);
    }

private:
    std::vector<Tap> taps_;
};

// Detuned saws through a sweeping low-pass; each channel its own voices.
class Drone final : public SoundEvent {
public:
    // Each channel gets two saws per frequency and a low-pass of its own. The random start phases
    // keep the saws from all jumping at the same instant.
    Drone(const Block& shape, float start, float seconds, std::initializer_list<float> freqs, float detuneCents,
          float cutoff0, float cutoff1, float gain, float attack, float release, uint32_t seed)
        : rate_(static_cast<float>(shape.rate)), s_(FrameAt(shape, start)), len_(FrameAt(shape, seconds)),
          seconds_(seconds), cutoff0_(cutoff0), cutoff1_(cutoff1), gain_(gain), attack_(attack), release_(release) {
        Noise n(seed);
        const float detune = std::pow(2.0f, detuneCents / 1200.0f);
        for (int c = 0; c < shape.channels; ++c) {
            std::vector<Osc>& oscs = oscs_.emplace_back();
            for (float f : freqs) {
                const float side = c == 0 ? 1.0f : 1.0f / detune;
                oscs.emplace_back(rate_, f * detune * side, n.Uniform(0, 1));
                oscs.emplace_back(rate_, f / detune * (c == 0 ? 1.0f : detune), n.Uniform(0, 1));
            }
            lp_.push_back(Biquad::LowPass(rate_, cutoff0, 1.1f));
        }
    }
    void Render(Block& b) override {
        const size_t to = ReachInside(b, s_, len_);
        for (size_t c = 0; c < oscs_.size(); ++c) {
            std::vector<Osc>& oscs = oscs_[c];
            Biquad& lp = lp_[c];
            // Saws with unrelated phases add up in power, not in amplitude, so the sum is divided
            // by the root of their number: 3 frequencies make 6 saws and a factor of about 0.41.
            const float norm = 1.0f / std::sqrt(static_cast<float>(oscs.size()));
            // A local counter, because every channel has to cover the same frames; f_ moves on
            // only after the last channel is done.
            for (size_t f = f_; f < to; ++f) {
                const float t = static_cast<float>(f) / rate_;
                if (f % 64 == 0) lp.SetLowPass(rate_, cutoff0_ * std::pow(cutoff1_ / cutoff0_, t / seconds_), 1.1f);
                float v = 0;
                for (Osc& o : oscs) v += o.Saw();
                // The hold is clamped at zero for an attack and release that together are longer
                // than the event; the event still stops at seconds.
                const float env = synth::Ahr(t, attack_, std::max(0.0f, seconds_ - attack_ - release_), release_);
                // Writes straight to the channel without Put and its end check, so the range must
                // come from ReachInside.
                b.At(s_ + f, static_cast<int>(c)) += gain_ * norm * lp.Process(v) * env;
            }
        }
        // Reach is zero for blocks that end before the event starts; the max keeps the count from
        // ever going back.
        f_ = std::max(f_, to);
    }

private:
    float rate_;
    size_t s_, len_, f_ = 0;
    float seconds_, cutoff0_, cutoff1_, gain_, attack_, release_;
    std::vector<std::vector<Osc>> oscs_;
    std::vector<Biquad> lp_;
};

// Noise through high, narrow, sliding resonances, in grainy bursts of pressure.
class Scrape final : public SoundEvent {
public:
    // leak_ is a factor per sample, so at another rate it is raised to the ratio of the rates: at
    // half of kRate it becomes 0.999 squared, about 0.998, and a burst fades in the same time.
    // push_ complements it and is computed from leak_, which must stay declared first.
    Scrape(const Block& shape, float start, float seconds, float baseFreq, float slide, float gain, uint32_t seed)
        : rate_(static_cast<float>(shape.rate)), n_(seed), level_(NoiseLevel(shape.rate)),
          // The pressure's leak keeps its time at any rate.
          leak_(shape.rate == kRate ? 0.999f : std::pow(0.999f, static_cast<float>(kRate) / rate_)),
          push_(shape.rate == kRate ? 0.001f : 1 - leak_), res_(5), s_(FrameAt(shape, start)),
          len_(FrameAt(shape, seconds)), seconds_(seconds), baseFreq_(baseFreq), slide_(slide), gain_(gain) {}
    void Render(Block& b) override {
        static constexpr float kRatios[] = {1.0f, 1.47f, 2.09f, 2.83f, 3.61f};
        for (const size_t to = Reach(b, s_, len_); f_ < to; ++f_) {
            const float t = static_cast<float>(f_) / rate_, u = t / seconds_;
            // The five filters are default-built and get their first tuning here at frame 0,
            // before any Process call. A slide of 0.3 ends with every resonance 1.3 times as high
            // as it began.
            if (f_ % 64 == 0)
                for (int i = 0; i < 5; ++i) res_[i].SetBandPass(rate_, baseFreq_ * kRatios[i] * (1 + slide_ * u), 60);
            // Uneven pressure: the noise comes in grainy bursts.
            grit_ = grit_ * leak_ + push_ * (n_.White() > 0.7f ? 1.0f : 0.0f) * 8;
            // A running average of hits worth 8 or 0, so grit_ stays between 0 and 8. The added
            // 0.3 keeps a faint hiss going between bursts. This is a second noise draw, separate
            // from the one that decides the hits.
            const float x = level_ * n_.White() * (0.3f + grit_);
            float v = 0;
            for (int i = 0; i < 5; ++i) v += res_[i].Process(x);
            Put(b, s_ + f_, gain_ * 3 * v * synth::Ahr(t, seconds_ * 0.1f, seconds_ * 0.6f, seconds_ * 0.3f));
        }
    }

private:
    float rate_;
    Noise n_;
    float level_, leak_, push_;
    std::vector<Biquad> res_;
    size_t s_, len_, f_ = 0;
    float seconds_, baseFreq_, slide_, gain_, grit_ = 0;
};

// A few decaying harmonics, each a rotating phasor with its own decay: no sin or exp per sample.
class Pluck final : public SoundEvent {
public:
    // The gains keep the total power the same wherever the sound is placed: pan 0 gives 1 and 1,
    // pan 1 gives 0 and 1.41. The pan must lie within -1 to 1, or a square root goes negative.
    Pluck(const Block& shape, float start, float freq, float decay, float gain, float brightness, float pan)
        : rate_(static_cast<float>(shape.rate)), s_(FrameAt(shape, start)), len_(FrameAt(shape, decay * 4)),
          left_(std::sqrt(0.5f * (1 - pan)) * 1.41421356f), right_(std::sqrt(0.5f * (1 + pan)) * 1.41421356f),
          gain_(gain) {
        for (int k = 1; k <= 4; ++k) {
            const double f = freq * k * 1.0007;
            // Partials close to half the sample rate would fold back as false tones. At 44100 the
            // limit is 19845 Hz, so a 6000 Hz note keeps three partials and drops the fourth, near
            // 24000.
            if (f > rate_ * 0.45) break;
            Partial& q = parts_[count_++];
            q.rotRe = std::cos(kTau * f / rate_);
            q.rotIm = std::sin(kTau * f / rate_);
            q.level = std::pow(brightness, static_cast<float>(k - 1));
            // Harmonic k fades k times as fast as the first, so the note grows duller as it rings.
            // The first is at e^-4, about 0.02, when the event ends.
            q.fall = std::exp(-static_cast<double>(k) / (decay * rate_));
        }
    }
    void Render(Block& b) override {
        for (const size_t to = ReachInside(b, s_, len_); f_ < to; ++f_) {
            double v = 0;
            for (int k = 0; k < count_; ++k) {
                Partial& q = parts_[k];
                v += q.im * q.level;
                // One turn of the phasor by a complex multiplication. The new re is held aside
                // because im still needs the old one.
                const double re = q.re * q.rotRe - q.im * q.rotIm;
                q.im = q.re * q.rotIm + q.im * q.rotRe;
                q.re = re;
                q.level *= q.fall;
            }
            const float out = gain_ * static_cast<float>(v) * std::min(1.0f, static_cast<float>(f_) * (1500.0f / rate_));
            b.AddPanned(s_ + f_, out, left_, right_);
        }
    }

private:
    struct Partial {
        // Starting at re 1 and im 0 makes the output, taken from im, begin at zero. Doubles keep
        // the repeated rotation from drifting in size or pitch.
        double re = 1, im = 0, rotRe = 1, rotIm = 0, level = 0, fall = 1;
    };
    float rate_;
    size_t s_, len_, f_ = 0;
    float left_, right_, gain_;
    Partial parts_[4];
    int count_ = 0;
};

// Two sines a hair apart, slow attack and release, a little tremolo.
class Glass final : public SoundEvent {
public:
    // The second sine is 0.35% higher, so the pair beats slowly: at 400 Hz about 1.4 times a
    // second.
    Glass(const Block& shape, float start, float seconds, float freq, float gain, float tremoloHz, float pan)
        : rate_(static_cast<float>(shape.rate)), s_(FrameAt(shape, start)), len_(FrameAt(shape, seconds)),
          left_(std::sqrt(0.5f * (1 - pan)) * 1.41421356f), right_(std::sqrt(0.5f * (1 + pan)) * 1.41421356f),
          o_(rate_, freq), o2_(rate_, freq * 1.0035f), seconds_(seconds), gain_(gain), tremoloHz_(tremoloHz) {}
    void Render(Block& b) override {
        for (const size_t to = ReachInside(b, s_, len_); f_ < to; ++f_) {
            const float t = static_cast<float>(f_) / rate_;
            const float env = synth::Ahr(t, seconds_ * 0.35f, seconds_ * 0.2f, seconds_ * 0.45f);
            // The tremolo swings the level between 0.5 and 1, so it never reaches silence, and the
            // 0.5 averages the two sines.
            const float v =
                gain_ * env * (0.75f + 0.25f * synth::FastSine(tremoloHz_ * t)) * 0.5f * (o_.Sine() + o2_.Sine());
            b.AddPanned(s_ + f_, v, left_, right_);
        }
    }

private:
    float rate_;
    size_t s_, len_, f_ = 0;
    float left_, right_;
    Osc o_, o2_;
    float seconds_, gain_, tremoloHz_;
};
}  // namespace

// White noise of a given amplitude spreads its power up to half the sample rate, so at a lower
// rate more of it falls into any one band. The root of the ratio evens that out: at half of kRate
// the factor is 0.71.
float NoiseLevel(int rate) { return rate == kRate ? 1.0f : std::sqrt(static_cast<float>(rate) / kRate); }
float NoiseLevel(const Pcm& p) { return NoiseLevel(p.rate); }

// The block points into p's own samples, so p must outlive it and must not be resized while it is
// in use.
Block WholeOf(Pcm& p) {
    Block b;
    b.rate = p.rate;
    b.channels = p.channels;
    b.total = b.count = p.Frames();
    b.data = p.samples.data();
    return b;
}

// Only the shape is set up, without sample data. Events read rate, channels and total from it when
// they are added; Render gets its data from the block passed in.
Score::Score(int rate, int channels, float seconds) {
    const Pcm shape(rate, channels, 0);
    shape_.rate = shape.rate;
    shape_.channels = shape.channels;
    // As many frames as a buffer of this length has.
    shape_.total = static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate));
}

namespace {
class Room final : public SoundEvent {
public:
    Room(const Block& shape, float wet, float decaySeconds, uint32_t seed)
        : room_(shape.rate, shape.channels, wet, decaySeconds, seed) {}
    // Works in place on whatever the events have already mixed into the block. The reverb lives as
    // long as the stage, so its tail can carry over from one block to the next.
    void Render(Block& b) override { room_.Process(b.data, b.count); }

private:
    synth::RoomReverb room_;
};
}  // namespace

void Score::Reverb(float wet, float decaySeconds, uint32_t seed) {
    Then(std::make_unique<Room>(shape_, wet, decaySeconds, seed));
}

// Events add to the block and don't clear it, so it should hold silence on entry. Stages have to
// follow all the events, since they process the finished mix in the order they were added.
void Score::Render(Block& b) {
    for (const std::unique_ptr<SoundEvent>& e : events_) e->Render(b);
    for (const std::unique_ptr<SoundEvent>& stage : stages_) stage->Render(b);
}

std::vector<int16_t> WriteLoop(const Block& shape, float tailSeconds, float rms, std::function<Score()> newScore) {
    // A Score can be played only once, so what is handed over is a way to build new ones: each
    // call of the outer lambda starts again from a fresh score.
    return synth::WriteLoop(shape.rate, shape.channels, shape.total, tailSeconds, rms,
                            [newScore = std::move(newScore)]() -> synth::BlockMaker {
                                // A Score owns its events through unique_ptr and can't be copied;
                                // the shared_ptr lets the block lambda be copied, with all copies
                                // advancing the same score.
                                auto score = std::make_shared<Score>(newScore());
                                return [score](float* frames, size_t first, size_t count) {
                                    // The shape supplies rate, channels and total; the position,
                                    // size and memory of this block are filled in for each call.
                                    Block b = score->Shape();
                                    b.first = first;
                                    b.count = count;
                                    b.data = frames;
                                    score->Render(b);
                                };
                            });
}

Pcm Score::RenderWhole() {
    Pcm p(shape_.rate, shape_.channels, 0);
    // Sized from the shape's frame count and not from seconds again, so the buffer matches exactly
    // what the events were measured against. The zeros are the silence they add to.
    p.samples.assign(shape_.total * static_cast<size_t>(shape_.channels), 0.0f);
    Block b = WholeOf(p);
    Render(b);
    return p;
}

// Nothing sounds yet: the event is only queued, with its frames worked out from the score's rate.
// The other Score recipes below work the same way.
void AddTap(Score& s, float start, float freq, float q, float decay, float gain, uint32_t seed) {
    s.Add(std::make_unique<Tap>(s.Shape(), start, freq, q, decay, gain, seed));
}
void AddThump(Score& s, float start, float freq, float decay, float gain, uint32_t seed) {
    s.Add(std::make_unique<Thump>(s.Shape(), start, freq, decay, gain, seed));
}
void AddSwish(Score& s, float start, float seconds, float f0, float f1, float q, float gain, float attack,
              uint32_t seed) {
    s.Add(std::make_unique<Swish>(s.Shape(), start, seconds, f0, f1, q, gain, attack, seed));
}
void AddCrackle(Score& s, float start, float seconds, float grainsPerSecond, float fLo, float fHi, float gain,
                uint32_t seed) {
    s.Add(std::make_unique<Crackle>(s.Shape(), start, seconds, grainsPerSecond, fLo, fHi, gain, seed));
}
void AddDrone(Score& s, float start, float seconds, std::initializer_list<float> freqs, float detuneCents,
              float cutoff0, float cutoff1, float gain, float attack, float release, uint32_t seed) {
    s.Add(std::make_unique<Drone>(s.Shape(), start, seconds, freqs, detuneCents, cutoff0, cutoff1, gain, attack,
                                  release, seed));
}
void AddScrape(Score& s, float start, float seconds, float baseFreq, float slide, float gain, uint32_t seed) {
    s.Add(std::make_unique<Scrape>(s.Shape(), start, seconds, baseFreq, slide, gain, seed));
}
void AddPluck(Score& s, float start, float freq, float decay, float gain, float brightness, float pan) {
    s.Add(std::make_unique<Pluck>(s.Shape(), start, freq, decay, gain, brightness, pan));
}
void AddGlass(Score& s, float start, float seconds, float freq, float gain, float tremoloHz, float pan) {
    s.Add(std::make_unique<Glass>(s.Shape(), start, seconds, freq, gain, tremoloHz, pan));
}

Pcm Mono(float seconds, int rate) { return Pcm(rate, 1, seconds); }
Pcm Stereo(float seconds, int rate) { return Pcm(rate, 2, seconds); }

// Rendered at once and added to what the buffer already holds, so recipes can be layered by
// calling them one after another.
void AddTap(Pcm& p, float start, float freq, float q, float decay, float gain, uint32_t seed) {
    RenderWhole(p, Tap(WholeOf(p), start, freq, q, decay, gain, seed));
}

void AddPing(Pcm& p, float start, float freq, float decay, float gain, float drop) {
    const size_t s = Frame(p, start), len = Frame(p, decay * 7);
    double phase = 0;
    float env = 1;
    const float rate = static_cast<float>(p.rate);
    const float fall = std::exp(-1.0f / (decay * rate));
    for (size_t f = 0; f < len; ++f) {
        const float t = static_cast<float>(f) / rate;
        // The pitch follows the envelope down: with a drop of 0.2, a 1000 Hz ping starts at 1000
        // and settles towards 800 as it fades.
        phase += freq * (1 - drop * (1 - env)) / rate;
        Put(p, s + f, gain * env * synth::FastSine(static_cast<float>(phase)) * std::min(1.0f, t * 8000));
        env *= fall;
    }
}

void AddThump(Pcm& p, float start, float freq, float decay, float gain, uint32_t seed) {
    RenderWhole(p, Thump(WholeOf(p), start, freq, decay, gain, seed));
}

// Builds a creak as wood slipping and sticking: single-sample pulses at an uneven rate strike four
// resonances, whose ringing makes the tone. rateLo and rateHi set how fast the pulses come, pitch
// where the lowest resonance sits.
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
        // A slow swing between 0 and 1 that makes 0.6 to 1.6 turns over the creak, started at a
        // random point so that seeds differ in how they rise and fall.
        const float shape = 0.5f + 0.5f * synth::FastSine(wobble * u + offset / kTau);
        const float pulseRate = rateLo + (rateHi - rateLo) * shape * (0.85f + 0.3f * (n.White() * 0.5f + 0.5f));
        phase += pulseRate / rate;
        float pulse = 0;
        if (phase >= 1) {
            // Subtracting 1 instead of resetting keeps the leftover fraction, so the pulses hold
            // their average rate.
            phase -= 1;
            pulse = (0.6f + 0.4f * n.White()) * kick;
        }
        float v = 0;
        // Higher resonances are mixed in at a half, a third and a quarter of the lowest one's
        // level. The filters run on every sample, as they ring between pulses.
        for (int i = 0; i < 4; ++i) v += body[i].Process(pulse) / static_cast<float>(i + 1);
        const float env = synth::Ahr(t, seconds * 0.15f, seconds * 0.5f, seconds * 0.35f);
        Put(p, s + f, gain * 4 * v * env);
    }
}

void AddSwish(Pcm& p, float start, float seconds, float f0, float f1, float q, float gain, float attack,
              uint32_t seed) {
    RenderWhole(p, Swish(WholeOf(p), start, seconds, f0, f1, q, gain, attack, seed));
}

void AddCrackle(Pcm& p, float start, float seconds, float grainsPerSecond, float fLo, float fHi, float gain,
                uint32_t seed) {
    RenderWhole(p, Crackle(WholeOf(p), start, seconds, grainsPerSecond, fLo, fHi, gain, seed));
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
        // Added to the step on each sample, this raises the pitch by 40 times freq per second: a
        // 500 Hz bubble is at 900 Hz after 0.02 s.
        const float rise = freq * 40 / (rate * rate);  // a bubble's pitch rises as it closes
        const float fall = std::exp(-1.0f / (decay * rate));
        float env = amp;
        // Samples are written directly below, without Put, so the length is cut to the buffer
        // here; a bubble starting past the end gets zero frames, which also avoids an unsigned
        // underflow.
        const size_t end = std::min(len, s < p.Frames() ? p.Frames() - s : 0);
        for (size_t f = 0; f < end; ++f) {
            phase += inc;
            // The phase is never negative, so cutting it to an int takes off the whole turns.
            phase -= static_cast<float>(static_cast<int>(phase));
            inc += rise;
            const float v = env * synth::FastSine(phase);
            for (int c = 0; c < p.channels; ++c) p.At(s + f, c) += v;
            env *= fall;
        }
    }
}

// Four pings, the higher ones quieter and shorter: with a decay of 1 s they get 1, 0.63, 0.45 and
// 0.36 s. The inharmonic ratios give a metallic clang, the others a clearer note.
void AddBell(Pcm& p, float start, float freq, float decay, float gain, bool inharmonic) {
    const float rate = static_cast<float>(p.rate);
    const float ratios[2][4] = {{1, 2, 3, 4.2f}, {1, 2.76f, 5.4f, 8.93f}};
    const float levels[4] = {1, 0.5f, 0.25f, 0.12f};
    for (int k = 0; k < 4; ++k) {
        const float f = freq * ratios[inharmonic ? 1 : 0][k];
        // Left out because it would fold back below half the sample rate as a false tone.
        if (f > rate * 0.45f) continue;
        AddPing(p, start, f, decay / (1 + 0.6f * static_cast<float>(k)), gain * levels[k]);
    }
}

void AddDrone(Pcm& p, float start, float seconds, std::initializer_list<float> freqs, float detuneCents,
              float cutoff0, float cutoff1, float gain, float attack, float release, uint32_t seed) {
    RenderWhole(p, Drone(WholeOf(p), start, seconds, freqs, detuneCents, cutoff0, cutoff1, gain, attack, release, seed));
}

void AddScrape(Pcm& p, float start, float seconds, float baseFreq, float slide, float gain, uint32_t seed) {
    RenderWhole(p, Scrape(WholeOf(p), start, seconds, baseFreq, slide, gain, seed));
}

void AddRumble(Pcm& p, float start, float seconds, float cutoff, float gain, float attack, float release,
               uint32_t seed) {
    const float rate = static_cast<float>(p.rate);
    synth::BrownNoise brown(seed, rate);
    Biquad lp = Biquad::LowPass(rate, cutoff, 0.9f);
    const size_t s = Frame(p, start), len = Frame(p, seconds);
    for (size_t f = 0; f < len; ++f) {
        const float t = static_cast<float>(f) / rate;
        // The hold is whatever attack and release leave of seconds, so the two together should not
        // exceed it.
        Put(p, s + f, gain * lp.Process(brown.Next()) * synth::Ahr(t, attack, seconds - attack - release, release));
    }
}

void AddPluck(Pcm& p, float start, float freq, float decay, float gain, float brightness, float pan) {
    RenderWhole(p, Pluck(WholeOf(p), start, freq, decay, gain, brightness, pan));
}

void AddGlass(Pcm& p, float start, float seconds, float freq, float gain, float tremoloHz, float pan) {
    RenderWhole(p, Glass(WholeOf(p), start, seconds, freq, gain, tremoloHz, pan));
}

void FinishEffectPcm(Pcm& p, float loudness) {
    const float rate = static_cast<float>(p.rate);
    // Remove any DC the filters left, then fade the edges.
    for (int c = 0; c < p.channels; ++c) {
        // A filter remembers past samples, so each channel gets its own.
        Biquad hp = Biquad::HighPass(rate, 25, 0.7f);
        for (size_t f = 0; f < p.Frames(); ++f) p.At(f, c) = hp.Process(p.At(f, c));
    }
    // The fade-out is 50 ms, or a fifth of the sound if that is shorter: 20 ms for a 0.1 s sound.
    // It follows the high-pass, so the filter can't disturb the faded edges, and comes before the
    // level is set, so the loudness is measured on the final shape.
    synth::FadeEdges(p, 0.002f, std::min(0.05f, p.Seconds() * 0.2f));
    synth::NormaliseLoudness(p, loudness);
}

ClipRef FinishEffect(Pcm& p, const char* name, float loudness) {
    FinishEffectPcm(p, loudness);
    return p.ToClip(name);
}

// No edge fades here, unlike for effects: they would leave a dip at every repeat. The join is made
// by MakeSeamless instead.
void FinishLoopPcm(Pcm& p, float tailSeconds, float rms) {
    const float rate = static_cast<float>(p.rate);
    for (int c = 0; c < p.channels; ++c) {
        Biquad hp = Biquad::HighPass(rate, 25, 0.7f);
        for (size_t f = 0; f < p.Frames(); ++f) p.At(f, c) = hp.Process(p.At(f, c));
    }
    synth::MakeSeamless(p, tailSeconds);
    // Comes last so that the level is measured on the loop as it will play, after the join has
    // changed its samples.
    synth::NormaliseRms(p, rms);
}

ClipRef FinishLoop(Pcm& p, const char* name, float tailSeconds, float rms) {
    FinishLoopPcm(p, tailSeconds, rms);
    return p.ToClip(name);
}

}  // namespace ll::sounds
