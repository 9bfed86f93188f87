#pragma once
// Furniture from the kit: kitchen counters, a table and chairs, a bed and a sofa. Each stands on
// the floor at its place with its front (where a person sits or stands) towards -Z.
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

struct CounterDesc {
    float length = 1.8f;  // along x, in cupboards of 0.6 m
    Material top = palette::kWorktop;
    Material doors = palette::kCabinet;
    Material handles = palette::kChrome;
};
Object& Counter(Scene& s, Parent parent, const Place& place, const CounterDesc& desc = {});

struct FridgeDesc {
    Vec3 size{0.6f, 1.8f, 0.62f};
    Material body = {.color = {0.72f, 0.71f, 0.66f, 1}, .surface = Surface::Ceramic, .grime = 0.5f};
    Material handles = palette::kChrome;
    uint32_t seed = 1;
};
// A tall fridge with the freezer's door over the main one, a dark seal round each and a bar
// handle on each door's free edge (on +X).
Object& Fridge(Scene& s, Parent parent, const Place& place, const FridgeDesc& desc = {});

struct TableDesc {
    Vec2 size{1.2f, 0.8f};  // x, z
    float height = 0.75f;   // 0.42 for a low coffee table
    Material wood = palette::kTableWood;
};
Object& Table(Scene& s, Parent parent, const Place& place, const TableDesc& desc = {});

struct ChairDesc {
    Material wood = palette::kTableWood;
    Material seat = palette::kTableWood;
};
Object& Chair(Scene& s, Parent parent, const Place& place, const ChairDesc& desc = {});

enum class Bedding { Made, Slept };
// Full: soft meshed pillows, blanket and cushions (the rooms the player lingers in). Lean: the same
// shapes from rounded boxes, one pillow, a blanket as one soft slab: a few hundred triangles
// where a room's budget is spent elsewhere.
enum class Detail { Full, Lean };
struct BedDesc {
    float width = 1.4f;
    Bedding bedding = Bedding::Slept;
    Detail detail = Detail::Full;
    Material frame = palette::kTableWood;
    Material sheets = palette::kLinen;
    Material blanket = palette::kBlanket;
};
Object& Bed(Scene& s, Parent parent, const Place& place, const BedDesc& desc = {});

struct SofaDesc {
    int seats = 3;
    Detail detail = Detail::Full;
    Material cloth = palette::kSofaCloth;
};
Object& Sofa(Scene& s, Parent parent, const Place& place, const SofaDesc& desc = {});

}  // namespace ll::kit
