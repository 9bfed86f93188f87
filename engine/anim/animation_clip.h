#pragma once
// A keyframed clip: tracks that key the local position or rotation of a child found by path
// ("" is the animated object itself), float properties written through a setter (UI opacity,
// light intensity, anything), and events at times. Keys are interpolated linearly (rotations
// spherically); before the first key the first value holds, after the last the last.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ll {

class Object;

template <class T>
struct Keyframe {
    float time;
    T value;
};

using FloatSetter = std::function<void(Object&, float)>;

struct AnimationEvent {
    float time = 0;
    std::string name;
    std::function<void()> action;  // optional; players also report the name to their onEvent hook
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, float length = 1.0f, bool loop = false)
        : loop(loop), name_(std::move(name)), length_(length > 0 ? length : 0) {}

    const std::string& Name() const { return name_; }
    // Seconds; grows to cover keys and events added later.
    float Length() const { return length_; }
    bool loop;
    // Plays in real time whatever the player's setting (the fade and menu clips run while the
    // time scale is 0).
    bool unscaledTime = false;

    AnimationClip& PositionKeys(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& RotationKeys(std::string path, std::vector<Keyframe<Quat>> keys);
    // Rotation keys given as Euler angles in degrees (see EulerDeg).
    AnimationClip& EulerKeys(std::string path, std::vector<Keyframe<Vec3>> keysDeg);
    AnimationClip& FloatKeys(std::string path, std::string property, std::vector<Keyframe<float>> keys,
                             FloatSetter setter);
    // The intensity of the Light component on the object at path.
    AnimationClip& LightIntensityKeys(std::string path, std::vector<Keyframe<float>> keys);
    AnimationClip& Event(float time, std::string name, std::function<void()> action = {});

    struct PositionTrack {
        std::string path;
        std::vector<Keyframe<Vec3>> keys;
    };
    struct RotationTrack {
        std::string path;
        std::vector<Keyframe<Quat>> keys;
    };
    struct FloatTrack {
        std::string path;
        std::string property;
        std::vector<Keyframe<float>> keys;
        FloatSetter setter;
    };
    const std::vector<PositionTrack>& Positions() const { return positions_; }
    const std::vector<RotationTrack>& Rotations() const { return rotations_; }
    const std::vector<FloatTrack>& Floats() const { return floats_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

    static Vec3 Sample(const std::vector<Keyframe<Vec3>>& keys, float t);
    static Quat Sample(const std::vector<Keyframe<Quat>>& keys, float t);
    static float Sample(const std::vector<Keyframe<float>>& keys, float t);

private:
    template <class T>
    void Cover(std::vector<Keyframe<T>>& keys);

    std::string name_;
    float length_;
    std::vector<PositionTrack> positions_;
    std::vector<RotationTrack> rotations_;
    std::vector<FloatTrack> floats_;
    std::vector<AnimationEvent> events_;  // sorted by time
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace ll
