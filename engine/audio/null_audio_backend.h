#pragma once
// The silent backend: no device, but every voice keeps a play head that moves with real time and
// pitch, so sources start, loop, pause and end as they would with sound.
#include <vector>

#include "engine/audio/audio_backend.h"

namespace ll {

class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(int voices = 64);
    const char* Name() const override { return "null"; }
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }
    void Start(int voice, const ClipRef& clip, float offsetSeconds, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetLoop(int voice, bool loop) override;
    void SetParams(int voice, const VoiceParams& params) override;
    bool IsActive(int voice) const override;
    float Offset(int voice) const override;
    void SetListener(const ListenerParams& listener) override {}
    void EndFrame(float realDelta) override;

    // Last parameters sent to a voice (tests).
    const VoiceParams& Params(int voice) const { return voices_[Valid(voice) ? voice : 0].params; }

private:
    struct Voice {
        ClipRef clip;
        double offset = 0;
        bool active = false;
        bool paused = false;
        bool loop = false;
        VoiceParams params;
    };
    bool Valid(int voice) const { return voice >= 0 && voice < static_cast<int>(voices_.size()); }
    std::vector<Voice> voices_;
};

}  // namespace ll
