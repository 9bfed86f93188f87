#pragma once
// What a job site is cleaned of and with, for scene files (kit props carrying the game's cleaning):
// litter of several looks, puddles and blood stains, knocked-over things that go back to their
// place, the bin and the bucket; the trash bag and the mop held in the player's hands, the HUD tool
// bar, and the "cleaning-test" room.
#include <cstddef>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "scenes/prefabs/kit_parts.h"

namespace ll {

class Interact;
class Trash;

// Litter looks.
enum class LitterLook : int { Paper = 0, Can = 1, Bottle = 2, FoodBox = 3, Cup = 4, Count };
enum class FixUpLook : int { Chair = 0, FloorLamp = 1, Frame = 2, Bush = 3, Cage = 4, Doll = 5 };

namespace kit {

enum class Stain { Clean, Bloody };  // bloody: cleaning it counts as cleaning blood

struct LitterDesc {
    LitterLook look = LitterLook::Paper;  // an unknown look is logged and becomes crumpled paper
    Stain stain = Stain::Clean;
};
// A piece of litter lying on the floor at the place (the point it rests on), turned by its yaw.
Trash& Litter(Scene& s, Parent parent, const Place& place, const LitterDesc& desc = {});
// The looks in turn, for a row of litter: the i-th piece's look.
LitterLook LitterLookFor(size_t i);

struct PuddleDesc {
    float radius = 0.4f;
    Color color = palette::kPuddleWater;
    Stain stain = Stain::Clean;
    uint32_t seed = 0;  // turns the pool's shape, so two puddles are never twins
};
// A wet pool on the floor round the place, its shape a child "Pool" that catches the light; the
// puddle's object is the pick box and is not drawn itself.
Trash& Puddle(Scene& s, Parent parent, const Place& place, const PuddleDesc& desc = {});

struct FixUpDesc {
    FixUpLook look = FixUpLook::Chair;
};
// A thing that belongs at the place (a floor point for the chair and the lamp, the wall point the
// frame hangs at), facing its yaw; it starts knocked over beside it and goes back when put right.
Trash& FixUp(Scene& s, Parent parent, const Place& place, const FixUpDesc& desc = {});

// The bin empties the trash bag, the bucket washes the mop (both stand on the floor at the place).
Interact& TrashBin(Scene& s, Parent parent, const Place& place);
Interact& MopBucket(Scene& s, Parent parent, const Place& place);

}  // namespace kit

// The bag (tagged "Bucket", with "Full" and "Full Bloody" inside), the mop (tagged "Mop", with its
// "Towel" and the animations "Reset" and "Clean") and the point litter flies to ("Bucket2"),
// under the held-items anchor.
void BuildHeldTools(Scene& s, Object& items);
// The tool bar "UI_Tools" with the icons "IconTool1..3", hidden until cleaning starts.
void BuildToolBar(Scene& s, Object& hud);

// A lit room with a row of every cleanable and both stations; cleaning starts a moment in.
void BuildCleaningTestScene(Scene& s);

}  // namespace ll
