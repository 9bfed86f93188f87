#pragma once
// A sound source on an object: plays its clip (or one-shot clips) through a mixer group, either
// flat (spatial blend 0) or from the object's position with distance attenuation (spatial
// blend 1). The audio system gives it a voice when it plays and syncs it once per frame.
// With no audio system running a source stays silent and reports that nothing plays.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace ll {

class AudioSystem;

class AudioSource : public Component {
public:
    ClipRef clip;
    float volume = 1;             // 0..1
    float pitch = 1;              // play speed; kept within 0.01..10
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0;       // 0 flat, 1 placed in the world
    float minDistance = 1;        // full level up to here
    float maxDistance = 500;      // quieter up to here, then steady
    float rolloff = 1;            // how fast it fades past minDistance: above 1 keeps a sound local
    float gain = 1;               // level trim on top of volume, may exceed 1 (quietly made clips)
    bool ignoreListenerPause = false;  // keeps playing while AudioListener::pause is set
    MixerGroup outputGroup = MixerGroup::SE;

    void Play();
    void Stop();                  // also stops this source's one-shots
    void Pause();
    void UnPause();
    // Plays a clip once over whatever the source plays, at volume × volumeScale.
    void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1);

    // The main clip or a one-shot is sounding (false while paused by Pause()).
    bool IsPlaying() const;
    // Play head of the main clip in seconds.
    float Time() const;
    void SetTime(float seconds);

    // A source that goes away without OnDestroy (its scene torn down before it woke) still
    // gives back its voices.
    ~AudioSource() override;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    int voice_ = -1;    // main clip's voice, -1 when none
    bool paused_ = false;
};

}  // namespace ll
