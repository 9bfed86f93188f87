#pragma once
// A dropdown: a caption showing the chosen option and, when clicked, a list of the options over
// everything else on its canvas (with a see-through blocker behind it that closes the list when
// the player clicks elsewhere). Choosing an item sets the value and closes the list.
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ll {

class Object;
class Text;

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    UIEvent<int> onValueChanged;
    Text* captionText = nullptr;  // shows options[value]
    float itemHeight = 48;        // canvas units
    float itemFontSize = 28;
    Color listColor{0.12f, 0.12f, 0.12f, 0.95f};
    Color itemTextColor{1, 1, 1, 1};

    int Value() const { return value_; }
    // Clamped to the options; calls onValueChanged if it changed.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_ != nullptr; }
    // The list's item objects while it is shown ("Item 0", "Item 1", ...).
    Object* ListObject() const { return list_; }

    void OnPointerClick() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    int Sanitise(int v) const;
    int value_ = 0;
    Object* list_ = nullptr;
    Object* blocker_ = nullptr;
};

}  // namespace ll
