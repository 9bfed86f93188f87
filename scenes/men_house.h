#pragma once
// The house of the silent men, for chapters 10 and 11: a long hall from the front door (north) to the
// basement door (south), two living rooms to the west, the kitchen and the bathroom to the east, and
// a passage behind the basement door to a basement of bare concrete under the garden's slope. Its rooms, furniture and the few
// dim lamps are here; the usable things, the men and the story are each chapter's.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace ll {

struct MenHouse {
    Object* root = nullptr;
    Object* basement = nullptr;      // the basement's floor level, for its props
    Vec3 frontDoor{-1, 0, 6};        // middle of the front doorway
    Vec3 basementDoor{-1, 0, -4};    // the doorway to the basement passage
    Vec3 bathDoor{0.5f, 0, -1.5f};   // in the hall's east wall
    Vec3 insideFrontDoor{-1, 0.05f, 5.2f};
    Vec3 stairFoot{-1.0f, 0.05f, -9.6f};  // where the passage reaches the basement
    Vec3 basementFarEnd{-4.6f, 0.05f, -13.6f};
    float basementFloor = 0.0f;
};

// Walls, floors, stairs, furniture and the lamps.
MenHouse BuildMenHouseRooms(Scene& scene);

// One of the men: tall, heavy, in plain dark clothes, silent unless given lines.
class NPCDialogue;
NPCDialogue& BuildMan(Scene& scene, const std::string& name, Vec3 at, float yaw, std::vector<int> lines,
                      Object* parent = nullptr);
// A full-screen layer over everything, hidden (opacity 0), with a sound to play when it shows.
class UIGroup;
UIGroup& BuildScreenLayer(Scene& scene, const std::string& name, Color colour, int sortOrder);

// Chapter 10 and chapter 11.
void BuildChapter10(Scene& scene);
void BuildChapter11(Scene& scene);

}  // namespace ll
