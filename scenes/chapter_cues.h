#pragma once
// What a chapter script sets off in its scene, built one way for every chapter: a thing that plays
// its clip when told "Play", a sound placed in the world, and a wall switch with the ceiling lamp
// it lights, which the house may switch on and off by itself.
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

class AnimationClip;
class Animator;
class AudioSource;
class Interact;

// An animator that idles until the trigger "Play", then plays the clip once.
Animator& PlayOnTrigger(Object& o, std::shared_ptr<AnimationClip> clip);

struct SoundDesc {
    float volume = 1;
    bool loop = false;
    float range = 500;  // quieter up to here, then steady
};
// A sound at the object's place in the world, in the sound-effects group; played by the script.
AudioSource& Sound(Object& o, ClipRef clip, const SoundDesc& desc);

struct SwitchedLampDesc {
    std::string name;
    Vec3 at{0, 1.2f, 0};      // the switch
    Vec3 lampAt{0, 2.4f, 0};  // the lamp it lights
    bool lit = false;
    bool onZWall = false;  // on a wall along Z the switch turns to lie flat on it
    float intensity = 1;
    float range = 5;
    std::optional<Color> color = std::nullopt;  // the bulb's own colour, else the switch lamp's
};
// A lamp switch whose lamp has its own strength and reach.
Interact& SwitchedLamp(Scene& s, const SwitchedLampDesc& desc);

}  // namespace ll
