/*
 * Puts each frame's yaw in front of the local rotation, so a tilted object still turns about its
 * parent's vertical.
 */
#include "scenes/spinner.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace ll {

void Spinner::Update() {
    Object& o = Obj();
    o.SetLocalRotation(EulerDeg(0, degreesPerSecond * Time().DeltaTime(), 0) * o.LocalRotation());
}

}  // namespace ll
