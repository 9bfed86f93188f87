// The effect recipes: one short function per sound, written as what happens in it.
#include <cmath>
#include <iterator>

#include "engine/audio/clip_synth.h"
#include "scenes/audio/sound_bank.h"
#include "scenes/audio/sound_recipes.h"

namespace ll::sounds {

namespace {

constexpr float kLoud = SoundBank::kEffectRms;

Pcm SoftTick() {
    Pcm p = Mono(0.08f);
    AddTap(p, 0, 2400, 3, 0.004f, 1, 11);
    AddPing(p, 0, 1800, 0.01f, 0.3f);
    return p;
}

Pcm MenuClick() {
    Pcm p = Mono(0.15f);
    AddTap(p, 0, 3200, 2.5f, 0.003f, 1, 12);
    AddPing(p, 0, 1100, 0.02f, 0.5f, 0.3f);
    AddTap(p, 0.035f, 1800, 3, 0.004f, 0.5f, 13);  // the button coming back up
    synth::Reverb(p, 0.15f, 0.4f);
    return p;
}

Pcm Latch(float seconds, float at, uint32_t seed) {
    Pcm p = Mono(seconds);
    AddTap(p, at, 2600, 6, 0.006f, 1, seed);
    AddPing(p, at, 3100, 0.015f, 0.4f, 0.1f);
    AddTap(p, at + 0.045f, 1900, 5, 0.005f, 0.7f, seed + 1);
    return p;
}

Pcm DoorOpen() {
    Pcm p = Latch(1.4f, 0.02f, 21);
    // A dry hinge: stick-slip fast enough to sing, its pitch wandering as the door swings.
    AddCreak(p, 0.12f, 1.1f, 140, 420, 900, 1.0f, 22);
    AddCreak(p, 0.15f, 0.9f, 30, 70, 380, 0.4f, 24);            // and the wood around it
    AddSwish(p, 0.1f, 1.2f, 300, 180, 0.8f, 0.08f, 0.3f, 23);  // air moved by the door
    synth::Reverb(p, 0.3f, 0.9f);
    return p;
}

Pcm DoorClose() {
    Pcm p = Mono(1.0f);
    AddCreak(p, 0, 0.35f, 40, 70, 480, 0.4f, 31);
    AddThump(p, 0.33f, 70, 0.12f, 1.2f, 32);
    Pcm latch = Latch(0.3f, 0, 33);
    p.Mix(latch, 0.34f, 0.7f);
    synth::Reverb(p, 0.35f, 1.0f);
    return p;
}

Pcm LockedRattle() {
    Pcm p = Mono(0.7f);
    for (int i = 0; i < 5; ++i) {
        const float t = 0.02f + 0.11f * static_cast<float>(i) + (i % 2 ? 0.02f : 0);
        AddTap(p, t, 1500 + 300 * (i % 3), 4, 0.008f, 1.0f - 0.1f * static_cast<float>(i), 40 + i);
        AddThump(p, t, 140, 0.03f, 0.4f, 50 + i);
        AddPing(p, t, 2300, 0.02f, 0.2f);
    }
    synth::Reverb(p, 0.25f, 0.6f);
    return p;
}

Pcm LockClick() {
    Pcm p = Mono(0.45f);
    AddTap(p, 0.01f, 2000, 5, 0.005f, 0.6f, 61);  // the bolt starts
    AddTap(p, 0.09f, 3400, 7, 0.004f, 1.0f, 62);  // and snaps home
    AddPing(p, 0.09f, 4100, 0.03f, 0.4f, 0.05f);
    AddThump(p, 0.09f, 180, 0.03f, 0.4f, 63);
    synth::Reverb(p, 0.2f, 0.5f);
    return p;
}

Pcm FlashlightSwitch() {
    Pcm p = Mono(0.18f);
    AddTap(p, 0, 4200, 4, 0.002f, 1, 71);
    AddPing(p, 0, 2600, 0.008f, 0.4f, 0.2f);
    AddTap(p, 0.022f, 3000, 3, 0.003f, 0.7f, 72);  // plastic slider hitting its stop
    return p;
}

Pcm NotePage() {
    Pcm p = Mono(0.7f);
    AddCrackle(p, 0.02f, 0.5f, 180, 2500, 7000, 0.8f, 81);
    AddSwish(p, 0.0f, 0.6f, 2000, 4000, 1.2f, 0.35f, 0.3f, 82);
    return p;
}

Pcm ItemPickUp() {
    Pcm p = Mono(0.5f);
    AddSwish(p, 0, 0.35f, 900, 2400, 1.0f, 0.6f, 0.4f, 91);  // a quick grab
    AddCrackle(p, 0.05f, 0.25f, 60, 1500, 4000, 0.4f, 92);
    AddThump(p, 0.28f, 160, 0.04f, 0.5f, 93);
    return p;
}

Pcm LampSwitch() {
    Pcm p = Mono(0.3f);
    AddTap(p, 0, 1800, 3, 0.004f, 0.5f, 101);
    AddTap(p, 0.012f, 3600, 4, 0.003f, 1, 102);  // the rocker snaps over
    AddThump(p, 0.012f, 220, 0.02f, 0.5f, 103);
    synth::Reverb(p, 0.2f, 0.5f);
    return p;
}

Pcm DrawerSlide(bool opening) {
    Pcm p = Mono(0.9f);
    AddSwish(p, 0, 0.6f, opening ? 500 : 700, opening ? 800 : 450, 1.5f, 0.6f, 0.2f, opening ? 111 : 112);
    AddCreak(p, 0.02f, 0.55f, 120, 220, 900, 0.3f, opening ? 113 : 114);  // runners
    if (!opening) AddThump(p, 0.6f, 120, 0.08f, 1.0f, 115);
    else AddTap(p, 0.6f, 900, 3, 0.01f, 0.6f, 116);
    synth::Reverb(p, 0.2f, 0.6f);
    return p;
}

Pcm CabinetDoor(bool opening) {
    Pcm p = Mono(0.8f);
    if (opening) {
        AddTap(p, 0.01f, 1400, 4, 0.01f, 0.6f, 121);  // the magnet lets go
        AddCreak(p, 0.05f, 0.55f, 60, 140, 800, 0.6f, 122);
    } else {
        AddCreak(p, 0, 0.25f, 80, 120, 850, 0.3f, 123);
        AddThump(p, 0.24f, 150, 0.06f, 1.0f, 124);
        AddTap(p, 0.245f, 2200, 4, 0.006f, 0.5f, 125);
    }
    synth::Reverb(p, 0.25f, 0.6f);
    return p;
}

Pcm DullKnock() {
    Pcm p = Mono(0.5f);
    AddThump(p, 0.01f, 110, 0.08f, 1, 141);
    AddTap(p, 0.01f, 700, 2, 0.01f, 0.4f, 142);
    synth::Reverb(p, 0.3f, 0.8f);
    return p;
}

Pcm FlickerBuzz() {
    // Mains hum and its harmonics through a failing contact. Long, with the supply drifting a
    // hair and the contact sputtering in uneven runs, so standing under the tube it never
    // sounds like a short loop; the tail is folded over the start so it loops without a seam.
    const float seconds = 9.0f, tail = 0.5f;
    Pcm p = Mono(seconds + tail);
    synth::Noise n(151);
    synth::Biquad crackle = synth::Biquad::BandPass(kRate, 3000, 1.5f);
    float gate = 1, target = 1, drift = 1, driftTo = 1;
    size_t runLeft = 0, driftLeft = 0;
    bool bad = false;
    double phase = 0;
    for (size_t f = 0; f < p.Frames(); ++f) {
        if (runLeft == 0) {  // a calm spell, then a bad one: each from a fraction of a second to a few
            bad = !bad;
            runLeft = static_cast<size_t>(n.Uniform(bad ? 0.15f : 0.4f, bad ? 1.2f : 2.5f) * kRate);
        }
        --runLeft;
        if (f % 441 == 0) target = bad && n.White() > 0.2f ? n.Uniform(0.15f, 0.5f) : (n.White() > 0.9f ? 0.6f : 1.0f);
        if (driftLeft-- == 0) {
            driftTo = n.Uniform(0.996f, 1.004f);
            driftLeft = static_cast<size_t>(n.Uniform(0.5f, 2.0f) * kRate);
        }
        drift += (driftTo - drift) * 0.00005f;
        gate += (target - gate) * 0.02f;
        phase += 100.0 * drift / kRate;
        const float ph = static_cast<float>(phase - std::floor(phase));
        float hum = 0;
        for (int k = 1; k <= 6; ++k) hum += synth::FastSine(ph * static_cast<float>(k)) / static_cast<float>(k);
        const float spit = bad ? 0.45f : 0.15f;
        p.At(f) = gate * (0.5f * hum + spit * crackle.Process(n.White()));
    }
    synth::MakeSeamless(p, tail);
    synth::NormaliseLoudness(p, kLoud * 0.8f);
    return p;
}

Pcm TrashPickUp() {
    Pcm p = Mono(0.7f);
    AddCrackle(p, 0, 0.55f, 260, 1500, 6000, 0.8f, 161);  // a plastic bag
    AddSwish(p, 0, 0.5f, 1200, 2500, 0.8f, 0.4f, 0.3f, 162);
    AddThump(p, 0.45f, 130, 0.05f, 0.4f, 163);
    return p;
}

Pcm MopStroke() {
    Pcm p = Mono(0.8f);
    AddSwish(p, 0, 0.65f, 700, 1400, 0.9f, 1, 0.25f, 171);  // wet fibres across the floor
    AddBubbles(p, 0.1f, 0.5f, 40, 900, 2200, 0.25f, 172);
    return p;
}

Pcm WaterDrip() {
    Pcm p = Mono(0.5f);
    AddBubbles(p, 0.01f, 0.001f, 1000, 1400, 1401, 1, 181);
    synth::Reverb(p, 0.45f, 1.0f);
    return p;
}

Pcm MopWashed() {
    Pcm p = Mono(1.6f);
    AddSwish(p, 0, 1.3f, 400, 900, 0.6f, 0.8f, 0.2f, 191);  // sloshing in the bucket
    AddBubbles(p, 0, 1.3f, 90, 500, 1800, 0.5f, 192);
    AddSwish(p, 0.9f, 0.6f, 1500, 3000, 1.5f, 0.4f, 0.3f, 193);  // wrung out
    AddBubbles(p, 1.0f, 0.5f, 60, 1500, 3000, 0.3f, 194);
    synth::Reverb(p, 0.25f, 0.7f);
    return p;
}

Pcm BagEmptied() {
    Pcm p = Mono(1.3f);
    AddCrackle(p, 0, 0.8f, 220, 1200, 5000, 0.7f, 201);
    AddSwish(p, 0.05f, 0.7f, 600, 1500, 0.7f, 0.5f, 0.3f, 202);
    AddThump(p, 0.55f, 90, 0.12f, 1.0f, 203);  // the load lands in the bin
    AddThump(p, 0.7f, 120, 0.06f, 0.5f, 204);
    AddTap(p, 0.56f, 900, 2, 0.03f, 0.4f, 205);
    synth::Reverb(p, 0.3f, 0.8f);
    return p;
}

Pcm TypingTick() {
    Pcm p = Mono(0.05f);
    AddTap(p, 0, 3000, 3.5f, 0.0025f, 1, 211);
    AddPing(p, 0, 1500, 0.004f, 0.3f);
    return p;
}

Pcm WakingBreath() {
    Pcm p = Mono(1.8f);
    AddSwish(p, 0, 0.7f, 700, 1100, 1.2f, 0.8f, 0.6f, 221);    // in
    AddSwish(p, 0.8f, 1.0f, 1100, 500, 1.0f, 1.0f, 0.15f, 222);  // and a long tired sigh out
    AddSwish(p, 0.8f, 1.0f, 2600, 1600, 3.0f, 0.3f, 0.15f, 223);
    return p;
}

Pcm BedCreak() {
    Pcm p = Mono(1.0f);
    AddCreak(p, 0, 0.45f, 30, 60, 260, 1, 231);
    AddCreak(p, 0.4f, 0.5f, 20, 45, 300, 0.8f, 232);
    AddThump(p, 0.85f, 90, 0.05f, 0.3f, 233);  // a foot on the floor
    synth::Reverb(p, 0.3f, 0.8f);
    return p;
}

Pcm SheetsAndSwell() {
    Pcm p = Mono(3.0f);
    AddSwish(p, 0, 1.2f, 1500, 2500, 0.7f, 0.6f, 0.4f, 241);  // the sheets
    AddCrackle(p, 0.1f, 1.0f, 40, 1500, 4000, 0.2f, 242);
    AddDrone(p, 0, 3.0f, {55.0f, 82.4f}, 9, 120, 500, 0.8f, 1.6f, 1.2f, 243);
    synth::Reverb(p, 0.4f, 1.5f);
    return p;
}

Pcm ConfirmChime() {
    Pcm p = Mono(1.0f);
    AddBell(p, 0, 659.25f, 0.5f, 0.6f, false);  // E5 then A5: a soft fourth, not a cheerful third
    AddBell(p, 0.09f, 880.0f, 0.6f, 0.6f, false);
    synth::Reverb(p, 0.35f, 1.0f);
    return p;
}

Pcm LaptopClick() {
    Pcm p = Mono(0.2f);
    AddTap(p, 0, 2600, 3, 0.003f, 1, 261);
    AddTap(p, 0.07f, 2300, 3, 0.003f, 0.8f, 262);
    return p;
}

Pcm SetInPlace() {
    Pcm p = Mono(0.6f);
    AddThump(p, 0, 180, 0.05f, 1, 271);
    AddTap(p, 0, 1100, 4, 0.015f, 0.6f, 272);  // wood on wood
    AddThump(p, 0.09f, 200, 0.03f, 0.4f, 273);
    synth::Reverb(p, 0.25f, 0.6f);
    return p;
}

Pcm ScareStart() {
    Pcm p = Mono(3.0f);
    AddThump(p, 0, 38, 1.2f, 1.4f, 281);  // the world lurches
    AddSwish(p, 0, 2.6f, 3000, 150, 1.2f, 0.7f, 0.02f, 282);  // air collapsing downwards
    AddDrone(p, 0, 3.0f, {36.7f, 38.9f, 55.0f}, 15, 400, 90, 0.9f, 0.02f, 2.0f, 283);
    AddScrape(p, 0.1f, 2.2f, 900, -0.5f, 0.2f, 284);
    synth::Reverb(p, 0.5f, 2.5f);
    return p;
}

Pcm ScareEnd() {
    Pcm p = Mono(2.0f);
    AddSwish(p, 0, 1.6f, 150, 2500, 1.0f, 0.8f, 0.85f, 291);  // a held breath let go, upwards
    AddDrone(p, 0, 1.8f, {55.0f, 82.4f}, 10, 100, 1200, 0.5f, 1.4f, 0.3f, 292);
    AddThump(p, 1.45f, 60, 0.2f, 0.6f, 293);
    synth::Reverb(p, 0.4f, 1.8f);
    return p;
}

Pcm WetSquelch() {
    Pcm p = Mono(0.5f);
    AddSwish(p, 0, 0.3f, 400, 1200, 2.5f, 1, 0.3f, 301);
    AddBubbles(p, 0, 0.3f, 80, 300, 900, 0.6f, 302);
    AddThump(p, 0.02f, 90, 0.04f, 0.5f, 303);
    return p;
}

Pcm DoorKnocks() {
    // Three slow knocks through the front door, and a low hum that stays after them.
    Pcm p = Mono(3.0f);
    for (int i = 0; i < 3; ++i) {
        const float t = 0.05f + 0.55f * static_cast<float>(i);
        AddThump(p, t, 85, 0.09f, 1.2f, 311 + i);
        AddTap(p, t, 600, 2, 0.02f, 0.5f, 321 + i);
    }
    AddDrone(p, 0.3f, 2.7f, {46.25f, 49.0f}, 8, 150, 250, 0.35f, 1.0f, 1.2f, 331);
    synth::Reverb(p, 0.45f, 1.6f);
    return p;
}

Pcm HouseGroans() {
    Pcm p = Mono(3.5f);
    AddRumble(p, 0, 3.5f, 90, 2.0f, 0.8f, 1.5f, 341);
    AddCreak(p, 0.3f, 2.6f, 8, 30, 140, 1.0f, 342);  // the whole frame of the house
    AddScrape(p, 1.0f, 2.0f, 640, 0.25f, 0.35f, 343);
    synth::Reverb(p, 0.5f, 2.4f);
    return p;
}

Pcm GhostDoor() {
    Pcm p = Mono(3.5f);
    AddCreak(p, 0.1f, 3.0f, 60, 260, 700, 1.0f, 351);  // a slow hinge, opening by itself
    AddCreak(p, 0.3f, 2.6f, 6, 30, 300, 0.5f, 354);
    AddSwish(p, 0, 3.2f, 200, 420, 0.6f, 0.25f, 0.4f, 352);
    AddDrone(p, 0.5f, 3.0f, {61.7f, 65.4f}, 12, 200, 300, 0.3f, 1.5f, 1.0f, 353);
    synth::Reverb(p, 0.45f, 2.0f);
    return p;
}

Pcm StartBoom() {
    Pcm p = Mono(4.0f);
    AddThump(p, 0, 42, 1.0f, 1.5f, 361);
    AddRumble(p, 0, 3.5f, 200, 1.0f, 0.01f, 3.2f, 362);
    AddDrone(p, 0, 4.0f, {55.0f, 65.4f, 82.4f}, 8, 900, 120, 0.6f, 0.01f, 3.5f, 363);  // A minor, dying away
    synth::Reverb(p, 0.55f, 3.0f);
    return p;
}

Pcm LookSting() {
    // A sudden stab: a cluster of detuned saws a semitone apart, a noise burst and a screech.
    Pcm p = Mono(2.2f);
    AddDrone(p, 0, 2.0f, {110.0f, 116.5f, 155.6f, 233.1f, 311.1f}, 25, 5000, 400, 1.0f, 0.005f, 1.6f, 371);
    AddSwish(p, 0, 0.6f, 4000, 1500, 0.7f, 0.8f, 0.01f, 372);
    AddScrape(p, 0, 1.5f, 1900, 0.15f, 0.5f, 373);
    AddThump(p, 0, 50, 0.4f, 1.2f, 374);
    synth::Reverb(p, 0.45f, 2.0f);
    return p;
}

Pcm GirlApparition() {
    // A breathy whisper and a thin, bending high tone; no attack, she is simply there.
    Pcm p = Mono(3.5f);
    for (int i = 0; i < 4; ++i) {
        const float t = 0.2f + 0.7f * static_cast<float>(i);
        AddSwish(p, t, 0.6f, 1800 + 400 * (i % 2), 2600, 6, 0.5f, 0.4f, 381 + i);  // sibilant syllables
    }
    synth::Pcm tone = Mono(3.5f);
    synth::Osc a(kRate, 1244.5f), b(kRate, 1318.5f);
    for (size_t f = 0; f < tone.Frames(); ++f) {
        const float t = static_cast<float>(f) / kRate;
        a.SetFreq(1244.5f * (1 - 0.06f * t / 3.5f) * (1 + 0.004f * std::sin(synth::kTau * 5.5f * t)));
        tone.At(f) = 0.2f * synth::Ahr(t, 1.2f, 1.0f, 1.3f) * (a.Sine() + 0.6f * b.Sine());
    }
    p.Mix(tone, 0);
    AddRumble(p, 0, 3.5f, 70, 0.8f, 1.0f, 1.5f, 389);
    synth::Reverb(p, 0.6f, 2.8f);
    return p;
}

Pcm KeyTurned() {
    Pcm p = Mono(0.8f);
    for (int i = 0; i < 4; ++i) AddPing(p, 0.02f * static_cast<float>(i), 4200 + 700 * i, 0.05f, 0.25f);  // key ring
    AddTap(p, 0.15f, 2000, 5, 0.01f, 0.6f, 371);                                                        // going in
    AddCreak(p, 0.25f, 0.2f, 150, 260, 1500, 0.3f, 372);                                                // turning
    AddTap(p, 0.47f, 3400, 7, 0.004f, 1, 373);                                                          // the bolt
    AddThump(p, 0.47f, 200, 0.03f, 0.4f, 374);
    synth::Reverb(p, 0.2f, 0.5f);
    return p;
}

using Recipe = Pcm (*)();
constexpr Recipe kEffects[] = {
    SoftTick,      MenuClick,       DoorOpen,       DoorClose,
    LockedRattle,  LockClick,       FlashlightSwitch, NotePage,
    ItemPickUp,    LampSwitch,      [] { return DrawerSlide(true); }, [] { return DrawerSlide(false); },
    [] { return CabinetDoor(true); }, [] { return CabinetDoor(false); }, DullKnock, FlickerBuzz,
    TrashPickUp,   MopStroke,       WaterDrip,      MopWashed,
    BagEmptied,    TypingTick,      WakingBreath,   BedCreak,
    SheetsAndSwell, ConfirmChime,   LaptopClick,    SetInPlace,
    ScareStart,    ScareEnd,        WetSquelch,     DoorKnocks,
    HouseGroans,   GhostDoor,       StartBoom,      LookSting,
    GirlApparition, KeyTurned,
};
static_assert(std::size(kEffects) == SoundBank::kSfxCount, "one recipe for every Sfx");

}  // namespace

ClipRef MakeEffect(int index) {
    Pcm p = kEffects[index]();
    if (index == ToInt(Sfx::FlickerBuzz)) return p.ToClip(SoundBank::SfxName(index));  // a loop: already levelled, no fades
    return FinishEffect(p, SoundBank::SfxName(index), kLoud);
}

ClipRef MakeCreak(int variant) {
    // Floorboards and old furniture somewhere in the room: each creak its own length and wood.
    const float lengths[] = {0.9f, 1.4f, 0.7f, 1.8f, 1.1f};
    const float pitches[] = {300, 210, 420, 180, 260};
    const float rates[][2] = {{20, 70}, {10, 40}, {35, 90}, {6, 30}, {15, 55}};
    Pcm p = Mono(lengths[variant] + 0.8f);
    AddCreak(p, 0, lengths[variant], rates[variant][0], rates[variant][1], pitches[variant], 1, 400 + variant);
    if (variant % 2) AddCreak(p, lengths[variant] * 0.6f, lengths[variant] * 0.4f, 25, 50, pitches[variant] * 1.3f, 0.5f, 410 + variant);
    synth::Reverb(p, 0.4f, 1.4f);
    return FinishEffect(p, "creak", kLoud);
}

Pcm FootstepPcm(int floor, int variant) {
    synth::Noise n(500 + variant + 37 * floor);
    Pcm p = Mono(kFootstepSeconds);
    if (floor == static_cast<int>(FloorKind::Tile)) {
        // A hard heel click and the sole's slap, ringing in a small tiled room.
        AddThump(p, 0, n.Uniform(110, 140), 0.025f, 0.5f, n.Next());
        AddTap(p, 0, n.Uniform(2200, 3200), 2.5f, 0.006f, 1.0f, n.Next());
        AddTap(p, n.Uniform(0.05f, 0.07f), n.Uniform(1500, 2500), 1.5f, 0.008f, 0.45f, n.Next());
        synth::Reverb(p, 0.45f, 0.7f, 520 + variant);
    } else if (floor == static_cast<int>(FloorKind::Concrete)) {
        // A dull heel, then grit under the sole.
        AddThump(p, 0, n.Uniform(85, 110), 0.035f, 0.9f, n.Next());
        AddTap(p, 0, n.Uniform(300, 500), 1.2f, 0.01f, 0.5f, n.Next());
        AddCrackle(p, 0.03f, 0.08f, 250, 3000, 7000, 0.25f, n.Next());
        synth::Reverb(p, 0.25f, 0.5f, 540 + variant);
    } else {
        // A heel then the sole on boards; the variants change weight and the board's answer.
        AddThump(p, 0, n.Uniform(70, 95), 0.05f, 1, n.Next());
        AddTap(p, 0, n.Uniform(500, 800), 1.5f, 0.012f, 0.6f, n.Next());
        AddTap(p, n.Uniform(0.04f, 0.06f), n.Uniform(1200, 2200), 1.2f, 0.01f, 0.35f, n.Next());  // the sole
        if (variant % 3 == 0) AddCreak(p, 0.03f, 0.2f, 40, 80, n.Uniform(250, 400), 0.25f, n.Next());
        synth::Reverb(p, 0.2f, 0.5f);
    }
    FinishEffectPcm(p, kLoud);
    return p;
}

ClipRef MakeFootstep(int variant) { return FootstepPcm(0, variant).ToClip("footstep"); }

ClipRef MakeProp(int sound) {
    switch (static_cast<PropSound>(sound)) {
        case PropSound::Doorbell: {
            // Ding-dong: two struck bars a minor third apart.
            Pcm p = Mono(2.4f);
            AddBell(p, 0.01f, 739.99f, 0.9f, 1, false);
            AddBell(p, 0.6f, 622.25f, 1.3f, 1, false);
            synth::Reverb(p, 0.3f, 1.2f);
            return FinishEffect(p, "doorbell", kLoud);
        }
        case PropSound::Bath: {
            Pcm p = Mono(3.5f);
            AddSwish(p, 0, 3.4f, 500, 900, 0.5f, 1, 0.2f, 601);  // running water filling the tub
            AddBubbles(p, 0, 3.4f, 120, 400, 2000, 0.4f, 602);
            synth::Reverb(p, 0.4f, 1.0f);
            return FinishEffect(p, "bath", kLoud);
        }
        case PropSound::Flush: {
            Pcm p = Mono(3.0f);
            AddTap(p, 0, 1200, 4, 0.01f, 0.6f, 611);  // the lever
            AddSwish(p, 0.1f, 2.8f, 1800, 400, 0.6f, 1, 0.1f, 612);
            AddBubbles(p, 0.2f, 2.4f, 100, 300, 1400, 0.5f, 613);
            AddRumble(p, 0.1f, 2.5f, 200, 0.6f, 0.2f, 1.5f, 614);
            return FinishEffect(p, "flush", kLoud);
        }
        case PropSound::Eating: {
            Pcm p = Mono(2.5f);
            for (int i = 0; i < 6; ++i) AddCrackle(p, 0.35f * static_cast<float>(i), 0.12f, 200, 1500, 5000, 0.6f, 620 + i);
            AddTap(p, 1.9f, 900, 3, 0.02f, 0.4f, 630);  // cutlery set down
            return FinishEffect(p, "eating", kLoud);
        }
        case PropSound::DollThrown: {
            Pcm p = Mono(1.5f);
            AddSwish(p, 0, 0.4f, 800, 1600, 0.8f, 0.5f, 0.5f, 641);
            AddThump(p, 0.45f, 110, 0.1f, 1, 642);
            AddCrackle(p, 0.45f, 0.5f, 150, 1200, 4000, 0.4f, 643);  // into the bag
            synth::Reverb(p, 0.3f, 0.8f);
            return FinishEffect(p, "doll thrown", kLoud);
        }
        case PropSound::Whisper: {
            Pcm p = Mono(4.0f);  // loops under a hunt: many soft syllables, no melody
            synth::Noise n(651);
            for (int i = 0; i < 10; ++i)
                AddSwish(p, 0.38f * static_cast<float>(i), n.Uniform(0.2f, 0.4f), n.Uniform(1500, 2500),
                         n.Uniform(2200, 3200), 5, n.Uniform(0.4f, 1.0f), 0.4f, n.Next());
            synth::Reverb(p, 0.5f, 2.0f);
            return FinishEffect(p, "whisper", kLoud);
        }
        case PropSound::Damage: {
            Pcm p = Mono(1.0f);
            AddThump(p, 0, 60, 0.2f, 1.5f, 661);
            AddSwish(p, 0, 0.25f, 2500, 700, 0.8f, 0.8f, 0.05f, 662);
            AddTap(p, 0, 400, 1, 0.05f, 0.6f, 663);
            synth::Reverb(p, 0.3f, 1.0f);
            return FinishEffect(p, "damage", kLoud);
        }
        case PropSound::BulbBurst: {
            // A sharp pop, the glass raining down, the filament's last fizz.
            Pcm p = Mono(1.6f);
            AddTap(p, 0, 3200, 0.8f, 0.03f, 1, 681);
            AddThump(p, 0, 140, 0.05f, 0.6f, 682);
            for (int i = 0; i < 9; ++i) AddPing(p, 0.05f + 0.07f * static_cast<float>(i), 4200.0f + 350.0f * static_cast<float>(i % 4), 0.08f, 0.25f, 0.1f);
            AddCrackle(p, 0.02f, 0.5f, 400, 3000, 9000, 0.35f, 683);
            synth::Reverb(p, 0.4f, 1.2f);
            return FinishEffect(p, "bulb burst", kLoud);
        }
        case PropSound::Crying: {
            // Muffled sobs behind a door: breathy falling swells in a slow, uneven rhythm.
            Pcm p = Mono(6.0f);
            synth::Noise n(691);
            float t = 0.1f;
            while (t < 5.4f) {
                const float len = n.Uniform(0.35f, 0.7f);
                AddSwish(p, t, len, n.Uniform(700, 900), n.Uniform(380, 480), 4, n.Uniform(0.5f, 1.0f), 0.15f, n.Next());
                AddDrone(p, t, len, {n.Uniform(290, 330)}, 8, 900, 400, n.Uniform(0.15f, 0.3f), 0.08f, 0.25f, n.Next());
                t += len + n.Uniform(0.15f, 0.6f);
            }
            synth::Reverb(p, 0.5f, 1.6f);
            return FinishLoop(p, "crying", 0.6f, kLoud);
        }
        case PropSound::Flies: {
            // A swarm: many thin buzzes drifting in pitch, never quite together.
            Pcm p = Mono(4.0f);
            synth::Noise n(701);
            for (int i = 0; i < 7; ++i) {
                const float f = n.Uniform(170, 260);
                AddDrone(p, n.Uniform(0, 0.6f), n.Uniform(2.8f, 3.4f), {f}, 30, 2500, 1800, 0.35f, 0.4f, 0.6f, n.Next());
            }
            return FinishLoop(p, "flies", 0.5f, kLoud);
        }
        case PropSound::Giggle: {
            // A little girl's giggle from somewhere in the dark: quick bright syllables, falling.
            Pcm p = Mono(1.6f);
            synth::Noise n(711);
            float t = 0.05f;
            for (int i = 0; i < 6; ++i) {
                const float len = n.Uniform(0.08f, 0.12f);
                const float f = 640.0f - 30.0f * static_cast<float>(i) + n.Uniform(-20, 20);
                AddDrone(p, t, len, {f, 2 * f}, 6, 3200, 1800, 0.5f, 0.01f, 0.05f, n.Next());
                AddSwish(p, t, len, 2600, 1800, 4, 0.25f, 0.05f, n.Next());
                t += len + n.Uniform(0.05f, 0.09f);
            }
            synth::Reverb(p, 0.55f, 1.4f);
            return FinishEffect(p, "giggle", kLoud);
        }
        case PropSound::Catch:
        case PropSound::Count:
            break;
    }
    Pcm p = Mono(2.5f);  // the catch: the sting, lower and longer
    AddDrone(p, 0, 2.4f, {73.4f, 77.8f, 103.8f, 155.6f}, 30, 4000, 200, 1, 0.005f, 2.0f, 671);
    AddScrape(p, 0, 2.0f, 1200, -0.3f, 0.6f, 672);
    AddThump(p, 0, 40, 0.6f, 1.4f, 673);
    synth::Reverb(p, 0.5f, 2.2f);
    return FinishEffect(p, "catch", kLoud);
}

}  // namespace ll::sounds
