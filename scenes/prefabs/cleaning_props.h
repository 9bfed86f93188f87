#pragma once
// What a job site is cleaned of and with, for scene files: litter of several looks, puddles and
// blood stains, knocked-over things that go back to their place, the bin and the bucket; the
// trash bag and the mop held in the player's hands, the HUD tool bar, and the "cleaning-test" room.
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

class Interact;
class Trash;

// Litter looks.
enum class LitterLook : int { Paper = 0, Can = 1, Bottle = 2, FoodBox = 3, Cup = 4, Count };
enum class FixUpLook : int { Chair = 0, FloorLamp = 1, Frame = 2, Bush = 3, Cage = 4, Doll = 5 };

// A piece of litter lying on the floor at pos (the point it rests on), turned by yaw. An unknown
// look is logged and becomes crumpled paper.
Trash& BuildLitter(Scene& s, Vec3 pos, int look, float yawDeg = 0, bool bloody = false, Object* parent = nullptr);
// A flat stain on the floor around pos.
Trash& BuildPuddle(Scene& s, Vec3 pos, float radius, Color colour, bool bloody = false, Object* parent = nullptr);
inline constexpr Color kWaterPuddle{0.16f, 0.19f, 0.2f, 1};
inline constexpr Color kBloodPuddle{0.30f, 0.015f, 0.015f, 1};
// A thing that belongs at place (a floor point for the chair and the lamp, the wall point the
// frame hangs at), facing yaw; it starts knocked over beside it and goes back when put right.
Trash& BuildFixUp(Scene& s, FixUpLook look, Vec3 place, float yawDeg, Object* parent = nullptr);

// The bin empties the trash bag, the bucket washes the mop (both stand on the floor at pos).
Interact& BuildTrashBin(Scene& s, Vec3 pos, Object* parent = nullptr);
Interact& BuildMopBucket(Scene& s, Vec3 pos, Object* parent = nullptr);

// The bag (tagged "Bucket", with "Full" and "Full Bloody" inside), the mop (tagged "Mop", with its
// "Towel" and the animations "Reset" and "Clean") and the point litter flies to ("Bucket2"),
// under the held-items anchor.
void BuildHeldTools(Scene& s, Object& items);
// The tool bar "UI_Tools" with the icons "IconTool1..3", hidden until cleaning starts.
void BuildToolBar(Scene& s, Object& hud);

// A lit room with a row of every cleanable and both stations; cleaning starts a moment in.
void BuildCleaningTestScene(Scene& s);

}  // namespace ll
