#pragma once
// Food from the kit: a plate and what is on it, from a breakfast at home to something left on a
// table long enough to draw flies. Drawn only; its place is the middle of the plate's foot, on
// the table top.
#include "scenes/prefabs/kit_parts.h"

namespace ll::kit {

// Toast: a slice of toast. Breakfast: toast, a fried egg and a cup of coffee beside the plate.
// Feast: that and an apple and a second slice. Rotten: a grey-green mound gone soft and furred,
// a crust curling beside it.
enum class MealKind { Toast, Breakfast, Feast, Rotten };
struct MealDesc {
    MealKind kind = MealKind::Toast;
    Material plate = {.color = {0.85f, 0.84f, 0.8f, 1}, .surface = Surface::Ceramic, .scale = 6};
    uint32_t seed = 1;  // turns the food on the plate
};
Object& Meal(Scene& s, Parent parent, const Place& place, const MealDesc& desc = {});

// The plate alone (its foot on y 0, about 26 cm across, 2 cm high) and the food on a plate
// already drawn, for a usable thing whose own mesh must be the plate.
MeshHandle PlateMesh();
void FoodOnPlate(Scene& s, Object& plate, const MealDesc& desc);

}  // namespace ll::kit
