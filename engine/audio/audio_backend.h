#pragma once
// What the audio system asks of a sound backend. A backend owns a fixed number of voices
// (numbered 0..VoiceCount()-1); the system decides which source plays on which voice and sends
// every voice's parameters once per frame. Positions and directions are in the game's axes
// (+X right, +Y up, +Z forward); a backend converts them to its own.
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace ll {

struct VoiceParams {
    float gain = 1;         // volume × one-shot scale × mixer group, linear
    float pitch = 1;        // 0.01..10
    bool spatial = false;   // false: plays at the listener, no panning or attenuation
    Vec3 position{0, 0, 0};
    float minDistance = 1;  // full level inside this distance
    float maxDistance = 500;// attenuation stops here
    float rolloff = 1;      // how fast it grows quieter between them (1 the usual inverse distance)
};

struct ListenerParams {
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual int VoiceCount() const = 0;

    // Starts the clip from offsetSeconds on the voice (stopping what it played). A clip whose
    // samples are still being made plays silence until they arrive and then sounds: a loop from
    // where it would be by then, a one-shot from its start. Either way the voice counts as playing.
    virtual void Start(int voice, const ClipRef& clip, float offsetSeconds, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual void SetParams(int voice, const VoiceParams& params) = 0;
    // Started and not yet at its end (a paused voice counts as playing).
    virtual bool IsActive(int voice) const = 0;
    virtual float Offset(int voice) const = 0;
    virtual void SetListener(const ListenerParams& listener) = 0;
    // Once per frame after the parameters: the null backend moves its play heads here.
    virtual void EndFrame(float realDelta) {}
    // Frees uploaded data of clips nobody holds any more (between scenes).
    virtual void ForgetUnusedClips() {}
};

}  // namespace ll
