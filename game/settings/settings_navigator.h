#pragma once
// Moves through the settings screen without a pointer: up and down (stick, arrows, W/S) pick a row
// of the shown tab, left and right step its value (a toggle flips either way). Q/E switch tabs in
// the menu. The picked row is lit and its help line shown. A pointer or a touch works as well.
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace ll {

class Image;
class Object;
class Pause;

struct SettingsRow {
    Object* row = nullptr;
    Image* back = nullptr;  // lit while picked
    int description = -1;   // the help line's code
    std::function<void()> down, up;
};

class SettingsNavigator : public Component {
public:
    // Rows of the five tabs (0 Game .. 4 Audio), in screen order.
    std::vector<SettingsRow> Tabs[5];
    Pause* Menu = nullptr;

    void Update() override;
    int Picked() const { return picked_; }

private:
    void Pick(int tab, int index);
    int tab_ = -1;
    int picked_ = -1;
    int heldV_ = 0, heldH_ = 0;  // the stick's last direction, so one push is one step
};

}  // namespace ll
