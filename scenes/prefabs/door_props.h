#pragma once
// Doors, drawers and cabinets for scene files. A door stands in a frame (optionally in a piece of
// wall) and swings on its hinge; a drawer or cabinet slides out of its carcass and may hold one
// usable thing that can only be used while it is open.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/interaction/open_logic.h"
#include "scenes/prefabs/kit_parts.h"
#include "scenes/prefabs/interaction_props.h"

namespace ll {

namespace kit {

enum class Leaves { Single, Double };  // Double: two leaves that open together
enum class Bolt { None, Behind };  // Behind: a bolt on the back face unlocks a door locked from the other side
enum class DoorIcon { None, Near, Far };  // a floating icon and label, seen from near or from across the room
enum class DoorVerb { OpenClose, Interact };  // the word the icon shows

struct GameDoorDesc {
    std::string name = "Door";
    Vec3 position{0, 0, 0};  // floor point in the middle of the doorway
    float yaw = 0;           // degrees; at 0 the door's front (where the player comes from) faces -Z
    float width = 0.9f;      // the leaf (both leaves of a double door together)
    float height = 2.05f;
    Color colour{0.34f, 0.22f, 0.13f, 1};
    TheType type = TheType::IsClose;
    SecondaryType sound = SecondaryType::DoorDefault;
    int keyCode = 0;          // inventory code of the key (DoorID)
    float swing = 95;         // degrees; positive opens away from the front, negative toward it
    Leaves leaves = Leaves::Single;
    Bolt bolt = Bolt::None;
    DoorIcon icon = DoorIcon::None;  // None: the HUD label under the crosshair
    DoorVerb verb = DoorVerb::OpenClose;
    float wallLength = 0;     // > 0: wall pieces around the frame, this long in all
    float wallHeight = 2.8f;
    Color wallColour{0.40f, 0.38f, 0.34f, 1};
};

// Builds the door and returns the leaf's OpenLogic (the first leaf of a double door; the second is
// its DoorPartner, the latch its DoorOtherSide's counterpart). The object tree below `name`:
// "Frame", "Hinge/Leaf" (OpenLogic), "Hinge2/Leaf" for the second leaf, "Hinge/Leaf/Latch".
// The game's door (the kit's Door is only drawn). Its position and yaw are in the parent.
OpenLogic& GameDoor(Scene& s, Parent parent, const GameDoorDesc& desc);

struct DrawerDesc {
    std::string name = "Drawer";
    Vec3 position{0, 0.5f, 0};  // centre of the carcass
    float yaw = 0;              // at 0 the drawer pulls out toward -Z
    Vec3 size{0.6f, 0.2f, 0.45f};
    float slide = 0.35f;        // how far it comes out
    Color colour{0.34f, 0.22f, 0.13f, 1};
    SecondaryType sound = SecondaryType::Drawer;  // Cabinet for a cabinet's sounds
    TheType type = TheType::IsClose;
    int keyCode = 0;
    std::optional<InteractDesc> item;  // position is taken relative to the drawer's centre
};

// A carcass with a drawer that slides out; the drawer carries the OpenLogic and the item inside.
// Its position and yaw are in the parent.
OpenLogic& Drawer(Scene& s, Parent parent, const DrawerDesc& desc);

}  // namespace kit

}  // namespace ll
