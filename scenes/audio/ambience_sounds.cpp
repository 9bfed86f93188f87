// What a room sounds like when nothing happens: long beds (room tone, far traffic, a fridge, a
// neighbour's television through the wall, wind at the window) and the small things that happen
// now and then (pipes knocking and gurgling, steps upstairs, a door somewhere in the block, a car
// going past, the fridge's relay). The beds are long loops of different lengths made on the sound
// workers; the room's ambience plays them together and drops the small things in at random, so
// nothing comes round again in a way the ear can follow.
#include <algorithm>
#include <cmath>

#include "engine/audio/clip_synth.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/audio/sound_recipes.h"

namespace ll::sounds {

using synth::Biquad;
using synth::Noise;

namespace {

constexpr float kBedTail = 3.0f;

// What each long sound keeps of the spectrum: what comes through a wall or a window has nothing
// left above a couple of kilohertz (a quarter of the effects' rate is plenty); the room's air
// and the wind keep their hiss up to 8 kHz.
constexpr int kThroughWallRate = 8000;
constexpr int kAirRate = 16000;
constexpr int kIncidentRate = 11025;

// A slow random value in lo..hi: eases towards a new target every `minGap..maxGap` seconds.
class Wander {
public:
    Wander(const Pcm& p, uint32_t seed, float lo, float hi, float minGap, float maxGap)
        : n_(seed), lo_(lo), hi_(hi), minGap_(minGap), maxGap_(maxGap), step_(1.0f / static_cast<float>(p.rate)) {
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
void ThroughWall(Pcm& p, float cutoff) {
    for (int c = 0; c < p.channels; ++c) {
        const float rate = static_cast<float>(p.rate);
        Biquad a = Biquad::LowPass(rate, cutoff, 0.6f), b = Biquad::LowPass(rate, cutoff * 1.4f, 0.7f);
        for (size_t f = 0; f < p.Frames(); ++f) p.At(f, c) = b.Process(a.Process(p.At(f, c)));
    }
}

// The air of a still room: dark noise that breathes a little, different on each side.
void RoomTone(Pcm& p) {
    const float rate = static_cast<float>(p.rate), airLevel = 0.025f * NoiseLevel(p);
    for (int c = 0; c < p.channels; ++c) {
        synth::BrownNoise brown(811 + c, rate);
        Noise hiss(813 + c);
        Biquad lp = Biquad::LowPass(rate, 260, 0.7f), air = Biquad::HighPass(rate, 3000, 0.7f);
        Wander level(p, 815 + c, 0.7f, 1.15f, 2.5f, 6.0f);
        for (size_t f = 0; f < p.Frames(); ++f)
            p.At(f, c) = level.Step() * (lp.Process(brown.Next()) + airLevel * air.Process(hiss.White()));
    }
}

// One car some way off: a swell of tyre and engine noise that crosses from one side to the other.
void AddDistantCar(Pcm& p, float start, float seconds, float pitch, float gain, float panFrom, float panTo,
                   uint32_t seed) {
    const float rate = static_cast<float>(p.rate), tyreLevel = 0.25f * NoiseLevel(p);
    synth::BrownNoise engine(seed, rate);
    Noise tyres(seed + 1);
    Biquad body = Biquad::BandPass(rate, 110 * pitch, 0.9f), hiss = Biquad::BandPass(rate, 900 * pitch, 0.8f);
    const size_t s = static_cast<size_t>(start * rate), len = static_cast<size_t>(seconds * rate);
    for (size_t f = 0; f < len && s + f < p.Frames(); ++f) {
        const float u = static_cast<float>(f) / static_cast<float>(len);
        const float env = std::pow(std::sin(u * synth::kTau * 0.5f), 3.0f);  // far, near-ish, far
        const float v = gain * env * (body.Process(engine.Next()) + tyreLevel * env * hiss.Process(tyres.White()));
        if (p.channels == 1) {
            p.At(s + f) += v;
        } else {
            const float pan = panFrom + (panTo - panFrom) * u;
            p.At(s + f, 0) += v * std::sqrt(0.5f * (1 - pan)) * 1.41421356f;
            p.At(s + f, 1) += v * std::sqrt(0.5f * (1 + pan)) * 1.41421356f;
        }
    }
}

// The town at night behind glass: a low steady wash and cars now and then, far off.
void Traffic(Pcm& p) {
    for (int c = 0; c < p.channels; ++c) {
        synth::BrownNoise brown(821 + c, static_cast<float>(p.rate));
        Biquad lp = Biquad::LowPass(static_cast<float>(p.rate), 140, 0.7f);
        Wander level(p, 823 + c, 0.5f, 1.0f, 4.0f, 9.0f);
        for (size_t f = 0; f < p.Frames(); ++f) p.At(f, c) += 0.6f * level.Step() * lp.Process(brown.Next());
    }
    Noise n(825);
    for (float t = n.Uniform(0, 3); t < p.Seconds() - 2; t += n.Uniform(2.5f, 8.0f)) {
        const bool heavy = n.White() > 0.7f;  // now and then a bus or a lorry: lower, longer
        const float seconds = heavy ? n.Uniform(7, 11) : n.Uniform(4, 8);
        const float side = n.White() > 0 ? 1.0f : -1.0f;
        AddDistantCar(p, t, std::min(seconds, p.Seconds() - t), heavy ? n.Uniform(0.6f, 0.8f) : n.Uniform(0.85f, 1.3f),
                      n.Uniform(0.6f, 1.3f) * (heavy ? 1.3f : 1.0f), -0.7f * side, 0.7f * side, n.Next());
    }
    ThroughWall(p, 900);
}

// A fridge in the next room: the compressor's hum (twice the mains and its overtones) with the
// motor's rattle, drifting a hair in pitch and level. The room's ambience switches it on and off.
void FridgeHum(Pcm& p) {
    Noise n(831);
    const float rate = static_cast<float>(p.rate), noise = NoiseLevel(p);
    Biquad rattle = Biquad::BandPass(rate, 420, 3.0f);
    Wander drift(p, 833, 0.997f, 1.003f, 3.0f, 7.0f), level(p, 835, 0.75f, 1.0f, 2.0f, 5.0f),
        buzz(p, 837, 0.1f, 0.45f, 1.0f, 4.0f);
    double phase = 0;
    for (size_t f = 0; f < p.Frames(); ++f) {
        phase += 100.0 * drift.Step() / rate;
        const float ph = static_cast<float>(phase - std::floor(phase));
        float hum = 0;
        const float partials[5] = {1.0f, 0.55f, 0.35f, 0.18f, 0.1f};
        for (int k = 0; k < 5; ++k) hum += partials[k] * synth::FastSine(ph * static_cast<float>(k + 1));
        const float motor = rattle.Process(noise * n.White()) * (0.6f + 0.4f * synth::FastSine(ph));
        p.At(f) = level.Step() * (0.5f * hum + buzz.Step() * motor);
    }
    ThroughWall(p, 700);
}

// One stretch of the neighbour's programme: two voices taking turns, syllable by syllable.
void AddTalk(Pcm& p, float start, float seconds, float voicePitch, uint32_t seed) {
    Noise n(seed);
    const float rate = static_cast<float>(p.rate), breath = 0.2f * NoiseLevel(p);
    float t = start;
    const float end = std::min(start + seconds, p.Seconds() - 0.5f);
    while (t < end) {
        const float syllable = n.Uniform(0.12f, 0.28f);
        const float f0 = voicePitch * n.Uniform(0.85f, 1.2f), f1 = n.Uniform(350, 800), f2 = n.Uniform(1000, 2000);
        Biquad form1 = Biquad::BandPass(rate, f1, 4), form2 = Biquad::BandPass(rate, f2, 6);
        synth::Osc voice(rate, f0);
        const size_t s = static_cast<size_t>(t * rate), len = static_cast<size_t>(syllable * rate);
        const float glide = n.Uniform(-0.15f, 0.1f);
        for (size_t f = 0; f < len && s + f < p.Frames(); ++f) {
            const float u = static_cast<float>(f) / static_cast<float>(len);
            voice.SetFreq(f0 * (1 + glide * u));
            const float src = voice.Saw() + breath * n.White();
            const float env = std::sin(u * synth::kTau * 0.5f);
            p.At(s + f) += env * (form1.Process(src) + 0.5f * form2.Process(src));
        }
        t += syllable + (n.White() > 0.75f ? n.Uniform(0.15f, 0.5f) : n.Uniform(0.0f, 0.05f));
    }
}

// A neighbour's television through the wall: talk in turns, a jingle between programmes, and
// canned laughter now and then; only the low end makes it through.
void NeighbourTv(Pcm& p) {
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
    ThroughWall(p, 450);
}

// Wind at a loose window: a band of noise whose centre and strength wander, whistling in gusts.
void Wind(Pcm& p) {
    const float rate = static_cast<float>(p.rate), level = NoiseLevel(p);
    for (int c = 0; c < p.channels; ++c) {
        Noise n(851 + c);
        Biquad band = Biquad::BandPass(rate, 400, 1.2f), whistle = Biquad::BandPass(rate, 1100, 18);
        Wander centre(p, 853 + c, 220, 650, 2.0f, 5.0f), gust(p, 855 + c, 0.15f, 1.0f, 1.5f, 5.0f),
            tone(p, 857 + c, 900, 1400, 3.0f, 7.0f);
        for (size_t f = 0; f < p.Frames(); ++f) {
            const float g = gust.Step(), cf = centre.Step(), tf = tone.Step();
            if (f % 64 == 0) {
                band.SetBandPass(rate, cf, 1.2f);
                whistle.SetBandPass(rate, tf, 18);
            }
            const float x = level * n.White();
            p.At(f, c) = g * band.Process(x) + 0.6f * g * g * g * whistle.Process(x);
        }
    }
}

Pcm Bed(int layer) {
    Pcm p(BedRate(layer), BedChannels(layer), BedSeconds(layer) + kBedTail);
    switch (static_cast<BedLayer>(layer)) {
        case BedLayer::RoomTone: RoomTone(p); break;
        case BedLayer::Traffic: Traffic(p); break;
        case BedLayer::Fridge: FridgeHum(p); break;
        case BedLayer::NeighbourTv: NeighbourTv(p); break;
        default: Wind(p); break;
    }
    FinishLoopPcm(p, kBedTail, SoundBank::kBedRms);
    return p;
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
        case BedLayer::RoomTone:
        case BedLayer::Wind: return kAirRate;
        default: return kThroughWallRate;  // traffic behind glass, the fridge, the neighbour's television
    }
}

const char* BedName(int layer) {
    constexpr const char* kNames[static_cast<int>(BedLayer::Count)] = {"bed room tone", "bed traffic", "bed fridge",
                                                                      "bed neighbour tv", "bed wind"};
    return kNames[std::clamp(layer, 0, static_cast<int>(BedLayer::Count) - 1)];
}

Pcm BedPcm(int layer) { return Bed(layer); }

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
