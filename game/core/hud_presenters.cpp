// The hub's small HUD helpers: clearing description labels and underlining tab headers.
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/zudevede.h"

namespace ll {
namespace {

void Clear(Text* t) {
    if (t && !t->text.empty()) t->text.clear();
}

void DisablePicture(Object& hub, const char* path) {
    if (Object* o = hub.Find(path))
        if (Image* img = o->Get<Image>()) img->SetEnabled(false);
}

// H alone gets underline (dropping its other styles); the others lose only their underline.
void Underline(std::initializer_list<Text*> group, size_t chosen) {
    size_t i = 0;
    for (Text* t : group) {
        if (t) t->fontStyle = i == chosen ? FontStyle::Underline : static_cast<uint8_t>(t->fontStyle & ~FontStyle::Underline);
        ++i;
    }
}

}  // namespace

void Zudevede::Blank() {
    Clear(T_Desc);
    Clear(T_Note);
    Clear(T_DescVideo);
    Clear(T_Keys);
}

void Zudevede::Blank2() {
    Clear(MenuLabel("Pause/Background/_ItemsNotes/Items Tab/Text"));
    Clear(MenuLabel("Pause/Background/_ItemsNotes/Notes Tab/Text"));
    DisablePicture(Obj(), "Pause/Background/_ItemsNotes/Items Tab/Image");
    DisablePicture(Obj(), "Pause/Background/_ItemsNotes/Notes Tab/Image");
    DisablePicture(Obj(), "Pause/Background/_Settings/Video Tab/Image");
}

void Zudevede::Blank3() { Clear(T_Keys); }

void Zudevede::Blank4() { DisablePicture(Obj(), "Pause/Background/_Settings/Video Tab/Image"); }

void Zudevede::UnderlineSettingsHeader(int code) {
    if (code < 0 || code > 4) return;
    Underline({MenuLabel("Pause/Background/_Settings/Game"), MenuLabel("Pause/Background/_Settings/Controls"),
               MenuLabel("Pause/Background/_Settings/Camera"), MenuLabel("Pause/Background/_Settings/Video"),
               MenuLabel("Pause/Background/_Settings/Audio")},
              static_cast<size_t>(code));
}

void Zudevede::UnderlineItemsHeader(int code) {
    if (code < 0 || code > 1) return;
    Underline({MenuLabel("Pause/Background/_ItemsNotes/Items"), MenuLabel("Pause/Background/_ItemsNotes/Notes")},
              static_cast<size_t>(code));
}

}  // namespace ll
