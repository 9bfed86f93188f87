#pragma once
// Dressing for flats drawn as a floor plan: real windows in the walls with the night outside, and
// the wear every lived-in surface carries (each wall, floor and ceiling its own stains and dirt).
#include <string>

#include "scenes/prefabs/floor_plan.h"
#include "scenes/prefabs/kit_fixtures.h"

namespace ll::kit {

struct WallWindow {
    float along = 0;               // the window's centre along the wall
    float width = 1.2f;
    float bottom = 0.9f, top = 2.1f;  // sill and head above the floor
    bool outsidePlus = true;       // the street lies toward +Z (walls along X) or +X (walls along Z)
    kit::Curtains curtains = kit::Curtains::Open;
    kit::Outside outside = kit::Outside::Night;
    uint32_t seed = 1;
};
// The wall along X at z must leave the window's opening ({along, width, top}); this fills the wall
// under the sill, sets the kit window in the hole and keeps the player from climbing out.
Object& WindowInWallX(Scene& s, Object* parent, const std::string& name, float z, const WallWindow& w,
                      const WallStyle& style);
Object& WindowInWallZ(Scene& s, Object* parent, const std::string& name, float x, const WallWindow& w,
                      const WallStyle& style);

// Gives every drawn surface under `root` its own seed (so no two walls carry the same stains) and
// the dirt that gathers at walls' feet, floors' edges and ceilings' corners.
void WearSurfaces(Object& root, uint32_t seed);

}  // namespace ll::kit

namespace ll::kit {
// A real fitting for a lamp that was only a glowing ball: the kit's lamp of `kind` at `place`
// (a wall fitting's place on the wall's face), its bulb glowing; the light stays the lamp's own,
// so whatever dims or flickers it keeps working.
Object& FittingFor(Scene& s, Object* parent, Object& lamp, const kit::Place& place, kit::LampKind kind);
}  // namespace ll::kit
