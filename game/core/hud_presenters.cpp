// The hub's HUD lines (dialogue, tutorial, objective) and its small helpers: clearing description
// labels and underlining tab headers.
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/pause.h"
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
    if (VideoCaption) VideoCaption->SetEnabled(false);
}

void Zudevede::Blank3() { Clear(T_Keys); }

void Zudevede::Blank4() {
    DisablePicture(Obj(), "Pause/Background/_Settings/Video Tab/Image");
    if (VideoCaption) VideoCaption->SetEnabled(false);
}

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

// The lines wait in game time, so a pause holds them up; their fades run in real time (Update).
Routine Zudevede::_Dialogue(int textCode, float duration, bool stop) {
    return ShowLine(T_Dialogue, "A", &UIDialogueF, textCode, duration, stop);
}

Routine Zudevede::_Tutorial(int textCode, float duration, bool stop) {
    return ShowLine(T_Tutorial, "C", &UITutorialF, textCode, duration, stop);
}

// One HUD line: written, shown after 0.1 s for its duration, then hidden; optionally holding the
// player still meanwhile.
Routine Zudevede::ShowLine(Text* label, const char* target, float* fade, int textCode, float duration, bool stop) {
    Clear(label);
    if (stop && Pause) Pause->Movement(false);
    Dialogue(textCode, target);
    co_await WaitGame(0.1);
    *fade = 1;
    co_await WaitGame(duration);
    *fade = 0;
    if (stop && Pause) Pause->Movement(true);
}

Routine Zudevede::_Objective() {
    UIObjectiveF = 1;
    co_await WaitGame(4);
    UIObjectiveF = 0;
}

void Zudevede::ShowObjective(bool condition) { UIObjectiveF = condition ? 1.0f : 0.0f; }

}  // namespace ll
