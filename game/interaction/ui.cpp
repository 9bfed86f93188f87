/*
 * Fills and colours a text row from its TextCode. Start fetches the hub first because _Notify
 * reads its text there; item and note rows go through Re instead. Clicks hand the same code back
 * to the hub.
 */
#include "game/interaction/ui.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {
namespace {
constexpr Color kNormal = Color::FromBytes(169, 168, 162);
constexpr Color kDisabled = Color::FromBytes(60, 60, 70);
constexpr Color kBright = Color::FromBytes(236, 234, 225);
}  // namespace

void UI::Start() {
    const SceneRig& rig = SceneRig::Of(GetScene());
    Zudevede = rig.hub;
    Pause = rig.pause;
    // Disabled counts only for rows with OnPointer, Greyed only for those without.
    if (OnPointer)
        Colour(Disabled ? kDisabled : kNormal);
    else
        Colour(Greyed ? kNormal : kBright);
    if (Items || Notes) Re();
    if (Notify) StartRoutine(_Notify());
}

void UI::Colour(Color c) const {
    for (ll::Text* label : Text) {
        if (!label) continue;
        label->color = c;
        label->fontSize = DefaultSize;
    }
}

void UI::Re() {
    if (Items || Notes) {
        const std::string name = Zudevede::ReName(TextCode);
        if (!Text.empty() && Text[0]) Text[0]->text = name;
        Obj().SetName(name);
    } else if (Notify) {
        // The old routine must stop first, or it would still destroy the row on its earlier
        // schedule.
        StopAllRoutines();
        StartRoutine(_Notify());
    }
}

Routine UI::_Notify() {
    if (Zudevede && !Text.empty() && Text[0]) Text[0]->text = Zudevede->Notif(TextCode);
    // The row lives 5 s in all: 4 s shown, then 1 s for the "Off" movement before it is destroyed.
    co_await WaitGame(4);
    if (auto* anim = Obj().Get<Animator>()) anim->SetTrigger("Off");
    co_await WaitGame(1);
    GetScene().Destroy(Obj());
}

void UI::OnClickAlt() {
    if (!Zudevede) return;
    if (Items) Zudevede->Item(TextCode, 1);
    else if (Notes) Zudevede->Note(TextCode, 0);
    Zudevede->PlaySFX(Sfx::MenuClick, 1);
}

void UI::OnClick() { Log::Info("OnClick"); }

void UI::TurnOn() {
    Disabled = false;
    Colour(kNormal);
}

void UI::TurnOff() {
    Disabled = true;
    Colour(kDisabled);
}

}  // namespace ll
