#pragma once
// Usable things for scene files (a note on a table, an examinable object, a pick-up and a key,
// a lamp switch with its lamps, a yes/no button, a ladder, a bin and a bucket), the HUD parts the
// interactions show (button hints, the note overlay) and the "interaction-test" room.
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/interaction/interact.h"
#include "scenes/prefabs/kit_food.h"
#include "scenes/prefabs/kit_parts.h"

namespace ll {

// How a usable thing is drawn: a plain box of its size, the kit's key lying flat, or a meal on
// its plate (the kit's food, `meal` saying which) on whatever the box stood on.
enum class InteractLook { Box, Key, Meal };

namespace kit {

// Where a picked-up thing goes: the inventory, or the key slots (a key, the bolt cutter).
enum class Slot { Items, Keys };

struct InteractDesc {
    std::string name = "Thing";
    InteractType type = InteractType::Normal;
    int textCode = 0;
    Vec3 position{0, 1, 0};
    Vec3 size{0.2f, 0.05f, 0.3f};  // the drawn box
    float useRadius = 1.2f;        // the trigger sphere
    Slot slot = Slot::Items;
    InteractLook look = InteractLook::Box;
    kit::MealKind meal = kit::MealKind::Toast;
};

// A drawn box with the trigger sphere, a solid collider for the focus ray and an Interact. Unlike
// the other props its position is in the world, also under a parent.
Interact& InteractProp(Scene& s, Parent parent, const InteractDesc& desc);

}  // namespace kit

// A lamp switch on a wall with the lamp it lights (shown while lit) and its dark twin.
Interact& BuildLampSwitch(Scene& scene, Vec3 position, Vec3 lampAt, bool lit, bool power = true);
// A ladder: a tall box whose "TP" child is where the player comes out.
Interact& BuildLadder(Scene& scene, Vec3 position, Vec3 exitAt);

// The hint row "B" with its six hints and the note overlay "UI_Note", under the HUD canvas.
void BuildInteractionHud(Scene& scene, Object& hud);

// The end-of-job statement, hidden, on its own canvas.
class EndScreen& BuildEndScreen(Scene& scene, int earning, int rent);

void BuildInteractionTestScene(Scene& scene);

}  // namespace ll
