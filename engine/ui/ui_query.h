#pragma once
// Questions about what the UI shows, for the state report and scenario tests.
#include <string>
#include <vector>

namespace ll {

class Object;
class Scene;

struct VisibleLabel {
    std::string path;  // "System/HUD/Objectives/Text", from the scene root
    std::string text;  // what a player reads (tags removed)
};

// Every label a player can see now: active, enabled, on an enabled canvas, with text, and not
// faded out (colour alpha times every UI group's opacity above 0). In draw order.
std::vector<VisibleLabel> VisibleLabels(Scene& scene);

// True if a player can see the object's picture or label (same rules).
bool IsShownOnScreen(const Object& object);

}  // namespace ll
