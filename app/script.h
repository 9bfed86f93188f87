#pragma once
// Timed input scripts for tests and demos. One step a line:
//   at 1.5 press MouseLeft          one-frame press of an action
//   at 2 hold W 1.2                 hold an action for 1.2 s
//   at 3 axis "Mouse X" 0.5 0.2     set an axis to 0.5 for 0.2 s
//   at 4 look-at NAME               turn the view toward the named object
//   at 5 walk-to NAME               walk the player to the named object
//   at 6 click PATH                 a pointer click on the UI element at that child path
//   at 7 key Escape                 a raw key press
// Times are seconds of real time since the start of the run. Blank lines and lines starting with
// '#' are ignored. NAME is an object name (first match in the scene), PATH a child path from a root.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input_actions.h"

namespace ll {

struct ScriptStep {
    enum class Kind { Press, Hold, Axis, LookAt, WalkTo, Click, Key };
    int line = 0;
    double at = 0;
    Kind kind = Kind::Press;
    Action action = Action::MouseLeft;
    AxisId axis = AxisId::MouseX;
    RawKey key = RawKey::Escape;
    float value = 0;
    double duration = 0;
    std::string target;  // object name or UI path
};

struct ScriptParseResult {
    std::vector<ScriptStep> steps;  // sorted by time, stable
    std::string error;              // "line N: ..." when the script is rejected
    bool ok() const { return error.empty(); }
};

ScriptParseResult ParseScript(std::string_view text);

}  // namespace ll
