// The hub's inventory: the rows of the items and notes screen, the key buttons of the keys panel
// and the notification lines that slide into the HUD.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/zudevede.h"
#include "game/interaction/key.h"
#include "game/interaction/ui.h"

namespace ll {
namespace {

constexpr size_t kItemRow = 2, kNoteRow = 3, kKeyRow = 4, kNotifyRow = 5;
constexpr float kNotifyRowHeight = 64;

constexpr float kRowHeight = 60;

// Lays a container's rows out top down, in the order they were made.
void Stack(Object& parent, float rowHeight) {
    float y = 0;
    for (Object* child : parent.Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* rect = child->Get<RectTransform>()) rect->anchoredPosition = {0, y};
        y -= rowHeight;
    }
}

// Puts a new row under the last one: each row is laid out once, however long the list grows.
void PlaceLast(Object& parent, Object& row, float rowHeight) {
    float y = 0;
    const std::vector<Object*>& rows = parent.Children();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it == &row || (*it)->IsDestroyed()) continue;
        if (auto* rect = (*it)->Get<RectTransform>()) y = rect->anchoredPosition.y - rowHeight;
        break;
    }
    if (auto* rect = row.Get<RectTransform>()) rect->anchoredPosition = {0, y};
}

Object* Spawn(Zudevede& hub, size_t index, Object* parent) {
    if (index >= hub.Templates.size() || !hub.Templates[index] || !parent) {
        Log::Warning("inventory: no template " + std::to_string(index) + " or no container; nothing shown");
        return nullptr;
    }
    Object& row = hub.GetScene().Instantiate(hub.Templates[index], parent);
    PlaceLast(*parent, row, kRowHeight);
    return &row;
}

// The menu translation renames the rows through the hub's hook; it is set whenever this code is
// part of the game, which is also the only way rows come to exist.
[[maybe_unused]] const bool kHookSet = [] {
    Zudevede::RefreshInventoryHook = [](Zudevede& hub) { hub.RefreshInventoryTexts(); };
    return true;
}();

}  // namespace

void Zudevede::_SpawnInventory(int number, std::string_view type) {
    const bool keyAndItem = type == "Key&Item";
    if (keyAndItem || type == "Key") {
        if (Object* row = Spawn(*this, kKeyRow, ParentKey))
            if (auto* key = row->Get<Key>()) key->KeyCode = number;
    }
    if (keyAndItem || type == "Item") {
        if (Object* row = Spawn(*this, kItemRow, ParentItem)) {
            if (auto* ui = row->Get<ll::UI>()) ui->TextCode = number;
            if (number >= 0 && static_cast<size_t>(number) < ItemPictures.size())
                if (Object* picture = row->Find("RawImage"))
                    if (auto* img = picture->Get<Image>()) img->sprite = ItemPictures[static_cast<size_t>(number)];
        }
    } else if (type == "Note") {
        if (Object* row = Spawn(*this, kNoteRow, ParentNote))
            if (auto* ui = row->Get<ll::UI>()) ui->TextCode = number;
    }
}

void Zudevede::SpawnInventory() {
    // A rebuild starts from empty lists, or every row already there would show twice.
    // The old rows leave their list at once (they are destroyed at the end of the frame), so the
    // new ones are laid out from the top.
    std::vector<Object*> old;
    for (Object* list : {ParentItem, ParentNote, ParentKey}) {
        if (!list) continue;
        old.assign(list->Children().begin(), list->Children().end());
        for (Object* row : old) {
            row->SetActive(false);
            row->SetParent(nullptr, false);
            GetScene().Destroy(*row);
        }
    }
    for (int code : Save.Inventory) {
        const auto kind = ItemTypeMapping.find(code);
        if (kind != ItemTypeMapping.end()) _SpawnInventory(code, kind->second);
    }
}

void Zudevede::OnPointerEnter(int keyCode) {
    Item(keyCode, 0);
    PlaySFX(Sfx::SoftTick, 0.6f);
    if (UIKeysBG) UIKeysBG->SetEnabled(true);
}

void Zudevede::OnPointerExit(int) {
    Blank3();
    if (UIKeysBG) UIKeysBG->SetEnabled(false);
}

void Zudevede::UseKey(int keyCode) {
    if (!CurrentOpenLogic) {
        Log::Warning("a key was chosen with no door waiting for one; nothing happens");
        return;
    }
    Blank3();
    PlaySFX(Sfx::MenuClick, 1);
    CurrentOpenLogic->StartKeying(keyCode == CurrentOpenLogic->KeyCodeWanted() ? 1 : 2);
}

void Zudevede::Notify(int number, std::string_view type) {
    Object* row = Spawn(*this, kNotifyRow, ParentNotify);
    if (!row) return;
    // The newest line goes on top: every older line moves behind it.
    std::vector<Object*> older;
    for (Object* child : ParentNotify->Children())
        if (child != row && !child->IsDestroyed()) older.push_back(child);
    for (Object* child : older) {
        child->SetParent(nullptr, false);
        child->SetParent(ParentNotify, false);
    }
    if (auto* ui = row->Get<ll::UI>()) ui->TextCode = number;
    if (auto* img = row->Get<Image>()) {
        if (type == "Red") img->color = Color::FromBytes(142, 11, 11, 240);
        else if (type == "Yellow") img->color = Color::FromBytes(204, 170, 32, 240);
        else if (type == "Blue") img->color = Color::FromBytes(32, 127, 204, 240);
    }
    // Lay the list out at once, newest on top.
    Stack(*ParentNotify, kNotifyRowHeight);
}

void Zudevede::RefreshInventoryTexts() {
    for (Object* list : {ParentItem, ParentNote, ParentNotify}) {
        if (!list) continue;
        for (Object* row : list->Children())
            if (auto* ui = row->Get<ll::UI>()) ui->Re();
    }
    if (ParentKey)
        for (Object* row : ParentKey->Children())
            if (auto* key = row->Get<Key>()) key->Re();
}

}  // namespace ll
