#include "scenes/prefabs/kit_storage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_shapes.h"

namespace ll::kit {
namespace {

// The one solid box round a piece of furniture of this size standing at its root.
void Footprint(Scene& s, Object& root, Vec3 size) {
    Object& c = s.Create("Collider", &root);
    c.SetLocalPosition({0, size.y * 0.5f, 0});
    c.AddComponent<BoxCollider>(size);
}

Material Tinted(Material m, float f) {
    m.color = {m.color.r * f, m.color.g * f, m.color.b * f, m.color.a};
    return m;
}

// A small repeatable scatter for the books and shoes: 0..1 from a seed and an index.
float Hash(uint32_t seed, uint32_t i) {
    uint32_t h = seed * 747796405u + i * 2891336453u + 12345u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// A pair of shoes side by side, toes towards -Z: each the side outline of a shoe (a flat sole, a
// low heel, the collar dipping behind the instep, a toe box rounding down) pushed out to its width
// and narrowed at the heel and toe, so that from above it is a sole and not a box. About forty
// triangles a shoe, a tenth of a rounded box.
MeshData ShoePair(bool trainer) {
    const float h = trainer ? 0.095f : 0.075f;
    const std::vector<Vec2> side = {
        {-0.13f, 0.018f}, {-0.118f, 0},    {0.124f, 0},       {0.13f, 0.014f},  {0.13f, h * 0.92f},
        {0.1f, h * 0.86f}, {0.06f, h * 0.95f}, {0.02f, h},     {-0.04f, h * 0.8f}, {-0.095f, h * 0.55f},
        {-0.124f, h * 0.36f},
    };
    MeshData shoe = BuildExtrusion({.profile = side, .path = {{-0.042f, 0, 0}, {0.042f, 0, 0}}, .smooth = true});
    for (MeshVertex& v : shoe.vertices) {
        const float along = std::fabs(v.position.z) / 0.13f;
        v.position.x *= 1.0f - 0.35f * along * along * along;
    }
    MeshData pair;
    for (int foot = -1; foot <= 1; foot += 2) {
        // Kicked off, not lined up: the toes turned out a little.
        const Mat4 place = glm::translate(Mat4(1.0f), Vec3(static_cast<float>(foot) * 0.052f, 0, 0)) *
                           glm::rotate(Mat4(1.0f), glm::radians(static_cast<float>(foot) * 5.0f), Vec3(0, 1, 0));
        AppendMesh(pair, shoe, place);
    }
    return pair;
}

// The open space of a sideboard's two shelves, in its root: the width between the sides, the
// depth in front of the back, and each shelf's floor and ceiling.
struct ShelfSpace {
    float width, depth, z;
    Vec2 lower, upper;  // bottom and top heights
};

// A television's shelves: the set-top box with its standby light and a row of disc cases above,
// cases lying in a pile and a few books below. Plain boxes, so they draw with the rest of the
// room's boxes in one call.
void MediaOnShelves(Scene& s, Object& root, const ShelfSpace& at, uint32_t seed) {
    const float left = -at.width * 0.5f, front = at.z - at.depth * 0.5f;
    const Material plastic{.color = {0.035f, 0.035f, 0.04f, 1}, .surface = Surface::Plastic, .scale = 6};
    const Vec3 box{std::min(0.34f, at.width * 0.4f), std::min(0.055f, (at.upper.y - at.upper.x) * 0.5f), std::min(0.22f, at.depth - 0.02f)};
    const float boxX = left + 0.04f + box.x * 0.5f, boxZ = front + 0.01f + box.z * 0.5f;
    Add(s, root, {.name = "Set-Top Box", .at = {boxX, at.upper.x + box.y * 0.5f, boxZ}, .size = box, .material = plastic});
    Add(s, root, {.name = "Standby Light", .at = {boxX + box.x * 0.35f, at.upper.x + box.y * 0.5f, boxZ - box.z * 0.5f - 0.001f},
                  .size = {0.006f, 0.006f, 0.002f},
                  .material = {.color = {0.3f, 0.02f, 0.02f, 1}, .glowColor = {1.0f, 0.08f, 0.05f, 1}, .glow = 2}, .shadow = Shadow::None});
    const auto tone = [seed](uint32_t i) {
        const float c = Hash(seed, i);
        return c < 0.3f ? Color{0.1f, 0.12f, 0.2f, 1} : (c < 0.55f ? Color{0.45f, 0.08f, 0.07f, 1} : (c < 0.8f ? Color{0.05f, 0.05f, 0.06f, 1} : Color{0.55f, 0.52f, 0.45f, 1}));
    };
    // Disc cases on end, spines out, from the right-hand side; one leans on the last.
    const Vec3 disc{0.015f, std::min(0.19f, at.upper.y - at.upper.x - 0.005f), std::min(0.135f, at.depth - 0.02f)};
    float x = -left - 0.03f;
    for (uint32_t i = 0; i < 7; ++i, x -= disc.x + 0.001f)
        Add(s, root, {.name = "Disc Case", .at = {x - disc.x * 0.5f, at.upper.x + disc.y * 0.5f, front + 0.015f + disc.z * 0.5f}, .size = disc,
                      .material = {.color = tone(i), .surface = Surface::Plastic, .scale = 4}, .shadow = Shadow::None});
    // Its top against the row, its foot on the shelf.
    const float lean = glm::radians(12.0f), sn = std::sin(lean), cs = std::cos(lean);
    Add(s, root, {.name = "Disc Case", .at = {x - disc.y * 0.5f * sn - disc.x * 0.5f * cs, at.upper.x + disc.y * 0.5f * cs + disc.x * 0.5f * sn,
                                              front + 0.015f + disc.z * 0.5f},
                  .turn = {0, 0, -12}, .size = disc, .material = {.color = tone(7), .surface = Surface::Plastic, .scale = 4}, .shadow = Shadow::None});
    // Below: a pile of cases lying flat, each a little off the one under it, and books on end.
    for (uint32_t i = 0; i < 4; ++i)
        Add(s, root, {.name = "Disc Case", .at = {left + 0.12f + 0.01f * (Hash(seed, 20 + i) - 0.5f), at.lower.x + disc.x * (static_cast<float>(i) + 0.5f), front + 0.02f + disc.y * 0.5f},
                      .turn = {0, 8.0f * (Hash(seed, 30 + i) - 0.5f), 0}, .size = {disc.z, disc.x, disc.y},
                      .material = {.color = tone(10 + i), .surface = Surface::Plastic, .scale = 4}, .shadow = Shadow::None});
    x = -left - 0.05f;
    for (uint32_t i = 0; i < 5; ++i) {
        const float w = 0.025f + 0.015f * Hash(seed, 40 + i), h = std::min(at.lower.y - at.lower.x - 0.01f, 0.15f + 0.03f * Hash(seed, 50 + i));
        Add(s, root, {.name = "Book", .at = {x - w * 0.5f, at.lower.x + h * 0.5f, front + 0.01f + at.depth * 0.35f}, .size = {w, h, at.depth * 0.7f - 0.02f},
                      .material = {.color = tone(60 + i), .surface = Surface::Paper, .scale = 4}, .shadow = Shadow::None});
        x -= w + 0.002f;
    }
}

}  // namespace

Object& Bookshelf(Scene& s, Parent parent, const Place& place, const BookshelfDesc& desc) {
    Object& root = Root(s, parent, place, "Bookshelf");
    const Vec3 z = desc.size;
    const float t = 0.025f;
    const Material side = desc.wood;
    Add(s, root, {.name = "Side", .at = {-z.x * 0.5f + t * 0.5f, z.y * 0.5f, 0}, .size = {t, z.y, z.z}, .material = side});
    Add(s, root, {.name = "Side", .at = {z.x * 0.5f - t * 0.5f, z.y * 0.5f, 0}, .size = {t, z.y, z.z}, .material = side});
    Add(s, root, {.name = "Back", .at = {0, z.y * 0.5f, z.z * 0.5f - 0.005f}, .size = {z.x - 2 * t, z.y, 0.01f}, .material = Tinted(side, 0.7f)});
    Add(s, root, {.name = "Top", .at = {0, z.y - t * 0.5f, 0}, .size = {z.x + 0.02f, t, z.z + 0.01f}, .material = side});
    Add(s, root, {.name = "Plinth", .at = {0, 0.04f, -0.005f}, .size = {z.x - 2 * t, 0.08f, z.z - 0.01f}, .material = Tinted(side, 0.8f)});
    const int shelves = std::max(1, desc.shelves);
    const float inner = z.x - 2 * t, pitch = (z.y - 0.08f - t) / static_cast<float>(shelves);
    uint32_t n = 0;
    for (int k = 0; k < shelves; ++k) {
        const float y = 0.08f + pitch * static_cast<float>(k);
        Add(s, root, {.name = "Shelf", .at = {0, y + t * 0.5f, 0}, .size = {inner, t, z.z - 0.012f}, .material = side});
        if (desc.books == Books::None) continue;
        // A row of spines from the left, a gap and a leaning book where the row runs out.
        float x = -inner * 0.5f + 0.01f;
        const float end = desc.books == Books::Sparse ? inner * (0.1f + 0.35f * Hash(desc.seed, 100 + k)) : inner * 0.5f - 0.06f;
        while (x < end) {
            const float w = 0.022f + 0.02f * Hash(desc.seed, n * 3);
            const float h = std::min(pitch - t - 0.02f, 0.17f + 0.08f * Hash(desc.seed, n * 3 + 1));
            const float c = Hash(desc.seed, n * 3 + 2);
            const Color tone = c < 0.33f ? Color{0.35f, 0.1f, 0.08f, 1} : (c < 0.66f ? Color{0.12f, 0.18f, 0.25f, 1} : Color{0.5f, 0.44f, 0.32f, 1});
            Add(s, root, {.name = "Book", .at = {x + w * 0.5f, y + t + h * 0.5f, 0.01f}, .size = {w, h, z.z * 0.7f},
                          .material = {.color = tone, .surface = Surface::Paper, .scale = 4}, .shadow = Shadow::None});
            x += w + 0.002f;
            ++n;
        }
    }
    Footprint(s, root, z);
    return root;
}

Object& Wardrobe(Scene& s, Parent parent, const Place& place, const WardrobeDesc& desc) {
    Object& root = Root(s, parent, place, "Wardrobe");
    const Vec3 z = desc.size;
    const Material veneer = Veneer(desc.wood);
    Add(s, root, {.name = "Carcass", .at = {0, z.y * 0.5f + 0.04f, 0.01f}, .size = {z.x, z.y - 0.08f, z.z - 0.02f}, .material = veneer});
    Add(s, root, {.name = "Plinth", .at = {0, 0.04f, 0.02f}, .size = {z.x - 0.04f, 0.08f, z.z - 0.06f}, .material = Tinted(veneer, 0.6f)});
    Add(s, root, {.name = "Cornice", .at = {0, z.y - 0.02f, 0}, .size = {z.x + 0.04f, 0.04f, z.z + 0.02f}, .round = 0.008f, .material = veneer});
    // Two doors with a dark gap between, each with a raised panel and a handle by the gap.
    const float dw = z.x * 0.5f - 0.006f, dh = z.y - 0.16f, front = -z.z * 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        const float cx = static_cast<float>(side) * (dw * 0.5f + 0.003f);
        Add(s, root, {.name = "Door", .at = {cx, 0.1f + dh * 0.5f, front - 0.005f}, .size = {dw, dh, 0.02f}, .material = veneer});
        Add(s, root, {.name = "Panel", .at = {cx, 0.1f + dh * 0.5f, front - 0.017f}, .size = {dw - 0.12f, dh - 0.2f, 0.006f},
                      .material = Tinted(veneer, 0.92f)});
        Add(s, root, {.name = "Handle", .at = {static_cast<float>(side) * 0.04f, 0.1f + dh * 0.5f, front - 0.03f}, .size = {0.015f, 0.16f, 0.015f},
                      .material = desc.handles});
    }
    Add(s, root, {.name = "Gap", .at = {0, 0.1f + dh * 0.5f, front - 0.001f}, .size = {0.006f, dh, 0.004f},
                  .material = {.color = {0.02f, 0.015f, 0.01f, 1}}, .shadow = Shadow::None});
    Footprint(s, root, z);
    return root;
}

Object& Sideboard(Scene& s, Parent parent, const Place& place, const SideboardDesc& desc) {
    Object& root = Root(s, parent, place, "Sideboard");
    const Vec3 z = desc.size;
    const Material veneer = Veneer(desc.wood);
    const float feet = 0.06f, top = 0.025f, front = -z.z * 0.5f + 0.01f;
    const float bodyH = z.y - feet - top, bodyY = feet + bodyH * 0.5f;
    const int doors = std::max(0, desc.doors);
    if (doors > 0)
        Add(s, root, {.name = "Carcass", .at = {0, bodyY, 0.01f}, .size = {z.x - 0.02f, bodyH, z.z - 0.03f}, .material = veneer});
    Add(s, root, {.name = "Top", .at = {0, z.y - top * 0.5f, 0}, .size = {z.x, top, z.z}, .round = 0.006f, .material = veneer});
    for (int i = 0; i < 4; ++i)
        Add(s, root, {.name = "Foot", .at = {(i % 2 ? 1 : -1) * (z.x * 0.5f - 0.05f), feet * 0.5f, (i / 2 ? 1 : -1) * (z.z * 0.5f - 0.05f)},
                      .size = {0.035f, feet, 0.035f}, .round = 0.006f, .material = Tinted(veneer, 0.7f)});
    const float inner = z.x - 0.04f;
    float y = z.y - top - 0.01f;  // the fronts are laid from the top down
    const int drawers = std::max(0, desc.drawers);
    for (int k = 0; k < drawers; ++k) {
        const float h = std::min(0.16f, bodyH / (drawers + (desc.doors > 0 ? 2 : 1)));
        Add(s, root, {.name = "Drawer", .at = {0, y - h * 0.5f, front - 0.01f}, .size = {inner, h - 0.006f, 0.018f}, .round = 0.003f,
                      .material = veneer});
        Add(s, root, {.name = "Knob", .at = {0, y - h * 0.5f, front - 0.025f}, .turn = {90, 0, 0}, .size = {0.026f, 0.008f, 0.026f},
                      .kind = MeshKind::Cylinder, .material = desc.handles});
        y -= h;
    }
    const float lowH = y - feet - 0.01f, lowY = feet + 0.01f + lowH * 0.5f;
    if (doors == 0) {
        // Open shelves with room on them: two sides, a bottom, a dark back and a board across
        // halfway, boxed in under the drawers (if any), so what stands on them stands inside.
        const float t = 0.018f, depth = z.z - 0.03f, cz = 0.01f, back = cz + depth * 0.5f - 0.005f;
        const float openTop = y + 0.01f;  // under the lowest drawer, or the top
        if (drawers > 0) {
            const float h = z.y - top - openTop;
            Add(s, root, {.name = "Carcass", .at = {0, openTop + h * 0.5f, cz}, .size = {z.x - 0.02f, h, depth}, .material = veneer});
        }
        for (int side = -1; side <= 1; side += 2)
            Add(s, root, {.name = "Side", .at = {side * (z.x * 0.5f - 0.01f - t * 0.5f), bodyY, cz}, .size = {t, bodyH, depth}, .material = veneer});
        Add(s, root, {.name = "Bottom", .at = {0, feet + t * 0.5f, cz}, .size = {z.x - 0.02f - 2 * t, t, depth}, .material = veneer});
        Add(s, root, {.name = "Back", .at = {0, (feet + openTop) * 0.5f, back}, .size = {z.x - 0.02f - 2 * t, openTop - feet, 0.01f},
                      .material = Tinted(veneer, 0.45f), .shadow = Shadow::None});
        Add(s, root, {.name = "Shelf", .at = {0, lowY, cz - 0.005f}, .size = {z.x - 0.02f - 2 * t, t, depth - 0.02f}, .material = veneer});
        if (desc.shelved == Shelved::Media)
            MediaOnShelves(s, root, {.width = z.x - 0.02f - 2 * t, .depth = depth - 0.03f, .z = cz,
                                     .lower = {feet + t, lowY - t * 0.5f}, .upper = {lowY + t * 0.5f, openTop}}, desc.seed);
    } else {
        const float dw = inner / static_cast<float>(doors);
        for (int i = 0; i < doors; ++i) {
            const float cx = -inner * 0.5f + dw * (static_cast<float>(i) + 0.5f);
            Add(s, root, {.name = "Door", .at = {cx, lowY, front - 0.01f}, .size = {dw - 0.006f, lowH, 0.018f}, .round = 0.003f, .material = veneer});
            // The handle by the door's free edge: by the middle for a pair, on the right for one.
            const float side = doors == 1 ? 1.0f : (cx < 0 ? 1.0f : -1.0f);
            Add(s, root, {.name = "Handle", .at = {cx + side * (dw * 0.5f - 0.045f), lowY + lowH * 0.25f, front - 0.025f},
                          .size = {0.012f, std::min(0.12f, lowH * 0.4f), 0.012f}, .round = 0.004f, .material = desc.handles});
        }
    }
    Footprint(s, root, z);
    return root;
}

Object& ShoeRack(Scene& s, Parent parent, const Place& place, const ShoeRackDesc& desc) {
    Object& root = Root(s, parent, place, "Shoe Rack");
    const Vec3 z = desc.size;
    const float t = 0.02f;
    Add(s, root, {.name = "Side", .at = {-z.x * 0.5f + t * 0.5f, z.y * 0.5f, 0}, .size = {t, z.y, z.z}, .material = desc.wood});
    Add(s, root, {.name = "Side", .at = {z.x * 0.5f - t * 0.5f, z.y * 0.5f, 0}, .size = {t, z.y, z.z}, .material = desc.wood});
    const float ys[] = {0.06f, z.y * 0.5f, z.y - t * 0.5f};
    for (float y : ys) Add(s, root, {.name = "Shelf", .at = {0, y, 0}, .size = {z.x - 2 * t, t, z.z}, .material = desc.wood});
    // Pairs of shoes on the two lower boards: dark leather, a trainer, each pair a little askew.
    for (int row = 0; row < 2; ++row) {
        const float y = ys[row] + t * 0.5f;
        for (int pair = 0; pair < 2; ++pair) {
            const auto i = static_cast<uint32_t>(row * 2 + pair);
            const float cx = -z.x * 0.25f + static_cast<float>(pair) * z.x * 0.5f;
            const bool trainer = Hash(desc.seed, i) > 0.6f;
            const Material shoe{.color = trainer ? Color{0.62f, 0.6f, 0.56f, 1} : Color{0.07f, 0.05f, 0.04f, 1}, .surface = Surface::Plastic, .scale = 6};
            const MeshHandle mesh = MeshCache::Get(trainer ? "shoe pair trainer" : "shoe pair", [trainer] { return ShoePair(trainer); });
            const float depth = std::min(1.0f, (z.z - 0.01f) / 0.27f);
            Add(s, root, {.name = "Shoes", .at = {cx + 0.03f * (Hash(desc.seed, 10 + i) - 0.5f), y, -0.01f},
                          .turn = {0, 10.0f * (Hash(desc.seed, 20 + i) - 0.5f), 0}, .size = {1, 1, depth}, .mesh = mesh,
                          .material = shoe, .shadow = Shadow::None});
        }
    }
    Footprint(s, root, z);
    return root;
}

Object& BreakfastBar(Scene& s, Parent parent, const Place& place, const BreakfastBarDesc& desc) {
    Object& root = Root(s, parent, place, "Breakfast Bar");
    const Vec3 z = desc.size;
    const float top = 0.04f;
    Add(s, root, {.name = "Body", .at = {0, (z.y - top) * 0.5f, 0.05f}, .size = {z.x - 0.04f, z.y - top, z.z - 0.1f}, .material = desc.body});
    Add(s, root, {.name = "Kick", .at = {0, 0.04f, -0.005f - z.z * 0.5f + 0.1f}, .size = {z.x - 0.06f, 0.08f, 0.01f},
                  .material = Tinted(desc.body, 0.5f), .shadow = Shadow::None});
    // The top overhangs the side the stools stand at.
    Add(s, root, {.name = "Worktop", .at = {0, z.y - top * 0.5f, -0.06f}, .size = {z.x, top, z.z + 0.12f}, .round = 0.01f, .material = desc.top});
    for (int i = 0; i < desc.stools; ++i) {
        const float x = desc.stools == 1 ? 0 : -z.x * 0.3f + z.x * 0.6f * static_cast<float>(i) / static_cast<float>(desc.stools - 1);
        const float seatY = z.y - 0.3f;
        Add(s, root, {.name = "Stool Seat", .at = {x, seatY, -z.z * 0.5f - 0.3f}, .size = {0.34f, 0.025f, 0.34f}, .kind = MeshKind::Cylinder,
                      .material = palette::kSofaCloth});
        Add(s, root, {.name = "Stool Post", .at = {x, seatY * 0.5f, -z.z * 0.5f - 0.3f}, .size = {0.04f, seatY * 0.5f, 0.04f},
                      .kind = MeshKind::Cylinder, .material = desc.stool});
        Add(s, root, {.name = "Stool Foot", .at = {x, 0.01f, -z.z * 0.5f - 0.3f}, .size = {0.3f, 0.01f, 0.3f}, .kind = MeshKind::Cylinder,
                      .material = desc.stool});
    }
    Footprint(s, root, z);
    return root;
}

}  // namespace ll::kit
