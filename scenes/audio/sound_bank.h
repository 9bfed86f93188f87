#pragma once
// The game's sounds and music, made in code at first use (no audio files ship with the game).
// The hub's effect list and music tracks are addressed by index, named by Sfx and Bgm
// (game/core/sounds.h); this is what each one is:
//
// | Sfx          | what it is                          | heard when                                        |
// |--------------|-------------------------------------|---------------------------------------------------|
// | SoftTick     | soft tick                           | pointing at a key row, turning a code-lock wheel  |
// | MenuClick    | menu click                          | every menu operation and UI button                |
// | DoorOpen     | door opens (hinge creak, latch)     | an ordinary door opens                            |
// | DoorClose    | door closes (thud, latch)           | an ordinary door closes                           |
// | LockedRattle | locked handle rattle                | trying a locked door                              |
// | LockClick    | lock click                          | unlocking, locking, using a key                   |
// | Flashlight   | flashlight switch                   | the flashlight is toggled                         |
// | NotePage     | note page                           | a note is picked up                               |
// | ItemPickUp   | item pick-up                        | an item is taken                                  |
// | LampSwitch   | lamp switch                         | a wall switch or lamp is used                     |
// | DrawerOpen   | drawer slides open                  | a drawer opens                                    |
// | DrawerClose  | drawer slides shut                  | a drawer closes                                   |
// | CabinetOpen  | cabinet door opens                  | a cabinet opens                                   |
// | CabinetClose | cabinet door closes                 | a cabinet closes                                  |
// | DullKnock    | dull knock (spare)                  | not used by the game yet                          |
// | FlickerBuzz  | flicker buzz (loops)                | a flickering lamp                                 |
// | TrashPickUp  | trash picked up (bag rustle)        | a piece of trash is collected                     |
// | MopStroke    | mop stroke                          | a puddle is mopped                                |
// | WaterDrip    | water drip (spare)                  | not used by the game yet                          |
// | MopWashed    | mop washed in the bucket            | the mop is cleaned                                |
// | BagEmptied   | bag emptied into the bin            | the trash bag is emptied                          |
// | TypingTick   | typing / counting tick              | dialogue letters appear, earnings count up        |
// | WakingBreath | waking breath                       | after the wake-up animation                       |
// | BedCreak     | bed creak, getting up               | half a second after the breath                    |
// | WakeSwell    | sheets and a low swell              | as the wake-up animation starts                   |
// | ConfirmChime | confirm chime                       | a purchase, a job accepted, highlighting the trash |
// | LaptopClick  | laptop click                        | opening an e-mail                                 |
// | SetInPlace   | object set in place                 | a broken thing is put right                       |
// | ScareStart   | slow-motion scare starts (downswell)| the world slows, a pursuer arrives                |
// | ScareEnd     | slow-motion scare ends (release)    | time returns, a pursuer is gone                   |
// | WetSquelch   | wet squelch                         | picking up bloody trash                           |
// | DoorKnocks   | knocks at the front door            | a presence at the door                            |
// | HouseGroans  | the house groans                    | lights flicker, the doll is found or falls        |
// | GhostDoor    | door creaks open by itself          | a door opens with no one there                    |
// | StartBoom    | deep start boom                     | a new or continued game starts                    |
// | LookSting    | forced-look sting                   | a scare that turns the player's head              |
// | Apparition   | the girl's apparition               | she appears                                       |
// | KeyTurned    | key turned in the lock              | doors whose key sound is the alternative one      |
//
// Music (seamless loops, slow minor modes): Menu, the menu and opening theme (A minor pad and a
// music box); Dread, dread and chases (a low beating drone and a heartbeat); Ghost, flicker and
// ghost events (glassy high clusters, electrical crackle); Leaving, leaving home (E minor, soft and sad).
// Every clip is made on the sound workers (ClipBaker): asking for one returns at once with its
// length already known, and it sounds as soon as it is made, so building a scene never waits for
// them. Only the room beds are made straight away (they play from the scene's first frame);
// every other clip is made once it first plays, ahead of any bed still queued: an effect is a
// few milliseconds late the first time (up to about 50 ms while a scene's first sounds are
// being made), a music track is made within a fraction of its one-second fade-in. A scene holds the hub's whole list and plays a handful, so it pays only
// for what it plays.
// Room beds (BedLayer, long loops of lengths that never line up) and incidents (Incident, a few
// variants each) are what a scene's AmbienceBed plays; see scenes/prefabs/ambience_bed.h.
// Also: creaks placed around the player, footsteps on wood, tiles and concrete, the doorbell, and the
// other props' sounds (bath, flush, eating, the doll thrown away, a whisper, a blow, the catch, a
// bulb bursting, someone crying behind a door, the flies over a mess; the last two loop).
#include <array>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/core/sounds.h"

namespace ll {

enum class PropSound { Doorbell, Bath, Flush, Eating, DollThrown, Whisper, Damage, Catch, BulbBurst, Crying, Flies, Giggle, Count };
enum class FloorKind { Wood, Tile, Concrete, Count };
enum class BedLayer { RoomTone, Traffic, Fridge, NeighbourTv, Wind, Count };
enum class Incident { PipeKnock, PipeGurgle, UpstairsSteps, DistantDoor, CarPass, FridgeRelay, Count };

class SoundBank {
public:
    static constexpr int kSfxCount = ToInt(ll::Sfx::Count);
    static constexpr int kBgmCount = ToInt(ll::Bgm::Count);
    static constexpr int kCreakCount = 5;
    static constexpr int kFootstepCount = 6;
    // The effects' rate; music, room beds and incidents keep less (MusicRate, BedRate, IncidentRate).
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
    ClipRef Sfx(ll::Sfx sound) { return Sfx(ToInt(sound)); }
    ClipRef Bgm(int index);
    ClipRef Bgm(ll::Bgm track) { return Bgm(ToInt(track)); }
    ClipRef Prop(PropSound sound);
    ClipRef Bed(BedLayer layer);
    // kIncidentVariants takes of one kind of incident.
    const std::vector<ClipRef>& Incidents(Incident kind);
    const std::vector<ClipRef>& Creaks();
    // Steps on wooden boards (the hub's list); tiles and concrete have their own.
    const std::vector<ClipRef>& Footsteps();
    const std::vector<ClipRef>& Footsteps(FloorKind floor);
    ClipRef TypingTick() { return Sfx(ll::Sfx::TypingTick); }
    ClipRef EarningsTick() { return Sfx(ll::Sfx::TypingTick); }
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
