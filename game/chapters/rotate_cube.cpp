#include "game/chapters/rotate_cube.h"

#include "engine/core/object.h"

namespace ll {

void rotateCube::Update() {
    if (speed == Vec3(0)) return;
    // About its own axes: z, then x, then y, applied on the object's side.
    Obj().SetLocalRotation(glm::normalize(Obj().LocalRotation() * EulerDeg(speed.x, speed.y, speed.z)));
}

}  // namespace ll
