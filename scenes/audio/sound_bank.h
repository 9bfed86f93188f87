#pragma once
// The game's sounds and music, made in code at first use (no audio files ship with the game).
// The hub's effect list and music tracks are addressed by index; this is what each index is:
//
// | SFX | what it is                          | heard when                                        |
// |-----|-------------------------------------|---------------------------------------------------|
// |  0  | soft tick                           | pointing at a key row, turning a code-lock wheel  |
// |  1  | menu click                          | every menu operation and UI button                |
// |  2  | door opens (hinge creak, latch)     | an ordinary door opens                            |
// |  3  | door closes (thud, latch)           | an ordinary door closes                           |
// |  4  | locked handle rattle                | trying a locked door                              |
// |  5  | lock click                          | unlocking, locking, using a key                   |
// |  6  | flashlight switch                   | the flashlight is toggled                         |
// |  7  | note page                           | a note is picked up                               |
// |  8  | item pick-up                        | an item is taken                                  |
// |  9  | lamp switch                         | a wall switch or lamp is used                     |
// | 10  | drawer slides open                  | a drawer opens                                    |
// | 11  | drawer slides shut                  | a drawer closes                                   |
// | 12  | cabinet door opens                  | a cabinet opens                                   |
// | 13  | cabinet door closes                 | a cabinet closes                                  |
// | 14  | dull knock (spare)                  | not used by the game yet                          |
// | 15  | flicker buzz (loops)                | a flickering lamp                                 |
// | 16  | trash picked up (bag rustle)        | a piece of trash is collected                     |
// | 17  | mop stroke                          | a puddle is mopped                                |
// | 18  | water drip (spare)                  | not used by the game yet                          |
// | 19  | mop washed in the bucket            | the mop is cleaned                                |
// | 20  | bag emptied into the bin            | the trash bag is emptied                          |
// | 21  | typing / counting tick              | dialogue letters appear, earnings count up        |
// | 22  | waking breath                       | after the wake-up animation                       |
// | 23  | bed creak, getting up               | half a second after 22                            |
// | 24  | sheets and a low swell              | as the wake-up animation starts                   |
// | 25  | confirm chime                       | a purchase, a job accepted, highlighting the trash |
// | 26  | laptop click                        | opening an e-mail                                 |
// | 27  | object set in place                 | a broken thing is put right                       |
// | 28  | slow-motion scare starts (downswell)| the world slows, a pursuer arrives                |
// | 29  | slow-motion scare ends (release)    | time returns, a pursuer is gone                   |
// | 30  | wet squelch                         | picking up bloody trash                           |
// | 31  | knocks at the front door            | a presence at the door                            |
// | 32  | the house groans                    | lights flicker, the doll is found or falls        |
// | 33  | door creaks open by itself          | a door opens with no one there                    |
// | 34  | deep start boom                     | a new or continued game starts                    |
// | 35  | forced-look sting                   | a scare that turns the player's head              |
// | 36  | the girl's apparition               | she appears                                       |
// | 37  | key turned in the lock              | doors whose key sound is the alternative one      |
//
// Music (seamless loops, slow minor modes): 0 menu and opening theme (A minor pad and a music
// box), 1 dread and chases (a low beating drone and a heartbeat), 2 flicker and ghost events
// (glassy high clusters, electrical crackle), 3 leaving home (E minor, soft and sad).
// Every clip is made on the sound workers (ClipBaker): asking for one returns at once with its
// length already known, and it sounds as soon as it is made (the short effects within a tenth of
// a second or so of the game starting, the music and the room beds a little later), so building
// a scene never waits for them.
// Room beds (BedLayer, long loops of lengths that never line up) and incidents (Incident, a few
// variants each) are what a scene's AmbienceBed plays; see scenes/prefabs/ambience_bed.h.
// Also: creaks placed around the player, footsteps on wood, tiles and concrete, the doorbell, and the
// other props' sounds (bath, flush, eating, the doll thrown away, a whisper, a blow, the catch, a
// bulb bursting, someone crying behind a door, the flies over a mess; the last two loop).
#include <array>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace ll {

enum class PropSound { Doorbell, Bath, Flush, Eating, DollThrown, Whisper, Damage, Catch, BulbBurst, Crying, Flies, Giggle, Count };
enum class FloorKind { Wood, Tile, Concrete, Count };
enum class BedLayer { RoomTone, Traffic, Fridge, NeighbourTv, Wind, Count };
enum class Incident { PipeKnock, PipeGurgle, UpstairsSteps, DistantDoor, CarPass, FridgeRelay, Count };

class SoundBank {
public:
    static constexpr int kSfxCount = 38;
    static constexpr int kBgmCount = 4;
    static constexpr int kCreakCount = 5;
    static constexpr int kFootstepCount = 6;
    static constexpr int kSampleRate = 44100;
    // Short sounds are evened out to this loudness (RMS of their loudest 50 ms), music to
    // kMusicRms over the whole loop.
    static constexpr float kEffectRms = 0.16f;
    static constexpr float kMusicRms = 0.12f;
    // Level trim of the music sources (the game plays music at volumes 0.1 to 0.25).
    static constexpr float kMusicTrim = 4.0f;
    // Room beds are made to this RMS over the loop, incidents to this loudness (as effects).
    static constexpr float kBedRms = 0.125f;
    static constexpr float kIncidentRms = 0.16f;
    static constexpr int kIncidentVariants = 3;

    // The game's bank; clips are asked for (and start being made) the first time, then kept.
    static SoundBank& Get();

    // Out of range: logged, and a short silence comes back (never nullptr).
    ClipRef Sfx(int index);
    ClipRef Bgm(int index);
    ClipRef Prop(PropSound sound);
    ClipRef Bed(BedLayer layer);
    // kIncidentVariants takes of one kind of incident.
    const std::vector<ClipRef>& Incidents(Incident kind);
    const std::vector<ClipRef>& Creaks();
    // Steps on wooden boards (the hub's list); tiles and concrete have their own.
    const std::vector<ClipRef>& Footsteps();
    const std::vector<ClipRef>& Footsteps(FloorKind floor);
    ClipRef TypingTick() { return Sfx(21); }
    ClipRef EarningsTick() { return Sfx(21); }
    ClipRef Doorbell() { return Prop(PropSound::Doorbell); }
    // The hub's effect list, index for index.
    std::vector<ClipRef> SfxList();

    // Makes everything now and waits for the workers (tools and tests; the game never needs it).
    void GenerateAll();
    static const char* SfxName(int index);

private:
    ClipRef Silence();
    std::array<ClipRef, kSfxCount> sfx_;
    std::array<ClipRef, kBgmCount> bgm_;
    std::array<ClipRef, static_cast<int>(PropSound::Count)> props_;
    std::array<ClipRef, static_cast<int>(BedLayer::Count)> beds_;
    std::array<std::vector<ClipRef>, static_cast<int>(Incident::Count)> incidents_;
    std::vector<ClipRef> creaks_, footsteps_;
    std::array<std::vector<ClipRef>, static_cast<int>(FloorKind::Count)> floorSteps_;
    ClipRef silence_;
};

}  // namespace ll
