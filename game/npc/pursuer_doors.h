#pragma once
// How a pursuer gets through the house: the walk is over the navigation mesh, which has no walls to
// pass but does run through doorways, so the doors are the pursuer's own business. A closed door
// in its way is swung open (the house's own door sound plays) and waited for; a door that will not
// open (locked, or the way out) is never passed: the pursuer stands at it for as long as the way to
// the player leads through it.
#include <vector>

#include "engine/core/math.h"

namespace ll {

class OpenLogic;
class Scene;

class PursuerDoors {
public:
    // How near a doorway's middle a pursuer must be before the door counts as in its way.
    static constexpr float kReach = 0.95f;

    // Every hinged door of the scene; looked up once when the pursuer starts.
    void Find(const Scene& scene);
    // True while the pursuer at `at`, heading along `heading`, must stand because of a door: one
    // that is opening now (it was just told to) or one that will not open.
    bool Blocked(Vec3 at, Vec3 heading);
    size_t Count() const { return doors_.size(); }

    // A door that opens by itself for a pursuer; locked doors and the exit never do.
    static bool OpensForPursuer(const OpenLogic& door);

private:
    struct Doorway {
        OpenLogic* leaf;
        Vec3 middle;  // the floor point in the middle of the doorway
    };
    std::vector<Doorway> doors_;
};

}  // namespace ll
