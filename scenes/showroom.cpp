/*
 * Builds a furnished flat of two rooms in a single call and puts the player in it. Each room
 * starts as a description of its size, surfaces and wall openings, from which the room is built;
 * the living room's description is then read again to place its window and door. Furniture, lamps
 * and stains are children of their room, so their coordinates count from that room's centre. The
 * player's rig comes last, with its start position and a lit flashlight.
 */
#include "scenes/showroom.h"

#include "engine/core/object.h"
#include "scenes/prefabs/kit_bathroom.h"
#include "scenes/prefabs/kit_decals.h"
#include "scenes/prefabs/kit_fixtures.h"
#include "scenes/prefabs/kit_furniture.h"
#include "scenes/prefabs/kit_items.h"
#include "scenes/prefabs/kit_room.h"
#include "scenes/prefabs/system_rig.h"

namespace ll {

using namespace kit;

void BuildShowroom(Scene& s) {
    Object& flat = s.Create("Flat");

    // The living room, 5 x 4.5 m: the window north, the bathroom door east.
    const RoomDesc living{.size = {5, 4.5f},
                          .walls = palette::kOldPlaster,
                          .floor = palette::kOakFloor,
                          .north = {{.along = 2.6f, .width = 1.2f, .bottom = 0.9f, .top = 2.2f}},
                          .east = {{.along = 3.51f, .width = 0.8f, .bottom = 0, .top = 2.0f}},
                          .seed = 3};
    Object& livingRoom = Room(s, flat, {.name = "Living Room"}, living);
    // The window and door read the first opening of their wall, so the north and east lists above
    // must not be empty.
    const WallDesc north = RoomWall(living, 'N');
    // The window's size is typed again to fill the opening: 1.2 wide, and 2.2 - 0.9 = 1.3 high.
    // Change both together.
    Window(s, livingRoom, OpeningPlace(north, north.openings[0]), {.width = 1.2f, .height = 1.3f, .sillHeight = 0, .seed = 7});
    const WallDesc east = RoomWall(living, 'E');
    Door(s, livingRoom, OpeningPlace(east, east.openings[0]), {.open = 70, .hinge = Hinge::Right});
    // The room is 5 wide, so x = 2.5 is the east wall's face; z keeps the switch beside the
    // doorway.
    Switch(s, livingRoom, {.at = {2.5f, 1.2f, -0.55f}, .yaw = -90});

    // The kitchen along the west wall, the table in the middle, the sofa facing the window.
    Counter(s, livingRoom, {.at = {-2.19f, 0, 0.6f}, .yaw = 90}, {.length = 2.4f});
    // The chairs and the small things on the table are not its children, so moving the table means
    // moving them by hand as well.
    Table(s, livingRoom, {.at = {-0.3f, 0, 0.3f}, .yaw = 8});
    Chair(s, livingRoom, {.at = {-0.35f, 0, -0.35f}, .yaw = 190});
    Chair(s, livingRoom, {.at = {-0.95f, 0, 0.55f}, .yaw = 100});
    Sofa(s, livingRoom, {.at = {0.9f, 0, -1.55f}, .yaw = 180}, {.seats = 2});
    Bed(s, livingRoom, {.at = {1.6f, 0, 1.1f}, .yaw = 90}, {.width = 1.2f});
    Lamp(s, livingRoom, {.at = {0, 2.7f, 0.2f}, .name = "Ceiling Lamp"}, {.kind = LampKind::Pendant, .intensity = 0.8f, .range = 5.0f});
    Lamp(s, livingRoom, {.at = {-0.7f, 0.75f, 0.45f}, .name = "Table Lamp"}, {.intensity = 0.8f, .range = 3.0f});

    // What the player handles: on the table, on the floor, on the bed.
    Key(s, livingRoom, {.at = {-0.05f, 0.751f, 0.15f}, .yaw = 30});
    // The note lies 1 mm above the 0.75 at which the table lamp stands, so that its flat face does
    // not flicker against the table top.
    Note(s, livingRoom, {.at = {-0.4f, 0.751f, 0.05f}, .yaw = -12});
    // This height is for the bed, and it too is a plain number that does not follow the bed.
    Doll(s, livingRoom, {.at = {1.3f, 0.56f, 1.75f}, .yaw = 200});
    TrashBag(s, livingRoom, {.at = {-1.2f, 0.47f, -1.3f}, .name = "Rubbish"}, {.fill = Fill::Full});
    Mop(s, livingRoom, {.at = {-2.2f, 0, -1.7f}});

    // The bathroom, 2.4 x 2.4 m, through the door.
    const RoomDesc bath{.size = {2.4f, 2.4f},
                        .walls = palette::kBathroomTiles,
                        .floor = palette::kFloorTiles,
                        .west = {{.along = 1.26f, .width = 0.8f, .bottom = 0, .top = 2.0f}},
                        .seed = 11};
    // The bathroom's west edge lies at 3.94 - 1.2 = 2.74, which leaves 0.24 between the rooms for
    // their walls. Its west opening and the living room's east one form the same doorway, so their
    // size and place must be changed together.
    Object& bathroom = Room(s, flat, {.at = {3.94f, 0, -1.2f}, .name = "Bathroom"}, bath);
    Bath(s, bathroom, {.at = {0.3f, 0, 0.78f}});
    Toilet(s, bathroom, {.at = {0.85f, 0, -0.7f}, .yaw = -90});
    Sink(s, bathroom, {.at = {-0.3f, 0, -0.98f}, .yaw = 180}, {});
    Lamp(s, bathroom, {.at = {0.2f, 1.9f, -1.2f}, .yaw = 180, .name = "Bathroom Lamp"},
         {.kind = LampKind::Sconce, .light = {0.85f, 0.95f, 0.85f, 1}, .intensity = 0.7f, .range = 3.5f});

    // What happened here.
    Decal(s, bathroom, {.kind = Surface::BloodPool, .at = {-0.2f, 0, 0.1f}, .size = {1.0f, 0.8f}, .seed = 2});
    // Half of the 2.4 m room is 1.2, so this stain lies on the wall at +Z, while the pool above
    // lies on the floor at y = 0.
    Decal(s, bathroom, {.kind = Surface::BloodSplatter, .at = {0.3f, 1.15f, 1.2f}, .size = {0.8f, 0.8f}, .on = Facing::Wall});
    Decal(s, bathroom, {.kind = Surface::Handprint, .at = {-1.2f, 1.05f, 0.45f}, .size = {0.24f, 0.28f}, .on = Facing::Wall, .yaw = -90});
    Decal(s, bathroom, {.kind = Surface::BloodSmear, .at = {-1.2f, 0.85f, -0.1f}, .size = {0.7f, 0.35f}, .on = Facing::Wall, .yaw = -90});
    // This one hangs under the living room, so its position counts from that room's centre and not
    // from the bathroom's.
    Decal(s, livingRoom, {.kind = Surface::BloodDrag, .at = {1.6f, 0, -1.05f}, .size = {1.9f, 0.6f}, .yaw = 180, .color = palette::kOldBlood});
    Decal(s, livingRoom, {.kind = Surface::Dirt, .at = {-1.6f, 0, -0.6f}, .size = {0.9f, 0.9f}, .color = {0.1f, 0.08f, 0.06f, 0.7f}, .seed = 5});

    SystemRigOptions o;
    // The rig gets no parent, but the living room is built at the origin, so its coordinates serve
    // here too. Starting 5 cm up keeps the player from beginning inside the floor.
    o.playerPosition = {-0.4f, 0.05f, -1.7f};
    o.playerYaw = 20;
    o.flashlightOn = true;
    BuildSystemRig(s, o);
}

}  // namespace ll
