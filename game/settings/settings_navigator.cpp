/*
 * Turns pushes of the stick or keys into row picks and value steps on the settings screen. Update
 * first checks that the panel can be used, then follows the menu's current tab, and after that
 * reads the axes: vertical moves the pick, horizontal runs the picked row's up or down function.
 * Picks go through Pick, which keeps the lit background and the help line in step with the stored
 * tab and row.
 */
#include "game/settings/settings_navigator.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"

namespace ll {
namespace {

constexpr Color kRowIdle{1, 1, 1, 0.02f};
constexpr Color kRowLit{0.55f, 0.06f, 0.05f, 0.45f};

// -1, 0 or 1 once per push of the stick or key.
int Edge(float value, int& held) {
    const int dir = value > 0.5f ? 1 : (value < -0.5f ? -1 : 0);
    if (dir == held) return 0;
    // A push starts beyond 0.5 but ends within 0.3, so a stick wavering around 0.5 does not step
    // repeatedly: 0.6 returns 1, 0.4 returns 0 and stays held, 0.2 lets go.
    if (dir == 0 && (value > 0.3f || value < -0.3f)) return 0;  // still leaning: not yet let go
    held = dir;
    return dir;
}

}  // namespace

void SettingsNavigator::Pick(int tab, int index) {
    // The old row must be dimmed before tab_ changes, because picked_ is an index into the old
    // tab.
    if (tab_ >= 0 && picked_ >= 0 && picked_ < static_cast<int>(Tabs[tab_].size()))
        if (Image* b = Tabs[tab_][picked_].back) b->color = kRowIdle;
    tab_ = tab;
    picked_ = index;
    if (tab < 0 || index < 0 || index >= static_cast<int>(Tabs[tab].size())) return;
    const SettingsRow& r = Tabs[tab][index];
    if (r.back) r.back->color = kRowLit;
    if (Menu && Menu->Zudevede && r.description >= 0) Menu->Zudevede->UI(r.description);
}

void SettingsNavigator::Update() {
    if (!Menu || !Pause::PanelInteractable(Menu->UISettings)) {
        if (picked_ >= 0) Pick(tab_, -1);
        return;
    }
    const int tab = Menu->SettingsTab;
    if (tab < 0 || tab > 4) return;
    if (tab != tab_) Pick(tab, -1);  // a new tab starts with nothing picked
    const InputActions& in = Input();
    const std::vector<SettingsRow>& rows = Tabs[tab];
    if (rows.empty()) return;
    // Up on the stick is +1; the list runs down the screen.
    const int v = -Edge(in.Axis(AxisId::Vertical), heldV_);
    if (v != 0) {
        const int n = static_cast<int>(rows.size());
        // Adding n keeps the remainder from going negative: with 5 rows, up from row 0 is (0 - 1 +
        // 5) % 5 = 4. With nothing picked, down starts at the first row and up at the last.
        Pick(tab, picked_ < 0 ? (v > 0 ? 0 : n - 1) : (picked_ + v + n) % n);
    }
    const int h = Edge(in.Axis(AxisId::Horizontal), heldH_);
    if (h != 0 && picked_ >= 0 && picked_ < static_cast<int>(rows.size())) {
        const SettingsRow& r = rows[picked_];
        const std::function<void()>& step = h > 0 ? r.up : r.down;
        if (step) {
            step();
            if (Menu->Zudevede) {
                Menu->Zudevede->PlaySFX(Sfx::MenuClick, 1);
                // Describing the row again after the step lets the preview read the value just
                // stored.
                if (r.description >= 0) Menu->Zudevede->UI(r.description);
            }
        }
    }
}

}  // namespace ll
