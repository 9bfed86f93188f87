/*
 * Plays a clip over an object tree: Start binds each curve's path to an object, then Advance moves
 * the clock, fires the events crossed and writes the pose. The target vectors run parallel to the
 * clip's curve lists, so they hold only for the clip and root they were bound with. An event
 * handler may start or clear a clip on this same player; both change generation_, which is
 * compared after each call out, before the clip is used again.
 */
#include "engine/anim/clip_player.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace ll {

namespace {
// A path that is not found gives null, which Bind still stores so that target i stays paired with
// curve i; Apply passes over it.
Object* Resolve(Object& root, const std::string& path, const AnimationClip& clip) {
    if (path.empty()) return &root;
    Object* o = root.Find(path);
    if (!o) Log::Warning("Animation " + clip.Name() + " on " + root.Path() + ": no child \"" + path + "\"");
    return o;
}
}  // namespace

void ClipPlayer::Start(Object& root, AnimationClipRef clip, float time) {
    ++generation_;
    root_ = &root;
    clip_ = std::move(clip);
    time_ = total_ = std::max(0.0f, time);
    fresh_ = true;
    Bind();
    // A loop keeps its laps in total_ only: started at 2.5 in a 2 second clip, time_ is 0.5 and
    // NormalizedTime gives 1.25.
    if (clip_ && clip_->loop && clip_->Length() > 0) time_ = std::fmod(total_, clip_->Length());
    else if (clip_) time_ = std::min(total_, clip_->Length());
}

void ClipPlayer::Clear() {
    ++generation_;
    clip_.reset();
    root_ = nullptr;
    positionTargets_.clear();
    rotationTargets_.clear();
    floatTargets_.clear();
}

void ClipPlayer::Bind() {
    positionTargets_.clear();
    rotationTargets_.clear();
    floatTargets_.clear();
    if (!clip_ || !root_) return;
    for (auto& t : clip_->Positions()) positionTargets_.push_back(Resolve(*root_, t.path, *clip_));
    for (auto& t : clip_->Rotations()) rotationTargets_.push_back(Resolve(*root_, t.path, *clip_));
    for (auto& t : clip_->Floats()) floatTargets_.push_back(Resolve(*root_, t.path, *clip_));
}

float ClipPlayer::NormalizedTime() const {
    if (!clip_ || clip_->Length() <= 0) return 1.0f;
    return clip_->loop ? total_ / clip_->Length() : std::min(1.0f, total_ / clip_->Length());
}

bool ClipPlayer::Finished() const { return !clip_ || (!clip_->loop && total_ >= clip_->Length()); }

void ClipPlayer::Advance(float dt, const EventHook& hook) {
    if (!clip_) return;
    const float from = total_;
    const bool includeFrom = fresh_;
    fresh_ = false;
    total_ += std::max(0.0f, dt);
    const float len = clip_->Length();
    // Stops the clock at the clip's end, but never moves it back when the clip was started beyond
    // that end.
    if (!clip_->loop) total_ = std::min(total_, std::max(len, from));
    time_ = (clip_->loop && len > 0) ? std::fmod(total_, len) : std::min(total_, len);
    const unsigned gen = generation_;
    // The range leaves out its lower end, so the first step opens it slightly: from 0 it starts
    // just below 0 and an event at 0 fires.
    FireEvents(includeFrom ? from - 1e-6f : from, total_, hook);
    if (gen == generation_) Apply();
}

void ClipPlayer::FireEvents(float from, float to, const EventHook& hook) {
    const auto& events = clip_->Events();
    if (events.empty() || to <= from) return;
    const float len = clip_->Length();
    const unsigned gen = generation_;
    if (!clip_->loop || len <= 0) {
        for (const AnimationEvent& e : events) {
            if (e.time <= from || e.time > to) continue;
            if (e.action) e.action();
            if (gen != generation_) return;
            if (hook) hook(e.name);
            if (gen != generation_) return;
        }
        return;
    }
    // A looping clip fires its events on every lap crossed (a frame spans at most a few laps).
    const int firstLap = static_cast<int>(std::floor(std::max(from, 0.0f) / len));
    // At most five laps are walked, and events of later ones are dropped. In a 2 second loop, a
    // step from 1.9 to 2.1 covers laps 0 and 1, so an event at 0.05 fires as 2.05.
    const int lastLap = std::min(static_cast<int>(std::floor(to / len)), firstLap + 4);
    for (int lap = firstLap; lap <= lastLap; ++lap)
        for (const AnimationEvent& e : events) {
            const float t = e.time + lap * len;
            if (t <= from || t > to) continue;
            if (lap > 0 && e.time >= len) continue;  // the end of one lap is the start of the next
            if (e.action) e.action();
            if (gen != generation_) return;
            if (hook) hook(e.name);
            if (gen != generation_) return;
        }
}

// Targets are kept from binding time, so each is checked for destruction before it is written.
void ClipPlayer::Apply() {
    if (!clip_) return;
    const auto& pos = clip_->Positions();
    for (size_t i = 0; i < pos.size(); ++i)
        if (Object* o = positionTargets_[i]; o && !o->IsDestroyed())
            o->SetLocalPosition(AnimationClip::Sample(pos[i].keys, time_));
    const auto& rot = clip_->Rotations();
    for (size_t i = 0; i < rot.size(); ++i)
        if (Object* o = rotationTargets_[i]; o && !o->IsDestroyed())
            o->SetLocalRotation(AnimationClip::Sample(rot[i].keys, time_));
    const auto& fl = clip_->Floats();
    for (size_t i = 0; i < fl.size(); ++i)
        if (Object* o = floatTargets_[i]; o && !o->IsDestroyed()) fl[i].setter(*o, AnimationClip::Sample(fl[i].keys, time_));
}

}  // namespace ll
