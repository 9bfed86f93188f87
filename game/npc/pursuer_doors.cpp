#include "game/npc/pursuer_doors.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/interaction/open_logic.h"

namespace ll {

void PursuerDoors::Find(const Scene& scene) {
    doors_.clear();
    for (OpenLogic* door : scene.FindComponents<OpenLogic>(true)) {
        if (door->_SecondaryType != SecondaryType::DoorDefault || door->theType == TheType::UnlockedOtherSide) continue;
        // A door leaf hangs on its hinge below the doorway's root; that root is the doorway's middle.
        Object* hinge = door->Obj().Parent();
        Object* root = hinge ? hinge->Parent() : nullptr;
        doors_.push_back({door, root ? root->Position() : door->Obj().Position()});
    }
}

bool PursuerDoors::OpensForPursuer(const OpenLogic& door) {
    return door.theType == TheType::IsClose || door.theType == TheType::IsOpen;
}

bool PursuerDoors::Blocked(Vec3 at, Vec3 heading) {
    const Vec2 ahead(heading.x, heading.z);
    const float aheadLength = glm::length(ahead);
    for (Doorway& d : doors_) {
        OpenLogic& door = *d.leaf;
        if (door.IsDestroyed()) continue;
        if (door.theType == TheType::IsOpen && !door.OnAnimation) continue;
        const Vec2 to(d.middle.x - at.x, d.middle.z - at.z);
        const float distance = glm::length(to);
        if (distance > kReach || std::abs(d.middle.y - at.y) > 1.2f) continue;
        // Only a door ahead is in the way; one passed or beside the walk is left as it is.
        if (aheadLength > 1e-3f && distance > 0.15f && glm::dot(to, ahead) < 0.3f * distance * aheadLength) continue;
        if (!OpensForPursuer(door)) return true;
        if (door.theType == TheType::IsClose && !door.OnAnimation) door.Ghosting();
        return true;  // opening (or closing under it): wait for the swing
    }
    return false;
}

}  // namespace ll
