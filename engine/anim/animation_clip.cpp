/*
 * Builds clips out of keyed tracks and timed events, and works out a track's value at a given
 * time. The builder methods pass their keys through Cover, which leaves them sorted, free of
 * negative times and inside the clip's length. The Sample overloads rely on that order and do not
 * check it.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/light.h"

namespace ll {

namespace {
// Needs at least one key, sorted by time. Gives 0 also when t lies before the first key, so
// callers must test for that case; of several keys at the same time it gives the last.
template <class T>
size_t Segment(const std::vector<Keyframe<T>>& keys, float t) {
    // Index of the last key at or before t (keys are few: a linear scan beats a search).
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}
}  // namespace

template <class T>
void AnimationClip::Cover(std::vector<Keyframe<T>>& keys) {
    // Written as a negated test so that a NaN time is caught too; it would break the ordering the
    // sort needs.
    for (auto& k : keys)
        if (!(k.time >= 0)) {
            Log::Warning("AnimationClip " + name_ + ": key before 0 s moved to 0");
            k.time = 0;
        }
    // Stable, so two keys at one time keep their given order and make a jump: with values 0 and 5
    // both at 1 s, the track runs up to 0 and reads 5 from 1 s on.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    if (!keys.empty()) length_ = std::max(length_, keys.back().time);
}

AnimationClip& AnimationClip::PositionKeys(std::string path, std::vector<Keyframe<Vec3>> keys) {
    Cover(keys);
    positions_.push_back({std::move(path), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::RotationKeys(std::string path, std::vector<Keyframe<Quat>> keys) {
    Cover(keys);
    // slerp expects unit quaternions.
    for (auto& k : keys) k.value = glm::normalize(k.value);
    rotations_.push_back({std::move(path), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::EulerKeys(std::string path, std::vector<Keyframe<Vec3>> keysDeg) {
    std::vector<Keyframe<Quat>> q;
    q.reserve(keysDeg.size());
    // Blending happens between orientations, not angles: keys of 0 and 360 degrees give no turn,
    // so a full spin needs keys in between.
    for (auto& k : keysDeg) q.push_back({k.time, EulerDeg(k.value.x, k.value.y, k.value.z)});
    return RotationKeys(std::move(path), std::move(q));
}

AnimationClip& AnimationClip::FloatKeys(std::string path, std::string property, std::vector<Keyframe<float>> keys,
                                        FloatSetter setter) {
    if (!setter) {
        Log::Warning("AnimationClip " + name_ + ": float track " + property + " has no setter; dropped");
        return *this;
    }
    Cover(keys);
    floats_.push_back({std::move(path), std::move(property), std::move(keys), std::move(setter)});
    return *this;
}

AnimationClip& AnimationClip::LightIntensityKeys(std::string path, std::vector<Keyframe<float>> keys) {
    return FloatKeys(std::move(path), "intensity", std::move(keys), [](Object& o, float v) {
        if (Light* l = o.Get<Light>()) l->intensity = v;
    });
}

AnimationClip& AnimationClip::Event(float time, std::string name, std::function<void()> action) {
    if (!(time >= 0)) time = 0;
    length_ = std::max(length_, time);
    AnimationEvent e{time, std::move(name), std::move(action)};
    // upper_bound places the event after others of the same time, so these stay in the order they
    // were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& ev) { return t < ev.time; });
    events_.insert(at, std::move(e));
    return *this;
}

Vec3 AnimationClip::Sample(const std::vector<Keyframe<Vec3>>& keys, float t) {
    if (keys.empty()) return Vec3(0);
    const size_t i = Segment(keys, t);
    if (i + 1 >= keys.size() || t <= keys[i].time) return keys[i].value;
    const float span = keys[i + 1].time - keys[i].time;
    const float u = span > 0 ? glm::clamp((t - keys[i].time) / span, 0.0f, 1.0f) : 1.0f;
    return glm::mix(keys[i].value, keys[i + 1].value, u);
}

Quat AnimationClip::Sample(const std::vector<Keyframe<Quat>>& keys, float t) {
    if (keys.empty()) return kIdentity;
    const size_t i = Segment(keys, t);
    if (i + 1 >= keys.size() || t <= keys[i].time) return keys[i].value;
    const float span = keys[i + 1].time - keys[i].time;
    const float u = span > 0 ? glm::clamp((t - keys[i].time) / span, 0.0f, 1.0f) : 1.0f;
    return glm::slerp(keys[i].value, keys[i + 1].value, u);
}

// Keys of 0 at 1 s and 10 at 3 s, read at 1.5 s: segment 0, span 2, u = 0.25, value 2.5.
float AnimationClip::Sample(const std::vector<Keyframe<float>>& keys, float t) {
    if (keys.empty()) return 0;
    const size_t i = Segment(keys, t);
    if (i + 1 >= keys.size() || t <= keys[i].time) return keys[i].value;
    const float span = keys[i + 1].time - keys[i].time;
    const float u = span > 0 ? glm::clamp((t - keys[i].time) / span, 0.0f, 1.0f) : 1.0f;
    return glm::mix(keys[i].value, keys[i + 1].value, u);
}

}  // namespace ll
