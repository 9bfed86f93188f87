#pragma once
// Whether the camera sees an object's centre: in front of it, inside the view, and with nothing on
// the occluding layers in between. The object's own colliders lie on the way to its centre and do
// not hide it. Interactables and visibility probes both ask this.
#include <cstdint>

namespace ll {

class Camera;
class Object;

bool SeenFrom(const Camera& camera, const Object& target, uint32_t occlusionMask);

}  // namespace ll
