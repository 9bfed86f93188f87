#pragma once
// The single-clip player: a set of named clips, one playing at a time (doors, drawers, camera
// moves, the icon's "On"/"Off"). Play() plays the default clip from its start.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"

namespace ll {

class Animation : public Component {
public:
    bool unscaledTime = false;
    bool playAutomatically = false;  // plays the default clip when the scene starts
    float speed = 1.0f;
    EventHook onEvent;

    // The first clip added is the default one.
    Animation& AddClip(AnimationClipRef clip);
    void SetDefaultClip(std::string_view name);
    const AnimationClip* DefaultClip() const;

    bool Play();
    bool Play(std::string_view name);
    void Stop();  // leaves the pose where it is
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;
    // Puts the pose of a clip at a time without playing it (a door shown already open).
    void Sample(std::string_view name, float seconds);

    void Step(float dt);
    void Start() override;
    void Update() override;
    int Order() const override { return 1000; }

private:
    const AnimationClipRef* Find(std::string_view name) const;

    std::vector<AnimationClipRef> clips_;
    size_t default_ = 0;
    ClipPlayer player_;
    bool playing_ = false;
};

}  // namespace ll
