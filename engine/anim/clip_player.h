#pragma once
// Plays one clip on a root object: binds the clip's paths to objects once, then samples and fires
// events as time advances. Shared by Animator states and the single-clip Animation.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace ll {

class Object;

using EventHook = std::function<void(const std::string& name)>;

class ClipPlayer {
public:
    // Starts clip from time (seconds); the events at exactly time fire on the next Advance.
    void Start(Object& root, AnimationClipRef clip, float time = 0);
    void Clear();
    // Moves time on by dt, fires the events crossed (once each; every lap for a looping clip),
    // then writes the pose at the new time.
    void Advance(float dt, const EventHook& hook);
    // Writes the pose at the current time without events.
    void Apply();

    const AnimationClip* Clip() const { return clip_.get(); }
    float Time() const { return time_; }  // seconds into the clip (wrapped for a loop)
    float NormalizedTime() const;         // laps completed plus the fraction of this one
    bool Finished() const;                // a non-looping clip past its end

private:
    void Bind();
    void FireEvents(float from, float to, const EventHook& hook);  // (from, to], from < 0 includes 0

    Object* root_ = nullptr;
    AnimationClipRef clip_;
    float time_ = 0;
    float total_ = 0;  // unwrapped time since start
    bool fresh_ = false;
    unsigned generation_ = 0;  // changes when an event handler starts another clip
    std::vector<Object*> positionTargets_, rotationTargets_, floatTargets_;
};

}  // namespace ll
