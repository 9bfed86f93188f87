/*
 * Lays out a dinner plate with the food on and beside it, as drawn parts hung on the plate's own
 * object so that they go where it goes. Meal makes a root at the given place, draws the plate
 * under it and hands that plate to FoodOnPlate, which also works alone on a plate drawn by other
 * code. The seed changes only how parts are turned; the shapes come through MeshCache under fixed
 * keys and don't depend on it.
 */
#include "scenes/prefabs/kit_food.h"

#include <cmath>

#include "engine/render/mesh_shapes.h"
#include "engine/render/sdf_mesh.h"

namespace ll::kit {
namespace {

// PlateMesh ends its profile at this height and FoodOnPlate rests food on it, so a change moves
// both together.
constexpr float kPlateTop = 0.009f;  // the plate's well, where food sits

const Material kToast{.color = {0.6f, 0.38f, 0.17f, 1}, .surface = Surface::Cloth, .scale = 10};
const Material kEggWhite{.color = {0.88f, 0.86f, 0.8f, 1}, .surface = Surface::Ceramic, .scale = 8};
const Material kYolk{.color = {0.92f, 0.6f, 0.12f, 1}, .surface = Surface::Ceramic, .scale = 8};
const Material kCup{.color = {0.32f, 0.2f, 0.14f, 1}, .surface = Surface::Ceramic, .scale = 6};
const Material kApple{.color = {0.55f, 0.1f, 0.07f, 1}, .surface = Surface::Ceramic, .scale = 6};
// Gone off: olive-grey with a furred, blotched skin; the crust darker and greener.
const Material kMould{.color = {0.24f, 0.25f, 0.13f, 1}, .surface = Surface::Stains, .scale = 9, .grime = 0.9f};
const Material kOldCrust{.color = {0.24f, 0.2f, 0.1f, 1}, .surface = Surface::Stains, .scale = 12, .grime = 0.8f};

// A profile lists radius and height from the middle of the foot outwards, up and back to the axis;
// keep that order in a new one so its faces turn the same way. The mesh is found by key, so each
// shape needs its own.
MeshHandle Lathed(const char* key, std::vector<Vec2> profile, int segments) {
    return MeshCache::Get(key, [&] { return BuildLathe({.profile = profile, .segments = segments}); });
}

// A fried egg: the white spread thin with a ragged edge, and the yolk's dome.
MeshHandle EggWhite() {
    return Lathed("egg white", {{0, 0}, {0.042f, 0}, {0.046f, 0.002f}, {0.04f, 0.005f}, {0.02f, 0.006f}, {0, 0.006f}}, 14);
}
MeshHandle Yolk() { return Lathed("egg yolk", {{0, 0}, {0.019f, 0}, {0.017f, 0.008f}, {0.009f, 0.013f}, {0, 0.014f}}, 12); }
// A cup with its coffee a centimetre under the rim, and a handle.
MeshHandle Cup() {
    return MeshCache::Get("coffee cup", [] {
        // The profile closes with a flat disc at 0.075 under the rim at 0.085, so the coffee is
        // part of the cup's mesh and shares its material.
        MeshData m = BuildLathe({.profile = {{0, 0}, {0.03f, 0}, {0.04f, 0.01f}, {0.042f, 0.085f}, {0.038f, 0.085f}, {0.035f, 0.075f}, {0, 0.075f}},
                                 .segments = 16});
        AppendMesh(m, BuildExtrusion({.profile = RectProfile(0.008f, 0.012f),
                                      .path = {{0.04f, 0.07f, 0}, {0.062f, 0.065f, 0}, {0.062f, 0.03f, 0}, {0.04f, 0.025f, 0}},
                                      .up = {0, 0, 1}}));
        return m;
    });
}
MeshHandle Apple() {
    return Lathed("apple", {{0, 0.004f}, {0.022f, 0}, {0.036f, 0.022f}, {0.034f, 0.045f}, {0.02f, 0.062f}, {0.004f, 0.056f}, {0, 0.058f}}, 16);
}
// What was on the plate, sunk into a soft mound with a wrinkled, furred top.
MeshHandle RottenMound() {
    return MeshCache::Get("rotten mound", [] {
        const Sdf lumps = SmoothUnion({SdfEllipsoid({0, 0, 0}, {0.08f, 0.032f, 0.065f}),
                                       SdfEllipsoid({0.045f, 0.006f, 0.022f}, {0.045f, 0.036f, 0.04f}),
                                       SdfEllipsoid({-0.05f, -0.004f, -0.02f}, {0.04f, 0.024f, 0.035f}),
                                       SdfEllipsoid({0.01f, -0.01f, -0.05f}, {0.05f, 0.014f, 0.03f})},  // what ran out of it
                                      0.02f);
        // The box spans y -0.1 to 0, so it cuts away what lies below 0 and leaves a flat foot to
        // rest in the well.
        const Sdf shape = SmoothSubtract(SdfWrinkle(lumps, 0.004f, 60.0f, 3), SdfRoundBox({0, -0.05f, 0}, {0.2f, 0.05f, 0.2f}, 0), 0.004f);
        return MeshSdf(shape, {.min = {-0.11f, -0.005f, -0.1f}, .max = {0.11f, 0.05f, 0.1f}, .cell = 0.01f});
    });
}

// Whole degrees from 0 to 359, the same for the same pair; the unsigned sum may wrap, which is
// well defined. Seed 1 gives 241 for i 0 and 64 for i 1.
float Turn(uint32_t seed, uint32_t i) { return static_cast<float>((seed * 2654435761u + i * 40503u) % 360u); }

}  // namespace

MeshHandle PlateMesh() {
    // A shallow well, a rim rising to two centimetres, a low foot ring under it.
    return Lathed("dinner plate",
                  {{0, 0.002f}, {0.06f, 0.002f}, {0.065f, 0}, {0.085f, 0.004f}, {0.13f, 0.018f}, {0.128f, 0.021f},
                   {0.086f, kPlateTop + 0.002f}, {0, kPlateTop}},
                  24);
}

void FoodOnPlate(Scene& s, Object& plate, const MealDesc& desc) {
    const float y = kPlateTop;
    const Material& crust = desc.kind == MealKind::Rotten ? kOldCrust : kToast;
    // Feast falls through to Breakfast and Breakfast to Toast, so each meal adds to the smaller
    // one; Rotten stands apart. Within one meal each turned part passes its own number to Turn, so
    // they don't all turn alike.
    switch (desc.kind) {
        case MealKind::Feast:
            Add(s, plate, {.name = "Apple", .at = {0.17f, 0, -0.1f}, .turn = {0, Turn(desc.seed, 3), 0}, .mesh = Apple(), .material = kApple});
            Add(s, plate, {.name = "Toast", .at = {-0.03f, y + 0.017f, 0.03f}, .turn = {0, Turn(desc.seed, 4), 8}, .size = {0.095f, 0.011f, 0.09f},
                           .round = 0.005f, .material = kToast});
            [[fallthrough]];
        case MealKind::Breakfast:
            Add(s, plate, {.name = "Egg", .at = {0.035f, y, 0.02f}, .turn = {0, Turn(desc.seed, 1), 0}, .mesh = EggWhite(), .material = kEggWhite});
            // The white is 6 mm thick and the yolk starts 4 mm up, so its foot is hidden.
            Add(s, plate, {.name = "Yolk", .at = {0.04f, y + 0.004f, 0.024f}, .mesh = Yolk(), .material = kYolk});
            // Stands on the table, hence y 0. Its centre is 0.21 from the plate's and the handle
            // reaches about 0.07, so it clears the rim at 0.13 whichever way it is turned.
            Add(s, plate, {.name = "Cup", .at = {0.2f, 0, 0.07f}, .turn = {0, Turn(desc.seed, 2), 0}, .mesh = Cup(), .material = kCup});
            [[fallthrough]];
        case MealKind::Toast:
            Add(s, plate, {.name = "Toast", .at = {-0.04f, y + 0.006f, -0.01f}, .turn = {0, Turn(desc.seed, 0), 0}, .size = {0.1f, 0.012f, 0.095f},
                           .round = 0.005f, .material = crust});
            break;
        case MealKind::Rotten:
            Add(s, plate, {.name = "Mound", .at = {0.01f, y, 0.005f}, .turn = {0, Turn(desc.seed, 0), 0}, .mesh = RottenMound(), .material = kMould});
            Add(s, plate, {.name = "Crust", .at = {-0.2f, 0.006f, 0.09f}, .turn = {4, Turn(desc.seed, 1), -10}, .size = {0.09f, 0.012f, 0.03f},
                           .round = 0.005f, .material = crust});
            break;
    }
}

Object& Meal(Scene& s, Parent parent, const Place& place, const MealDesc& desc) {
    Object& root = Root(s, parent, place, "Meal");
    Object& plate = Add(s, root, {.name = "Plate", .mesh = PlateMesh(), .material = desc.plate});
    FoodOnPlate(s, plate, desc);
    return root;
}

}  // namespace ll::kit
