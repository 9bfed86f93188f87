#pragma once
// The sound of a room when nothing happens, for scene builders: one call gives a scene its bed.
//
//     kit::AmbienceBed(s, AmbienceKind::OldFlat);
//
// A bed is a few long loops played together (room tone, far traffic, a fridge through the door,
// a neighbour's television through the wall, wind at the window; see BedLayer) whose lengths
// never line up, each drifting slowly in level (the fridge's compressor also switches itself
// off and on), plus small incidents dropped in at random times from random directions around
// the listener (pipes, steps upstairs, a door in the block, a car going past). It plays on the
// effects group, keeps sounding while the game is paused (it is the room, not an event), starts
// a moment after the scene does, once the sound workers have made it, and fades in.
//
// Kinds (pick the nearest; add one to the table in ambience_bed.cpp for a new kind of place):
//   Bedroom    a flat at night seen from bed or desk: room tone, far traffic, a fridge next door
//   OldFlat    someone's flat in an old block: fridge, the neighbour's television, pipes, steps
//   EmptyFlat  a dark flat nobody should be in: wind at the window, pipes, steps, a far door
//   PlainRoom  an ordinary room: room tone, fridge, traffic, the odd pipe
// A bed alone measures about -26 dBFS RMS at full settings, a few dB under the music, so the mix
// in play sits near -21 dBFS and scares rise out of quiet.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/clip_synth.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "scenes/audio/sound_bank.h"

namespace ll {

class AudioSource;

enum class AmbienceKind { Bedroom, OldFlat, EmptyFlat, PlainRoom, Count };

// Plays a kind of room: the component the prefab below adds. Its random choices come from its
// own seed, never from the game's random numbers, so adding a bed changes no game outcome.
class RoomAmbience : public Component {
public:
    AmbienceKind kind = AmbienceKind::PlainRoom;
    float level = 1;        // scales the whole bed
    uint32_t seed = 1;
    float fadeInSeconds = 3;

    void Start() override;
    void Update() override;

    int IncidentsPlayed() const { return incidentsPlayed_; }
    int LayerCount() const { return static_cast<int>(layers_.size()); }

private:
    struct Layer {
        AudioSource* source = nullptr;
        float base = 0;        // the kind's level for it
        float swing = 0;       // how far it drifts (fraction of base)
        float from = 0, to = 0, t = 0, span = 1;
        bool cycles = false;   // switches itself off and on (a fridge's compressor)
        bool on = true;
        float stateLeft = 0;
    };
    void NextDrift(Layer& layer);
    void PlayIncident(int index);

    std::vector<Layer> layers_;
    std::vector<float> nextIncident_;  // seconds until each of the kind's incidents comes again
    std::array<AudioSource*, 3> emitters_{};
    int nextEmitter_ = 0;
    int incidentsPlayed_ = 0;
    float fade_ = 0;
    Object* listener_ = nullptr;
    synth::Noise random_{1};
};

namespace kit {

// An object "Ambience" with a RoomAmbience of the kind and its sources (one per layer, three
// incident emitters). seed varies two rooms of the same kind.
RoomAmbience& AmbienceBed(Scene& s, AmbienceKind kind, uint32_t seed = 1);

}  // namespace kit
}  // namespace ll
