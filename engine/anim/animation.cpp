/*
 * Keeps a list of named clips and drives a single ClipPlayer with one of them at a time. Play
 * starts the player and applies the pose at once, Update picks scaled or real time for each frame,
 * and Step advances the player until it reports the end. Clips must be added before they can be
 * played, sampled or made the default.
 */
#include "engine/anim/animation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace ll {

Animation& Animation::AddClip(AnimationClipRef clip) {
    if (!clip) {
        Log::Warning("Animation on " + Obj().Path() + ": empty clip ignored");
        return *this;
    }
    clips_.push_back(std::move(clip));
    return *this;
}

const AnimationClipRef* Animation::Find(std::string_view name) const {
    for (const AnimationClipRef& c : clips_)
        if (c->Name() == name) return &c;
    return nullptr;
}

void Animation::SetDefaultClip(std::string_view name) {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i]->Name() == name) {
            default_ = i;
            return;
        }
    Log::Warning("Animation on " + Obj().Path() + ": no clip " + std::string(name));
}

// The bound check also covers an empty list, where default_ is still 0.
const AnimationClip* Animation::DefaultClip() const { return default_ < clips_.size() ? clips_[default_].get() : nullptr; }

bool Animation::Play() {
    if (default_ >= clips_.size()) {
        Log::Warning("Animation on " + Obj().Path() + ": no clip to play");
        return false;
    }
    player_.Start(Obj(), clips_[default_]);
    player_.Apply();
    playing_ = true;
    return true;
}

bool Animation::Play(std::string_view name) {
    const AnimationClipRef* c = Find(name);
    if (!c) {
        Log::Warning("Animation on " + Obj().Path() + ": no clip " + std::string(name));
        return false;
    }
    player_.Start(Obj(), *c);
    player_.Apply();
    playing_ = true;
    return true;
}

void Animation::Stop() { playing_ = false; }

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && player_.Clip() && player_.Clip()->Name() == name;
}

void Animation::Sample(std::string_view name, float seconds) {
    const AnimationClipRef* c = Find(name);
    if (!c) return;
    // A separate player takes the pose, so the clip in player_ and its playing state stay as they
    // were.
    ClipPlayer once;
    once.Start(Obj(), *c, seconds);
    once.Apply();
}

void Animation::Start() {
    // A clip that something else played before the scene started is not replaced by the default
    // one.
    if (playAutomatically && !playing_) Play();
}

void Animation::Update() {
    if (!playing_) return;
    const Clock& clock = Engine::Current().clock;
    const AnimationClip* clip = player_.Clip();
    Step(unscaledTime || (clip && clip->unscaledTime) ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void Animation::Step(float dt) {
    if (!playing_) return;
    player_.Advance(dt * speed, onEvent);
    // Tested after the advance, so the step that reaches the end still runs in full with its
    // events.
    if (player_.Finished()) playing_ = false;
}

}  // namespace ll
