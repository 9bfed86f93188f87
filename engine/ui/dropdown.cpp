/*
 * Holds a chosen index and, on a click, builds a temporary list of buttons under the outermost
 * canvas. A row's handler sets the value and then tears the list down; the full-canvas blocker
 * does only the latter. The list pointer doubles as the open or closed state, so Show and Hide
 * must keep it in step with the objects.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ll {

// An empty list also gives 0, so callers must check for emptiness before indexing with the result.
int Dropdown::Sanitise(int v) const {
    if (options.empty()) return 0;
    return v < 0 ? 0 : (v >= static_cast<int>(options.size()) ? static_cast<int>(options.size()) - 1 : v);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Sanitise(v);
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    const int next = Sanitise(v);
    // Compared after clamping: with 3 options and value 2, a request for 9 becomes 2 and raises no
    // event.
    if (next == value_) return;
    value_ = next;
    RefreshShownValue();
    // Value() already returns the new choice when the handlers run.
    onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    if (!captionText || captionText->IsDestroyed()) return;
    // Clamped for display only; value_ is left alone if the options have shrunk.
    const int v = Sanitise(value_);
    if (options.empty()) {
        captionText->text.clear();
    } else if (captionText->text != options[v]) {
        captionText->text = options[v];
    }
}

void Dropdown::LateUpdate() {
    Selectable::LateUpdate();
    RefreshShownValue();
}

void Dropdown::OnPointerClick() {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Canvas* canvas = FindCanvas(Obj());
    const RectTransform* own = Obj().Get<RectTransform>();
    if (!canvas || !own) return;
    Canvas* root = canvas->RootCanvas();
    Object& rootObj = root->Obj();
    Scene& scene = GetScene();

    // The blocker fills the canvas under the list and closes it on a click anywhere else.
    Object& blocker = scene.Create("Blocker", &rootObj);
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>().color = {0, 0, 0, 0};
    blocker.AddComponent<Button>().onClick.AddListener([this] { Hide(); });
    blocker_ = &blocker;

    // Below the dropdown if it fits, else above, else squeezed onto the screen (a long
    // resolution list on a small window).
    const UIRect r = own->CanvasRect();
    const Vec2 screen = root->Size();
    const float count = static_cast<float>(options.size());
    // 40 rows of 48 need 1920 units; on a canvas 1080 high they shrink to 27 each.
    const float rowHeight = std::min(itemHeight, screen.y / count);
    const float height = rowHeight * count;
    Object& list = scene.Create("Dropdown List", &rootObj);
    auto& listRect = list.AddComponent<RectTransform>();
    listRect.anchorMin = listRect.anchorMax = {0, 0};
    listRect.sizeDelta = {r.width, height};
    // y runs upwards, so r.y is the dropdown's bottom edge. With r.y = 300 a 240-high list hangs
    // from 300 down to 60; with r.y = 100 it goes above instead, lowered if its top would leave
    // the screen.
    if (r.y - height >= 0) {
        listRect.pivot = {0, 1};
        listRect.anchoredPosition = {r.x, r.y};
    } else {
        listRect.pivot = {0, 0};
        listRect.anchoredPosition = {r.x, std::min(r.y + r.height, screen.y - height)};
    }
    list.AddComponent<Image>().color = listColor;
    list_ = &list;

    for (size_t i = 0; i < options.size(); ++i) {
        Object& item = scene.Create("Item " + std::to_string(i), &list);
        auto& rt = item.AddComponent<RectTransform>();
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.sizeDelta = {0, rowHeight};
        rt.anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
        auto& background = item.AddComponent<Image>();
        background.color = static_cast<int>(i) == value_ ? Color{1, 1, 1, 0.15f} : Color{1, 1, 1, 0};
        auto& button = item.AddComponent<Button>();
        button.targetGraphic = &background;
        // Captured by value, since i has moved on by the time a row is clicked.
        const int index = static_cast<int>(i);
        button.onClick.AddListener([this, index] {
            SetValue(index);
            Hide();
        });
        Object& label = scene.Create("Label", &item);
        label.AddComponent<RectTransform>().Stretch(12, 0, 12, 0);
        auto& text = label.AddComponent<Text>();
        text.text = options[i];
        text.fontSize = itemFontSize;
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleLeft;
        text.wrap = false;
        // Keeps the label from taking the pointer from the row it lies on.
        text.raycastTarget = false;
    }
}

// Does nothing when no list is open. Clearing the pointers is what makes IsExpanded false again.
void Dropdown::Hide() {
    if (list_ && !list_->IsDestroyed()) GetScene().Destroy(*list_);
    if (blocker_ && !blocker_->IsDestroyed()) GetScene().Destroy(*blocker_);
    list_ = blocker_ = nullptr;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // During scene unload the list goes with everything else.
    if (Obj().GetScene().Live()) Hide();
}

}  // namespace ll
