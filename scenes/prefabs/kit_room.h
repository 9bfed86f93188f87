#pragma once
// Rooms from the kit: walls with openings for doors and windows, each wall its own seed of dirt
// and damp, a floor, a ceiling and skirting boards along the walls' feet. Walls are 12 cm thick,
// centred on their line; the room's inside is on the left walking from `from` to `to`.
#include <vector>

#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

struct Opening {
    float along = 0;           // the opening's centre, metres from the wall's start
    float width = 0.8f;
    float bottom = 0, top = 2.0f;  // above the floor (a door: bottom 0)
};

struct WallDesc {
    Vec2 from{0.0f}, to{1.0f, 0.0f};  // on the floor (x, z)
    float height = 2.7f;
    std::vector<Opening> openings = {};
    Material material = palette::kOldPlaster;
    uint32_t seed = 1;
    bool skirting = true;
    bool skirtingBehind = false;  // a wall two rooms share: skirting on its other face too
};
Object& Wall(Scene& s, Parent parent, const WallDesc& desc);

// Where an opening is, for placing the door or window that fills it (facing into the room).
Place OpeningPlace(const WallDesc& wall, const Opening& opening);

struct RoomDesc {
    Vec2 size{4, 4};  // x, z, centred on the parent
    float height = 2.7f;
    Material walls = palette::kOldPlaster, floor = palette::kOakFloor, ceiling = palette::kCeilingPaint;
    // Openings per wall: north (+Z), east (+X), south (-Z), west (-X).
    std::vector<Opening> north = {}, east = {}, south = {}, west = {};
    uint32_t seed = 1;
};
// Each wall is a child named "Wall N", "Wall E", "Wall S", "Wall W".
Object& Room(Scene& s, Parent parent, const Place& place, const RoomDesc& desc);
// The wall Room used for one side ('N', 'E', 'S', 'W').
WallDesc RoomWall(const RoomDesc& desc, char side);

// A plain closed box of a room for the test scenes: floor, ceiling and four walls 20 cm thick,
// solid, round x -w/2..w/2, z -d/2..d/2 of the place, floor at its foot.
struct BoxRoomDesc {
    Vec2 size{8, 8};  // x, z
    float height = 2.8f;
    Material walls = palette::kDimWall, floor = palette::kDimFloor, ceiling = palette::kDimCeiling;
};
// Its floor is "Floor", its ceiling "Ceiling" and its walls "Wall N", "Wall S", "Wall E", "Wall W".
Object& BoxRoom(Scene& s, Parent parent, const Place& place, const BoxRoomDesc& desc = {});

}  // namespace ll::kit
