#pragma once
// Where the small world objects play their sounds: the object's own source, or a one-shot emitter
// copied from the hub's template list and parked on the object, so a prop placed without a source
// still sounds from where it is.
#include "engine/audio/audio_clip.h"
#include <vector>

namespace ll {

class AudioSource;
class Object;
class Zudevede;

// The hub on the object tagged "System" of the object's scene, or nullptr (logged as a warning
// naming who asked).
Zudevede* FindHub(Object& asker);

// The object's own source; else a copy of hub template 1 as a child at local position 0. Null
// (with a warning) when neither exists.
AudioSource* OwnOrEmitterSource(Object& object, Zudevede* hub);

// One clip drawn uniformly from the list, or an empty reference when the list is empty.
ClipRef PickClip(const std::vector<ClipRef>& clips);

}  // namespace ll
