#pragma once
// Storage furniture from the kit: a bookshelf with its books, a wardrobe, a shoe rack and a
// breakfast bar with its stools. Each stands on the floor at its place with its front towards -Z
// and one solid box round what is drawn, so people and the player walk round it.
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

enum class Books { Full, Sparse, None };
struct BookshelfDesc {
    Vec3 size{0.9f, 1.8f, 0.32f};
    int shelves = 4;
    Books books = Books::Full;
    Material wood = palette::kTableWood;
    uint32_t seed = 1;  // which books stand where, how tall and in what colour
};
Object& Bookshelf(Scene& s, Parent parent, const Place& place, const BookshelfDesc& desc = {});

struct WardrobeDesc {
    Vec3 size{1.1f, 2.0f, 0.55f};
    Material wood = palette::kTableWood;
    Material handles = palette::kBrass;
};
Object& Wardrobe(Scene& s, Parent parent, const Place& place, const WardrobeDesc& desc = {});

struct ShoeRackDesc {
    Vec3 size{0.7f, 0.45f, 0.3f};
    Material wood = palette::kTableWood;
    uint32_t seed = 1;
};
// Two open shelves with shoes on them.
Object& ShoeRack(Scene& s, Parent parent, const Place& place, const ShoeRackDesc& desc = {});

// What stands on a sideboard's open shelves.
enum class Shelved { Nothing, Media };  // Media: a set-top box with its light, disc cases, a few books
struct SideboardDesc {
    Vec3 size{1.2f, 0.55f, 0.42f};
    int drawers = 0;  // rows of drawers across the top
    int doors = 2;    // doors under them; 0 leaves the lower part two open shelves
    Shelved shelved = Shelved::Nothing;
    Material wood = palette::kTableWood;
    Material handles = palette::kBrass;
    uint32_t seed = 1;  // the cases' and books' colours
};
// A low cabinet on short feet with an overhanging top: a television's stand, a night stand, a
// dresser. Everything it holds stays inside its size.
Object& Sideboard(Scene& s, Parent parent, const Place& place, const SideboardDesc& desc = {});
struct BreakfastBarDesc {
    Vec3 size{1.6f, 1.0f, 0.5f};  // the bar's body; the top overhangs its front
    int stools = 2;
    Material body = palette::kCabinet;
    Material top = palette::kWorktop;
    Material stool = palette::kDarkMetal;
};
Object& BreakfastBar(Scene& s, Parent parent, const Place& place, const BreakfastBarDesc& desc = {});

}  // namespace ll::kit
