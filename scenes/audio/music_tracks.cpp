// The four music loops. Each is written one loop long plus a tail; the tail (reverb and the
// last notes ringing) is folded over the beginning, so the loop has no seam. A track is written
// down as a score and made a block at a time straight into its clip's 16-bit samples.
#include <cmath>
#include <memory>

#include "engine/audio/clip_synth.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/audio/sound_recipes.h"

namespace ll::sounds {

namespace {

// Equal temperament from A4 = 440.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

constexpr float kTail = 4.0f;
// The highest thing in the score is the crackle's taps (up to 6 kHz) and the music box's
// fourth harmonic: half the effects' rate keeps all of it.
constexpr int kMusicRate = 22050;

// Menu and opening theme: A minor, i - VI - iv - V (the major V of harmonic minor is the dread),
// a wide detuned pad, a low A held under everything, a slow music box above.
Score MenuTheme() {
    const float loop = MusicLoopSeconds(0), chord = loop / 4;
    Score p(kMusicRate, 2, loop + kTail);
    const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-19, -16, -12}, {-17, -13, -10}};  // Am F Dm E
    for (int c = 0; c < 4; ++c) {
        const float t = chord * static_cast<float>(c);
        AddDrone(p, t, chord + 2.5f, {Note(chords[c][0]), Note(chords[c][1]), Note(chords[c][2])}, 8, 500, 900, 0.35f,
                 2.0f, 2.5f, 700 + c);
    }
    AddDrone(p, 0, loop + kTail, {Note(-36)}, 4, 180, 180, 0.35f, 0.01f, 0.01f, 710);  // A1 under it all
    // Music box: a falling phrase, one note every 1.5 s, sometimes a rest.
    const int melody[16] = {7, 3, 0, -2, 0, 3, 99, -5, 8, 7, 3, 99, 2, -1, -5, 99};
    for (int i = 0; i < 16; ++i)
        if (melody[i] != 99)
            AddPluck(p, 1.5f * static_cast<float>(i) + 0.3f, Note(melody[i] + 12), 1.4f, 0.12f, 0.35f,
                     (i % 2 ? 0.35f : -0.35f));
    p.Reverb(0.45f, 3.0f, 711);
    return p;
}

// Dread and chases: D and E-flat beating against each other low down, a heartbeat, air moving.
Score DreadTrack() {
    const float loop = MusicLoopSeconds(1);
    Score p(kMusicRate, 2, loop + kTail);
    AddDrone(p, 0, loop + kTail, {Note(-43), Note(-42)}, 10, 220, 220, 0.6f, 0.01f, 0.01f, 720);  // D2 + Eb2
    AddDrone(p, 0, loop + kTail, {Note(-19)}, 14, 600, 600, 0.12f, 0.01f, 0.01f, 721);           // D3, thin
    const float beat = 60.0f / 72.0f;
    for (float t = 0.2f; t < loop; t += beat) {
        AddThump(p, t, 48, 0.12f, 0.9f, 722);          // lub
        AddThump(p, t + 0.22f, 44, 0.10f, 0.6f, 723);  // dub
    }
    for (int i = 0; i < 2; ++i)  // two breaths of wind per loop
        AddSwish(p, 8.0f * static_cast<float>(i), 8.0f, 300, 900, 0.7f, 0.25f, 0.5f, 724 + i);
    AddGlass(p, 4.0f, 8.0f, Note(-1), 0.05f, 6.0f, 0.4f);  // a tritone above, barely there
    p.Reverb(0.35f, 2.2f, 726);
    return p;
}

// Flicker and ghost events: E phrygian up high (E, F, B), glassy and beating, over a sub drone,
// with the crackle of bad wiring.
Score GhostTrack() {
    const float loop = MusicLoopSeconds(2);
    Score p(kMusicRate, 2, loop + kTail);
    AddDrone(p, 0, loop + kTail, {Note(-41)}, 6, 120, 120, 0.5f, 0.01f, 0.01f, 730);  // E2
    const int cluster[6] = {7, 8, 14, 19, 20, 26};  // E5 F5 B5 E6 F6 B6
    for (int i = 0; i < 6; ++i) {
        const float start = 2.5f * static_cast<float>(i), length = 9.0f + static_cast<float>(i % 3);
        AddGlass(p, start, length, Note(cluster[i]), 0.07f, 0.3f + 0.15f * static_cast<float>(i),
                 i % 2 ? 0.6f : -0.6f);
        AddGlass(p, start + 10.0f, length, Note(cluster[5 - i]), 0.06f, 0.25f, i % 2 ? -0.5f : 0.5f);
    }
    AddCrackle(p, 0, loop, 3, 2500, 6000, 0.25f, 731);
    AddScrape(p, 6.0f, 5.0f, 700, 0.2f, 0.06f, 732);
    p.Reverb(0.6f, 3.5f, 733);
    return p;
}

// Leaving home: E minor, i - VI - iv - V (Em C Am B), soft triangle-like pad and a muted piano.
Score LeavingTrack() {
    const float loop = MusicLoopSeconds(3), chord = loop / 4;
    Score p(kMusicRate, 2, loop + kTail);
    const int chords[4][3] = {{-17, -14, -10}, {-21, -17, -14}, {-12, -9, -5}, {-22, -18, -15}};  // Em C Am B
    const int bass[4] = {-29, -33, -24, -34};
    for (int c = 0; c < 4; ++c) {
        const float t = chord * static_cast<float>(c);
        AddDrone(p, t, chord + 2.0f, {Note(chords[c][0]), Note(chords[c][1]), Note(chords[c][2])}, 5, 380, 520, 0.3f,
                 1.5f, 2.0f, 740 + c);
        AddPluck(p, t + 0.05f, Note(bass[c]), 2.5f, 0.25f, 0.3f, 0);
        for (int k = 0; k < 3; ++k)  // the chord spelled out, slowly
            AddPluck(p, t + 1.5f + 1.2f * static_cast<float>(k), Note(chords[c][k] + 12), 1.6f, 0.09f, 0.3f,
                     -0.3f + 0.3f * static_cast<float>(k));
    }
    p.Reverb(0.4f, 2.6f, 745);
    return p;
}

}  // namespace

static_assert(SoundBank::kBgmCount == 4, "one loop length, name and recipe for every Bgm");

float MusicLoopSeconds(int track) {
    constexpr float kLoops[4] = {24.0f, 16.0f, 20.0f, 24.0f};
    return kLoops[track < 0 || track > 3 ? 3 : track];
}

int MusicRate(int) { return kMusicRate; }

const char* MusicName(int track) {
    constexpr const char* kNames[4] = {"bgm 0 menu", "bgm 1 dread", "bgm 2 ghost", "bgm 3 leaving"};
    return kNames[track < 0 || track > 3 ? 3 : track];
}

Score MusicScore(int track) {
    switch (track) {
        case ToInt(Bgm::Menu): return MenuTheme();
        case ToInt(Bgm::Dread): return DreadTrack();
        case ToInt(Bgm::Ghost): return GhostTrack();
        default: return LeavingTrack();  // Bgm::Leaving
    }
}

Pcm MusicPcm(int track) {
    Pcm p = MusicScore(track).RenderWhole();
    FinishLoopPcm(p, kTail, SoundBank::kMusicRms);
    return p;
}

std::vector<int16_t> MusicSamples(int track) {
    return WriteLoop(Score(MusicRate(track), 2, MusicLoopSeconds(track) + kTail).Shape(), kTail, SoundBank::kMusicRms,
                     [track] { return MusicScore(track); });
}

ClipRef MakeMusic(int track) { return MusicPcm(track).ToClip(MusicName(track)); }

}  // namespace ll::sounds
