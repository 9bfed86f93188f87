// What a room sounds like when nothing happens: long beds (room tone, far traffic, a fridge, a
// neighbour's television through the wall, wind at the window) and the small things that happen
// now and then (pipes knocking and gurgling, steps upstairs, a door somewhere in the block, a car
// going past, the fridge's relay). The beds are long loops of different lengths made on the sound
// workers; the room's ambience plays them together and drops the small things in at random, so
// nothing comes round again in a way the ear can follow.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/clip_synth.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/audio/sound_recipes.h"

namespace ll::sounds {

using synth::Biquad;
using synth::Noise;

namespace {

constexpr float kBedTail = 3.0f;

// What each long sound keeps of the spectrum: what comes through a wall or a window has nothing
// left above a couple of kilohertz (8 kHz keeps everything within 60 dB of it); the room's air
// keeps its hiss to 6 kHz (what lay above was 40 dB under the rumble, and every octave below
// sounds within 0.5 dB of the hiss kept to 8 kHz); the wind at the window is bright noise and
// keeps almost all of it (to 16 kHz: above 12 kHz it is only 30 dB under its loudest octave).
constexpr int kThroughWallRate = 8000;
constexpr int kAirRate = 12000;
constexpr int kWindRate = 32000;
constexpr int kIncidentRate = 11025;

// A slow random value in lo..hi: eases towards a new target every `minGap..maxGap` seconds.
class Wander {
public:
    Wander(float rate, uint32_t seed, float lo, float hi, float minGap, float maxGap)
        : n_(seed), lo_(lo), hi_(hi), minGap_(minGap), maxGap_(maxGap), step_(1.0f / rate) {
        from_ = to_ = n_.Uniform(lo, hi);
        Next();
    }
    float Step() {
        t_ += step_;
        if (t_ >= gap_) {
            t_ -= gap_;
            Next();
        }
        const float u = t_ / gap_;
        const float ease = 0.5f - 0.5f * std::cos(u * synth::kTau * 0.5f);
        return from_ + (to_ - from_) * ease;
    }

private:
    void Next() {
        from_ = to_;
        to_ = n_.Uniform(lo_, hi_);
        gap_ = n_.Uniform(minGap_, maxGap_);
    }
    Noise n_;
    float lo_, hi_, minGap_, maxGap_, step_, from_ = 0, to_ = 0, gap_ = 1, t_ = 0;
};

// Two low-passes in a row: what is left of a sound after a wall or a floor.
class Wall {
public:
    Wall(float rate, float cutoff)
        : a_(Biquad::LowPass(rate, cutoff, 0.6f)), b_(Biquad::LowPass(rate, cutoff * 1.4f, 0.7f)) {}
    float Process(float x) { return b_.Process(a_.Process(x)); }

private:
    Biquad a_, b_;
};

void ThroughWall(Pcm& p, float cutoff) {
    for (int c = 0; c < p.channels; ++c) {
        Wall wall(static_cast<float>(p.rate), cutoff);
        for (size_t f = 0; f < p.Frames(); ++f) p.At(f, c) = wall.Process(p.At(f, c));
    }
}

// The room beds are made a block at a time straight into the clip's 16-bit samples (LoopWriter):
// each is a generator that fills the next frames per call, made afresh for every take.

// The air of a still room: dark noise that breathes a little, different on each side.
class RoomTone {
public:
    explicit RoomTone(const synth::LoopWriter& w)
        : channels_(w.Channels()), airLevel_(0.025f * std::sqrt(static_cast<float>(w.Rate()) / kRate)) {
        const float rate = static_cast<float>(w.Rate());
        for (int c = 0; c < channels_; ++c) {
            brown_.emplace_back(811 + c, rate);
            hiss_.emplace_back(813 + c);
            lp_.push_back(Biquad::LowPass(rate, 260, 0.7f));
            air_.push_back(Biquad::HighPass(rate, 3000, 0.7f));
            level_.emplace_back(rate, 815 + c, 0.7f, 1.15f, 2.5f, 6.0f);
        }
    }
    // Fills `frames` interleaved frames; each channel runs on local copies of its state, so the
    // filters stay in registers.
    void operator()(float* out, size_t frames) {
        for (int c = 0; c < channels_; ++c) {
            synth::BrownNoise brown = brown_[c];
            Noise hiss = hiss_[c];
            Biquad lp = lp_[c], air = air_[c];
            Wander level = level_[c];
            for (size_t f = 0; f < frames; ++f)
                out[f * channels_ + c] = level.Step() * (lp.Process(brown.Next()) + airLevel_ * air.Process(hiss.White()));
            brown_[c] = brown;
            hiss_[c] = hiss;
            lp_[c] = lp;
            air_[c] = air;
            level_[c] = level;
        }
    }

private:
    int channels_;
    float airLevel_;
    std::vector<synth::BrownNoise> brown_;
    std::vector<Noise> hiss_;
    std::vector<Biquad> lp_, air_;
    std::vector<Wander> level_;
};

// One car some way off: a swell of tyre and engine noise that crosses from one side to the other.
class DistantCar {
public:
    DistantCar(float rate, float noiseLevel, float start, float seconds, float pitch, float gain, float panFrom,
               float panTo, uint32_t seed)
        : engine_(seed, rate), tyres_(seed + 1), body_(Biquad::BandPass(rate, 110 * pitch, 0.9f)),
          hiss_(Biquad::BandPass(rate, 900 * pitch, 0.8f)), start_(static_cast<size_t>(start * rate)),
          len_(static_cast<size_t>(seconds * rate)), gain_(gain), tyreLevel_(0.25f * noiseLevel), panFrom_(panFrom),
          panTo_(panTo) {}
    size_t Start() const { return start_; }
    size_t End() const { return start_ + len_; }
    // Adds the car into the frame it has reached (frames must come in order, from Start to End).
    void Add(float* frame, int channels) {
        const float u = static_cast<float>(f_) / static_cast<float>(len_);
        const float swell = synth::FastSine(u * 0.5f);
        const float env = swell * swell * swell;  // far, near-ish, far
        const float v = gain_ * env * (body_.Process(engine_.Next()) + tyreLevel_ * env * hiss_.Process(tyres_.White()));
        if (channels == 1) {
            frame[0] += v;
        } else {
            const float pan = panFrom_ + (panTo_ - panFrom_) * u;
            frame[0] += v * std::sqrt(0.5f * (1 - pan)) * 1.41421356f;
            frame[1] += v * std::sqrt(0.5f * (1 + pan)) * 1.41421356f;
        }
        ++f_;
    }

private:
    synth::BrownNoise engine_;
    Noise tyres_;
    Biquad body_, hiss_;
    size_t start_, len_, f_ = 0;
    float gain_, tyreLevel_, panFrom_, panTo_;
};

void AddDistantCar(Pcm& p, float start, float seconds, float pitch, float gain, float panFrom, float panTo,
                   uint32_t seed) {
    DistantCar car(static_cast<float>(p.rate), NoiseLevel(p), start, seconds, pitch, gain, panFrom, panTo, seed);
    float frame[2];
    for (size_t f = car.Start(); f < car.End() && f < p.Frames(); ++f) {
        frame[0] = frame[1] = 0;
        car.Add(frame, p.channels);
        for (int c = 0; c < p.channels; ++c) p.At(f, c) += frame[c];
    }
}

// The town at night behind glass: a low steady wash and cars now and then, far off.
class Traffic {
public:
    explicit Traffic(const synth::LoopWriter& w) : channels_(w.Channels()) {
        const float rate = static_cast<float>(w.Rate());
        for (int c = 0; c < channels_; ++c) {
            brown_.emplace_back(821 + c, rate);
            lp_.push_back(Biquad::LowPass(rate, 140, 0.7f));
            level_.emplace_back(rate, 823 + c, 0.5f, 1.0f, 4.0f, 9.0f);
            wall_.emplace_back(rate, 900);
        }
        const float seconds = static_cast<float>(w.Frames()) / rate;
        const float noise = std::sqrt(rate / kRate);
        Noise n(825);
        for (float t = n.Uniform(0, 3); t < seconds - 2; t += n.Uniform(2.5f, 8.0f)) {
            const bool heavy = n.White() > 0.7f;  // now and then a bus or a lorry: lower, longer
            const float length = heavy ? n.Uniform(7, 11) : n.Uniform(4, 8);
            const float side = n.White() > 0 ? 1.0f : -1.0f;
            const float pitch = heavy ? n.Uniform(0.6f, 0.8f) : n.Uniform(0.85f, 1.3f);
            const float gain = n.Uniform(0.6f, 1.3f) * (heavy ? 1.3f : 1.0f);
            cars_.emplace_back(rate, noise, t, std::min(length, seconds - t), pitch, gain, -0.7f * side, 0.7f * side,
                               n.Next());
        }
    }
    void operator()(float* out, size_t frames) {
        const size_t ch = static_cast<size_t>(channels_);
        for (size_t c = 0; c < ch; ++c) {
            synth::BrownNoise brown = brown_[c];
            Biquad lp = lp_[c];
            Wander level = level_[c];
            for (size_t f = 0; f < frames; ++f) out[f * ch + c] = 0.6f * level.Step() * lp.Process(brown.Next());
            brown_[c] = brown;
            lp_[c] = lp;
            level_[c] = level;
        }
        for (size_t f = 0; f < frames; ++f, ++at_) {
            // Cars start in order: the ones under way are a short run from `next_`.
            while (next_ < cars_.size() && cars_[next_].End() <= at_) ++next_;
            for (size_t i = next_; i < cars_.size() && cars_[i].Start() <= at_; ++i)
                if (at_ < cars_[i].End()) cars_[i].Add(out + f * ch, channels_);
        }
        for (size_t c = 0; c < ch; ++c) {
            Wall wall = wall_[c];
            for (size_t f = 0; f < frames; ++f) out[f * ch + c] = wall.Process(out[f * ch + c]);
            wall_[c] = wall;
        }
    }

private:
    int channels_;
    std::vector<synth::BrownNoise> brown_;
    std::vector<Biquad> lp_;
    std::vector<Wander> level_;
    std::vector<Wall> wall_;
    std::vector<DistantCar> cars_;
    size_t next_ = 0, at_ = 0;
};

// A fridge in the next room: the compressor's hum (twice the mains and its overtones) with the
// motor's rattle, drifting a hair in pitch and level. The room's ambience switches it on and off.
class FridgeHum {
public:
    explicit FridgeHum(const synth::LoopWriter& w)
        : rate_(static_cast<float>(w.Rate())), noise_(std::sqrt(rate_ / kRate)), n_(831),
          rattle_(Biquad::BandPass(rate_, 420, 3.0f)), drift_(rate_, 833, 0.997f, 1.003f, 3.0f, 7.0f),
          level_(rate_, 835, 0.75f, 1.0f, 2.0f, 5.0f), buzz_(rate_, 837, 0.1f, 0.45f, 1.0f, 4.0f), wall_(rate_, 700) {}
    void operator()(float* out, size_t frames) {
        for (size_t f = 0; f < frames; ++f) {
            phase_ += 100.0 * drift_.Step() / rate_;
            phase_ -= std::floor(phase_);
            const float ph = static_cast<float>(phase_);
            float hum = 0;
            const float partials[5] = {1.0f, 0.55f, 0.35f, 0.18f, 0.1f};
            for (int k = 0; k < 5; ++k) hum += partials[k] * synth::FastSine(ph * static_cast<float>(k + 1));
            const float motor = rattle_.Process(noise_ * n_.White()) * (0.6f + 0.4f * synth::FastSine(ph));
            out[f] = wall_.Process(level_.Step() * (0.5f * hum + buzz_.Step() * motor));
        }
    }

private:
    float rate_, noise_;
    Noise n_;
    Biquad rattle_;
    Wander drift_, level_, buzz_;
    Wall wall_;
    double phase_ = 0;
};

// One stretch of the neighbour's programme: two voices taking turns, syllable by syllable (each
// drawn from the same noise once the one before has been spoken).
class Talk final : public SoundEvent {
public:
    Talk(const Score& score, float start, float seconds, float voicePitch, uint32_t seed)
        : n_(seed), rate_(static_cast<float>(score.Rate())), breath_(0.2f * NoiseLevel(score.Rate())),
          total_(score.Frames()), pitch_(voicePitch), t_(start), end_(std::min(start + seconds, score.Seconds() - 0.5f)) {
        Next();
    }
    void Render(Block& b) override {
        while (talking_) {
            for (const size_t to = ReachInsideSound(b); f_ < to; ++f_) {
                const float u = static_cast<float>(f_) / static_cast<float>(len_);
                voice_.SetFreq(f0_ * (1 + glide_ * u));
                const float src = voice_.Saw() + breath_ * n_.White();
                const float env = std::sin(u * synth::kTau * 0.5f);
                b.At(s_ + f_) += env * (form1_.Process(src) + 0.5f * form2_.Process(src));
            }
            if (f_ < Spoken()) return;  // the syllable goes on in the next block
            t_ += syllable_ + (n_.White() > 0.75f ? n_.Uniform(0.15f, 0.5f) : n_.Uniform(0.0f, 0.05f));
            Next();
        }
    }

private:
    void Next() {
        talking_ = t_ < end_;
        if (!talking_) return;
        syllable_ = n_.Uniform(0.12f, 0.28f);
        const float f0 = pitch_ * n_.Uniform(0.85f, 1.2f), f1 = n_.Uniform(350, 800), f2 = n_.Uniform(1000, 2000);
        f0_ = f0;
        form1_ = Biquad::BandPass(rate_, f1, 4);
        form2_ = Biquad::BandPass(rate_, f2, 6);
        voice_ = synth::Osc(rate_, f0);
        s_ = static_cast<size_t>(t_ * rate_);
        len_ = static_cast<size_t>(syllable_ * rate_);
        glide_ = n_.Uniform(-0.15f, 0.1f);
        f_ = 0;
    }
    // The syllable's frames inside the sound, and how far this block reaches into them.
    size_t Spoken() const { return s_ >= total_ ? 0 : std::min(len_, total_ - s_); }
    size_t ReachInsideSound(const Block& b) const { return b.End() <= s_ ? 0 : std::min(Spoken(), b.End() - s_); }

    Noise n_;
    float rate_, breath_;
    size_t total_;
    float pitch_, t_, end_;
    bool talking_ = false;
    float syllable_ = 0, f0_ = 0, glide_ = 0;
    Biquad form1_, form2_;
    synth::Osc voice_{1, 0};
    size_t s_ = 0, len_ = 1, f_ = 0;
};

void AddTalk(Score& p, float start, float seconds, float voicePitch, uint32_t seed) {
    p.Add(std::make_unique<Talk>(p, start, seconds, voicePitch, seed));
}

// Everything the score has made, through a wall (ThroughWall's two low-passes per channel).
class WallStage final : public SoundEvent {
public:
    WallStage(const Block& shape, float cutoff) {
        for (int c = 0; c < shape.channels; ++c) walls_.emplace_back(static_cast<float>(shape.rate), cutoff);
    }
    void Render(Block& b) override {
        for (size_t c = 0; c < walls_.size(); ++c) {
            Wall wall = walls_[c];
            for (size_t f = b.first; f < b.End(); ++f) b.At(f, static_cast<int>(c)) = wall.Process(b.At(f, static_cast<int>(c)));
            walls_[c] = wall;
        }
    }

private:
    std::vector<Wall> walls_;
};

// A neighbour's television through the wall: talk in turns, a jingle between programmes, and
// canned laughter now and then; only the low end makes it through.
Score NeighbourTv(int rate, int channels, float seconds) {
    Score p(rate, channels, seconds);
    Noise n(841);
    float t = 0.3f;
    bool second = false;
    while (t < p.Seconds() - 1) {
        const float roll = n.Uniform(0, 1);
        if (roll < 0.12f) {  // a jingle: a few low chords
            const float chord = n.Uniform(0.4f, 0.7f);
            const int roots[4] = {-21, -17, -14, -19};
            for (int i = 0; i < 4 && t < p.Seconds() - 1; ++i, t += chord)
                for (int k : {0, 4, 7})
                    AddPluck(p, t, 440.0f * std::pow(2.0f, static_cast<float>(roots[i] + k) / 12.0f), 0.6f, 0.35f, 0.5f);
        } else if (roll < 0.2f) {  // the studio laughs
            const float seconds = n.Uniform(1.0f, 2.0f);
            AddSwish(p, t, seconds, 500, 900, 1.2f, 0.8f, 0.2f, n.Next());
            AddCrackle(p, t, seconds, 40, 400, 1200, 0.5f, n.Next());
            t += seconds;
        } else {
            const float seconds = n.Uniform(1.0f, 4.0f);
            AddTalk(p, t, seconds, second ? n.Uniform(190, 230) : n.Uniform(100, 130), n.Next());
            second = !second;
            t += seconds;
        }
        t += n.Uniform(0.2f, 1.2f);
    }
    p.Then(std::make_unique<WallStage>(p.Shape(), 450));
    return p;
}

// Wind at a loose window: a band of noise whose centre and strength wander, whistling in gusts.
class Wind {
public:
    explicit Wind(const synth::LoopWriter& w)
        : channels_(w.Channels()), rate_(static_cast<float>(w.Rate())), level_(std::sqrt(rate_ / kRate)) {
        for (int c = 0; c < channels_; ++c) {
            n_.emplace_back(851 + c);
            band_.push_back(Biquad::BandPass(rate_, 400, 1.2f));
            whistle_.push_back(Biquad::BandPass(rate_, 1100, 18));
            centre_.emplace_back(rate_, 853 + c, 220, 650, 2.0f, 5.0f);
            gust_.emplace_back(rate_, 855 + c, 0.15f, 1.0f, 1.5f, 5.0f);
            tone_.emplace_back(rate_, 857 + c, 900, 1400, 3.0f, 7.0f);
        }
    }
    void operator()(float* out, size_t frames) {
        for (int c = 0; c < channels_; ++c) {
            Noise n = n_[c];
            Biquad band = band_[c], whistle = whistle_[c];
            Wander centre = centre_[c], gust = gust_[c], tone = tone_[c];
            const float rate = rate_, level = level_;
            for (size_t f = 0, at = at_; f < frames; ++f, ++at) {
                const float g = gust.Step(), cf = centre.Step(), tf = tone.Step();
                if (at % 64 == 0) {
                    band.SetBandPass(rate, cf, 1.2f);
                    whistle.SetBandPass(rate, tf, 18);
                }
                const float x = level * n.White();
                out[f * channels_ + c] = g * band.Process(x) + 0.6f * g * g * g * whistle.Process(x);
            }
            n_[c] = n;
            band_[c] = band;
            whistle_[c] = whistle;
            centre_[c] = centre;
            gust_[c] = gust;
            tone_[c] = tone;
        }
        at_ += frames;
    }

private:
    int channels_;
    float rate_, level_;
    std::vector<Noise> n_;
    std::vector<Biquad> band_, whistle_;
    std::vector<Wander> centre_, gust_, tone_;
    size_t at_ = 0;
};

// Runs a bed's generator into a LoopWriter; a take that went past the headroom (a louder bed
// than these ever are) is made again with more, so nothing is ever clipped.
template <class Generator>
std::vector<int16_t> WriteBed(int layer) {
    for (float headroom = 8;; headroom *= 4) {
        synth::LoopWriter w(BedRate(layer), BedChannels(layer), BedSeconds(layer) + kBedTail, kBedTail, headroom);
        Generator make(w);
        constexpr size_t kBlock = 512;
        float block[kBlock * 2];
        for (size_t f = 0; f < w.Frames(); f += kBlock) {
            const size_t n = std::min(kBlock, w.Frames() - f);
            make(block, n);
            w.Push(block, n);
        }
        if (!w.Saturated() || headroom >= 512) return w.Finish(SoundBank::kBedRms);
    }
}

std::vector<int16_t> Bed(int layer) {
    switch (static_cast<BedLayer>(std::clamp(layer, 0, static_cast<int>(BedLayer::Count) - 1))) {
        case BedLayer::RoomTone: return WriteBed<RoomTone>(layer);
        case BedLayer::Traffic: return WriteBed<Traffic>(layer);
        case BedLayer::Fridge: return WriteBed<FridgeHum>(layer);
        case BedLayer::NeighbourTv:
            // Events at random times over the whole loop: written down as a score, made in blocks.
            return WriteLoop(NeighbourTvScore().Shape(), kBedTail, SoundBank::kBedRms, NeighbourTvScore);
        default: return WriteBed<Wind>(layer);
    }
}

// An incident's empty buffer, at its kind's rate.
Pcm IncidentBuffer(Incident kind) {
    const int k = static_cast<int>(kind);
    return Mono(IncidentSeconds(k), IncidentRate(k));
}

Pcm PipeKnock(int v) {
    Noise n(861 + v);
    Pcm p = IncidentBuffer(Incident::PipeKnock);
    float t = 0.02f;
    const int knocks = 2 + v % 3;
    const float pitch = n.Uniform(160, 320);
    for (int i = 0; i < knocks; ++i) {
        AddBell(p, t, pitch * n.Uniform(0.95f, 1.05f), 0.12f, 0.5f, true);
        AddThump(p, t, 70, 0.05f, 0.8f, n.Next());
        t += n.Uniform(0.12f, 0.5f);
    }
    synth::Reverb(p, 0.3f, 0.8f, 862 + v);
    ThroughWall(p, 1400);
    return p;
}

Pcm PipeGurgle(int v) {
    Noise n(871 + v);
    Pcm p = IncidentBuffer(Incident::PipeGurgle);
    AddBubbles(p, 0.1f, 2.4f, n.Uniform(12, 25), 180, 520, 0.7f, n.Next());
    AddRumble(p, 0.0f, 2.8f, 200, 0.5f, 0.4f, 1.0f, n.Next());
    ThroughWall(p, 900);
    return p;
}

Pcm UpstairsSteps(int v) {
    Noise n(881 + v);
    Pcm p = IncidentBuffer(Incident::UpstairsSteps);
    const int steps = 4 + v * 2;
    const float pace = n.Uniform(0.5f, 0.7f);
    float t = 0.05f;
    for (int i = 0; i < steps && t < 5.0f; ++i, t += pace * n.Uniform(0.9f, 1.1f)) {
        AddThump(p, t, n.Uniform(55, 75), 0.07f, n.Uniform(0.6f, 1.0f), n.Next());
        if (n.White() > 0.6f) AddCreak(p, t + 0.03f, 0.35f, 40, 90, 300, 0.15f, n.Next());
    }
    ThroughWall(p, 320);
    return p;
}

Pcm DistantDoor(int v) {
    Noise n(891 + v);
    Pcm p = IncidentBuffer(Incident::DistantDoor);
    AddThump(p, 0.02f, n.Uniform(60, 85), 0.12f, 1.0f, n.Next());
    AddTap(p, 0.03f, 900, 2, 0.01f, 0.3f, n.Next());  // the latch
    synth::Reverb(p, 0.5f, 1.2f, 892 + v);
    ThroughWall(p, 500);
    return p;
}

Pcm CarPass(int v) {
    Noise n(901 + v);
    Pcm p = IncidentBuffer(Incident::CarPass);
    AddDistantCar(p, 0, p.Seconds(), n.Uniform(0.8f, 1.2f), 1.0f, 0, 0, n.Next());
    ThroughWall(p, 1000);
    return p;
}

Pcm FridgeClick(int v) {
    Noise n(911 + v);
    Pcm p = IncidentBuffer(Incident::FridgeRelay);
    AddTap(p, 0.01f, 1800, 3, 0.006f, 0.8f, n.Next());  // the relay
    AddRumble(p, 0.02f, 0.9f, 120, 0.6f, 0.02f, 0.7f, n.Next());  // the shudder as it starts or stops
    ThroughWall(p, 1200);
    return p;
}

}  // namespace

float BedSeconds(int layer) {
    // Lengths share no small factor, so two beds line up again only after hours.
    constexpr float kSeconds[static_cast<int>(BedLayer::Count)] = {41.0f, 53.0f, 37.0f, 59.0f, 47.0f};
    return kSeconds[std::clamp(layer, 0, static_cast<int>(BedLayer::Count) - 1)];
}

int BedChannels(int layer) {
    return layer == static_cast<int>(BedLayer::RoomTone) || layer == static_cast<int>(BedLayer::Traffic) ||
                   layer == static_cast<int>(BedLayer::Wind)
               ? 2
               : 1;
}

int BedRate(int layer) {
    switch (static_cast<BedLayer>(std::clamp(layer, 0, static_cast<int>(BedLayer::Count) - 1))) {
        case BedLayer::RoomTone: return kAirRate;
        case BedLayer::Wind: return kWindRate;
        default: return kThroughWallRate;  // traffic behind glass, the fridge, the neighbour's television
    }
}

const char* BedName(int layer) {
    constexpr const char* kNames[static_cast<int>(BedLayer::Count)] = {"bed room tone", "bed traffic", "bed fridge",
                                                                      "bed neighbour tv", "bed wind"};
    return kNames[std::clamp(layer, 0, static_cast<int>(BedLayer::Count) - 1)];
}

std::vector<int16_t> BedSamples(int layer) { return Bed(layer); }

Score NeighbourTvScore() {
    const int layer = static_cast<int>(BedLayer::NeighbourTv);
    return NeighbourTv(BedRate(layer), BedChannels(layer), BedSeconds(layer) + kBedTail);
}

float IncidentSeconds(int kind) {
    constexpr float kSeconds[static_cast<int>(Incident::Count)] = {2.2f, 3.0f, 5.5f, 2.0f, 7.0f, 1.2f};
    return kSeconds[std::clamp(kind, 0, static_cast<int>(Incident::Count) - 1)];
}

// Every incident comes through a wall or a floor (the last low-pass is at 1.4 kHz or below).
int IncidentRate(int) { return kIncidentRate; }

const char* IncidentName(int kind) {
    constexpr const char* kNames[static_cast<int>(Incident::Count)] = {
        "pipe knock", "pipe gurgle", "steps upstairs", "distant door", "car passing", "fridge relay"};
    return kNames[std::clamp(kind, 0, static_cast<int>(Incident::Count) - 1)];
}

Pcm IncidentPcm(int kind, int variant) {
    Pcm p = Mono(0.1f, IncidentRate(kind));
    switch (static_cast<Incident>(std::clamp(kind, 0, static_cast<int>(Incident::Count) - 1))) {
        case Incident::PipeKnock: p = PipeKnock(variant); break;
        case Incident::PipeGurgle: p = PipeGurgle(variant); break;
        case Incident::UpstairsSteps: p = UpstairsSteps(variant); break;
        case Incident::DistantDoor: p = DistantDoor(variant); break;
        case Incident::CarPass: p = CarPass(variant); break;
        default: p = FridgeClick(variant); break;
    }
    FinishEffectPcm(p, SoundBank::kIncidentRms);
    return p;
}

}  // namespace ll::sounds
