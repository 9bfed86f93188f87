#pragma once
// Building blocks the sound bank's recipes are written in: each adds one kind of event to a
// buffer (a tap, a thump, a creak, a swish of noise, bubbles, a bell, a drone, a metal scrape).
// Times are in seconds from the buffer's start; every random choice comes from the seed.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_synth.h"

namespace ll::sounds {

using synth::Pcm;
// The effects' rate. Long sounds whose content sits low (beds through a wall, hums, drones) are
// made and kept at a lower one (the sound device resamples), at a fraction of the memory and work.
constexpr int kRate = 44100;

// White noise drawn at a lower rate crowds the same power into a narrower band: scaled by this,
// a filtered noise is as loud against the tones beside it at any rate as at kRate.
float NoiseLevel(const Pcm& p);
float NoiseLevel(int rate);

// A stretch of a sound being made a block at a time: frames first..first + count of a sound
// `total` frames long, interleaved. A whole buffer is one block (WholeOf).
struct Block {
    int rate = kRate;
    int channels = 1;
    size_t total = 0;
    size_t first = 0;
    size_t count = 0;
    float* data = nullptr;
    size_t End() const { return first + count; }
    float& At(size_t frame, int channel = 0) { return data[(frame - first) * channels + channel]; }
    // Adds v at a frame: as it is in a mono block, through the left and right gains in a stereo one.
    void AddPanned(size_t frame, float v, float left, float right) {
        if (channels == 1) {
            At(frame) += v;
        } else {
            At(frame, 0) += v * left;
            At(frame, 1) += v * right;
        }
    }
};
Block WholeOf(Pcm& p);

// One event of a sound (a note, a swish, a knock) added into it a block at a time, the blocks in
// order: it keeps its own state from one block to the next, so a sound made in blocks is the
// same, sample for sample, as one made whole.
class SoundEvent {
public:
    virtual ~SoundEvent() = default;
    virtual void Render(Block& b) = 0;
};

// A sound written down as its events (in the order they are added, which is the order their
// samples are summed) and the room they ring in, to be made a block at a time (music, the
// neighbour's television): no buffer of the whole sound is ever needed.
class Score {
public:
    Score(int rate, int channels, float seconds);
    // The sound's shape, for making events: rate, channels and total frames (no samples).
    const Block& Shape() const { return shape_; }
    int Rate() const { return shape_.rate; }
    size_t Frames() const { return shape_.total; }
    float Seconds() const { return static_cast<float>(shape_.total) / static_cast<float>(shape_.rate); }
    void Add(std::unique_ptr<SoundEvent> event) { events_.push_back(std::move(event)); }
    // What then happens to everything added, in the order given (a room, a wall): a stage
    // works on the block in place.
    void Then(std::unique_ptr<SoundEvent> stage) { stages_.push_back(std::move(stage)); }
    // The room over everything added (synth::Reverb's).
    void Reverb(float wet, float decaySeconds, uint32_t seed);
    // The next block: every event, then every stage. Blocks must come in order from frame 0.
    void Render(Block& b);
    // A whole buffer of the sound (tests and tools; the game makes it in blocks).
    Pcm RenderWhole();

private:
    Block shape_;
    std::vector<std::unique_ptr<SoundEvent>> events_, stages_;
};
// Makes a score a block at a time into 16-bit samples as a loop `tailSeconds` long folded over
// its head, evened to the RMS (synth::WriteLoop); newScore writes the score afresh each time.
std::vector<int16_t> WriteLoop(const Block& shape, float tailSeconds, float rms, std::function<Score()> newScore);

Pcm Mono(float seconds, int rate = kRate);
Pcm Stereo(float seconds, int rate = kRate);

// A short noise burst through a band-pass: the body of clicks, ticks and taps.
void AddTap(Pcm& p, float start, float freq, float q, float decay, float gain, uint32_t seed);
// A pitched ping whose pitch falls by `drop` (0..1) as it decays: plastic and metal clicks.
void AddPing(Pcm& p, float start, float freq, float decay, float gain, float drop = 0);
// A low thud: a sine sweeping down from 2.5x freq, with a little low noise.
void AddThump(Pcm& p, float start, float freq, float decay, float gain, uint32_t seed);
// Stick-slip friction rung through wooden modes: hinges, floorboards, beds.
// Pulse rate wanders between rateLo and rateHi (Hz); pitch sets the wood's modes.
void AddCreak(Pcm& p, float start, float seconds, float rateLo, float rateHi, float pitch, float gain, uint32_t seed);
// Band-passed noise whose centre slides from f0 to f1 under an attack-hold-release shape.
void AddSwish(Pcm& p, float start, float seconds, float f0, float f1, float q, float gain, float attack,
              uint32_t seed);
// Random short grains of high noise: paper, plastic, cloth.
void AddCrackle(Pcm& p, float start, float seconds, float grainsPerSecond, float fLo, float fHi, float gain,
                uint32_t seed);
// Short rising sine chirps: water moving.
void AddBubbles(Pcm& p, float start, float seconds, float perSecond, float fLo, float fHi, float gain, uint32_t seed);
// A struck bar or chime; harmonic partials (1, 2, 3) or bell-like ones (1, 2.76, 5.4).
void AddBell(Pcm& p, float start, float freq, float decay, float gain, bool inharmonic);
// Detuned saws through a low-pass sweeping from cutoff0 to cutoff1: pads, swells, stings.
// Stereo buffers get a differently detuned voice on each side.
void AddDrone(Pcm& p, float start, float seconds, std::initializer_list<float> freqs, float detuneCents,
              float cutoff0, float cutoff1, float gain, float attack, float release, uint32_t seed);
// Noise exciting high, narrow, inharmonic resonances that slide in pitch: metal scraping.
void AddScrape(Pcm& p, float start, float seconds, float baseFreq, float slide, float gain, uint32_t seed);
// Brown noise under a low-pass: rumbles, room tone.
void AddRumble(Pcm& p, float start, float seconds, float cutoff, float gain, float attack, float release,
               uint32_t seed);
// A soft plucked string (a few decaying harmonics): music box, muted piano.
void AddPluck(Pcm& p, float start, float freq, float decay, float gain, float brightness = 0.5f, float pan = 0);
// Sine pad note with slow attack and release (clean, glassy).
void AddGlass(Pcm& p, float start, float seconds, float freq, float gain, float tremoloHz, float pan);
// The same events written into a score, to be made a block at a time.
void AddTap(Score& s, float start, float freq, float q, float decay, float gain, uint32_t seed);
void AddThump(Score& s, float start, float freq, float decay, float gain, uint32_t seed);
void AddSwish(Score& s, float start, float seconds, float f0, float f1, float q, float gain, float attack,
              uint32_t seed);
void AddCrackle(Score& s, float start, float seconds, float grainsPerSecond, float fLo, float fHi, float gain,
                uint32_t seed);
void AddDrone(Score& s, float start, float seconds, std::initializer_list<float> freqs, float detuneCents,
              float cutoff0, float cutoff1, float gain, float attack, float release, uint32_t seed);
void AddScrape(Score& s, float start, float seconds, float baseFreq, float slide, float gain, uint32_t seed);
void AddPluck(Score& s, float start, float freq, float decay, float gain, float brightness = 0.5f, float pan = 0);
void AddGlass(Score& s, float start, float seconds, float freq, float gain, float tremoloHz, float pan);

// The end of every recipe: no clicks at the edges, loudness evened out.
ClipRef FinishEffect(Pcm& p, const char* name, float loudness);
ClipRef FinishLoop(Pcm& p, const char* name, float tailSeconds, float rms);
// The same without making a clip (recipes that run on the sound workers hand back samples).
void FinishLoopPcm(Pcm& p, float tailSeconds, float rms);
void FinishEffectPcm(Pcm& p, float loudness);

// The bank's recipes (effect_sounds.cpp, music_tracks.cpp).
ClipRef MakeEffect(int index);
ClipRef MakeCreak(int variant);
ClipRef MakeFootstep(int variant);
// A step on a floor (FloorKind: wood, tile, concrete); every take is this long.
constexpr float kFootstepSeconds = 0.45f;
Pcm FootstepPcm(int floor, int variant);
ClipRef MakeProp(int sound);
ClipRef MakeMusic(int track);
// Music is made on the sound workers: its length is known before its samples.
float MusicLoopSeconds(int track);
int MusicRate(int track);
const char* MusicName(int track);
// A track's score (before its loop is folded and evened out); MusicPcm makes it whole and
// finished, MusicSamples a block at a time straight into the clip's 16-bit samples (the same
// samples, without a float buffer of the whole track).
Score MusicScore(int track);
Pcm MusicPcm(int track);
std::vector<int16_t> MusicSamples(int track);
// Room beds and the small things that happen in a room (ambience_sounds.cpp), indexed by
// BedLayer and Incident; made on the sound workers too.
float BedSeconds(int layer);
int BedChannels(int layer);
int BedRate(int layer);
const char* BedName(int layer);
// A bed's loop, straight as 16-bit PCM (no float buffer of the whole bed is ever made for most).
std::vector<int16_t> BedSamples(int layer);
// The neighbour's television written down, loop and tail (its bed is made from it in blocks).
Score NeighbourTvScore();
float IncidentSeconds(int kind);
int IncidentRate(int kind);
const char* IncidentName(int kind);
Pcm IncidentPcm(int kind, int variant);

}  // namespace ll::sounds
