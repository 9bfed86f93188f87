// The hub's side of cleaning: the three tools and their looks, switching cleaning on and off,
// the totals counted at scene start, the tool and highlight keys, and the highlight itself.
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_group.h"
#include "game/cleaning/trash.h"
#include "game/core/pause.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {
namespace {

constexpr int kHands = ToInt(Tool::Hands);
constexpr int kBag = ToInt(Tool::Bag);
constexpr int kMop = ToInt(Tool::Mop);
constexpr float kDimmed = Zudevede::ToolIconDimmed;

// Returns null with a warning when the object or its component is absent. The tool icons may
// therefore be null, which SetAlpha accepts.
template <class T>
T* TaggedIn(Scene& scene, const char* tag) {
    Object* o = scene.FindWithTag(tag);
    if (!o) {
        Log::Warning(std::string("The scene has no object tagged ") + tag + "; cleaning goes on without it");
        return nullptr;
    }
    T* t = o->Get<T>();
    if (!t) Log::Warning(std::string("The object tagged ") + tag + " lacks the part cleaning needs");
    return t;
}

void SetAlpha(UIGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

// Calls SetActive only on a real change, so refreshing the tools does not switch on again what is
// already shown.
void Show(Object* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

// AllTrash holds plain pointers to what the search finds at this moment, hidden objects left out.
// The methods below rebuild it before walking it, since things come and go during a job.
void Zudevede::FindAllTrash() { AllTrash = GetScene().FindComponents<Trash>(); }

void Zudevede::StartCleaningState() {
    // The totals are what is there when the scene starts; things shown later count only when a
    // chapter script adds them.
    FindAllTrash();
    TotalTrash = TotalPuddle = TotalFixed = 0;
    for (Trash* t : AllTrash) {
        switch (t->trashType) {
            case TrashType::PickUp: ++TotalTrash; break;
            case TrashType::Puddle: ++TotalPuddle; break;
            case TrashType::FixUp: ++TotalFixed; break;
            default: Log::Warning(t->Obj().Path() + ": unknown cleanable kind; it is not counted"); break;
        }
    }

    Scene& scene = GetScene();
    ToolMop = scene.FindWithTag(tags::kMop);
    ToolTrash = scene.FindWithTag(tags::kBucket);
    if (!ToolMop || !ToolTrash) Log::Warning("The scene has no held mop or bag (tags Mop, Bucket)");
    Tool1 = TaggedIn<UIGroup>(scene, tags::kIconTool1);
    Tool2 = TaggedIn<UIGroup>(scene, tags::kIconTool2);
    Tool3 = TaggedIn<UIGroup>(scene, tags::kIconTool3);
    UITools = TaggedIn<UIGroup>(scene, tags::kUITools);
    if (ToolMop) {
        if (!MopAnim) MopAnim = ToolMop->Get<Animator>();
        if (!MopTowel)
            if (Object* towel = ToolMop->Find("Towel")) MopTowel = towel->Get<MeshRenderer>();
    }
    // The order matters: SetTrashBagMaterial shows entry 0 for look 1 and entry 1 for look 2. An
    // entry may be null, which keeps the numbering intact.
    if (ToolTrash && TrashFull.empty()) {
        TrashFull.push_back(ToolTrash->Find("Full"));
        TrashFull.push_back(ToolTrash->Find("Full Bloody"));
    }
    // "f" matches no command, so the current tool stays and only the held objects and icons are
    // brought into line with it.
    ChangeTools("f");
}

void Zudevede::LockCleanables() {
    FindAllTrash();
    for (Trash* t : AllTrash) t->Interactable = false;
}

// Stepping wraps round and relies on the three values being consecutive: "Down" goes hands, bag,
// mop, hands, and "Up" from hands gives the mop. Any other string just refreshes the display.
void Zudevede::ChangeTools(std::string_view s) {
    if (s == "Up") CurrentTool = CurrentTool <= kHands ? kMop : CurrentTool - 1;
    else if (s == "Down") CurrentTool = CurrentTool > kBag ? kHands : CurrentTool + 1;
    else if (s == "1") CurrentTool = kHands;
    else if (s == "2") CurrentTool = kBag;
    else if (s == "3") CurrentTool = kMop;
    // A tool set from outside the three reads as empty hands.
    if (CurrentTool < kHands || CurrentTool > kMop) CurrentTool = kHands;

    Show(ToolTrash, CurrentTool == kBag);
    Show(ToolMop, CurrentTool == kMop);
    SetAlpha(Tool1, CurrentTool == kHands ? 1.0f : kDimmed);
    SetAlpha(Tool2, CurrentTool == kBag ? 1.0f : kDimmed);
    SetAlpha(Tool3, CurrentTool == kMop ? 1.0f : kDimmed);
    // The mop may have been put away in the middle of a movement, so its animator is restarted at
    // "Reset" each time it is chosen, even when it is already in hand.
    if (CurrentTool == kMop && MopAnim) {
        MopAnim->SetEnabled(false);
        MopAnim->SetEnabled(true);
        MopAnim->Play("Reset", 0);
    }
}

void Zudevede::StartCleaning() {
    FindAllTrash();
    for (Trash* t : AllTrash) t->Interactable = true;
    CanClean = true;
    StartRoutine(QChecker());
    SetAlpha(UITools, 1);
}

// Going back to "1" hides the mop and the bag. A QChecker still waiting finds CanClean false and
// stays silent.
void Zudevede::StopCleaning() {
    CanClean = false;
    SetAlpha(UITools, 0);
    ChangeTools("1");
}

// The conditions are tested after the minute of game time, not before: the hint comes only if the
// player has not used the highlight by then and is still cleaning.
Routine Zudevede::QChecker() {
    co_await WaitGame(60);
    if (!QCheck && !FinishCleaning && CanClean) StartRoutine(_Tutorial(14, 3, false));
}

Routine Zudevede::_ShowTrash() {
    // ShowTrash keeps highlights from overlapping. Without it, a second press at 3 s would lose
    // its icons at 4 s, when the first one ends.
    if (ShowTrash || !CanClean) co_return;
    ShowTrash = true;
    QCheck = true;
    FindAllTrash();
    for (Trash* t : AllTrash) t->ShowIcon = true;
    PlaySFX(Sfx::ConfirmChime, 0.65f);
    co_await WaitGame(4);
    FindAllTrash();
    // Hidden ones too: a thing a script hid meanwhile must not come back flashing for good.
    for (Trash* t : GetScene().FindComponents<Trash>(true)) t->ShowIcon = false;
    ShowTrash = false;
}

void Zudevede::SetTrashBagMaterial(int material) {
    if (material < 0 || material > 2) {
        Log::Warning("Trash bag look " + std::to_string(material) + " does not exist; 0 is empty, 1 full, 2 bloody");
        return;
    }
    // Look 0 matches no entry and hides both fillings; 1 shows only the first, 2 only the second.
    for (size_t i = 0; i < TrashFull.size(); ++i) Show(TrashFull[i], static_cast<int>(i) + 1 == material);
}

void Zudevede::SetMopMaterial(int material) {
    // The limit is the number of colours supplied, so with an empty list every look is refused
    // before the lookup below.
    if (material < 0 || material >= static_cast<int>(MopTowelMaterial.size())) {
        Log::Warning("Mop look " + std::to_string(material) + " does not exist; 0 is clean, 1 dirty, 2 bloody");
        return;
    }
    if (!MopTowel) return;
    const Color look = MopTowelMaterial[static_cast<size_t>(material)];
    MopTowel->color = look;
    // Strands hung under the head take the same look.
    for (Object* child : MopTowel->Obj().Children())
        if (auto* r = child->Get<MeshRenderer>()) r->color = look;
}

void Zudevede::CleaningKeys() {
    const InputActions& in = Input();
    const bool mainMenu = Pause && Pause->IsMainMenu;
    const bool focusing = Pause && Pause->FocusingItem;
    const bool paused = Pause && Pause->IsPaused;
    // An exact comparison: any slowed or stopped time blocks the keys, not just the pause menu.
    const bool normalTime = Time().TimeScale() == 1.0f;
    // Keys pressed in the same frame are handled in this order and the last one wins: Change
    // together with Key3 ends on the mop.
    if (!mainMenu && !focusing && !paused && normalTime && CanClean) {
        if (in.Pressed(Action::Change)) ChangeTools("Down");
        if (in.Pressed(Action::Key1)) ChangeTools("1");
        if (in.Pressed(Action::Key2)) ChangeTools("2");
        if (in.Pressed(Action::Key3)) ChangeTools("3");
    }
    // CanClean is not tested here because _ShowTrash returns at once when it is false.
    if (in.Pressed(Action::Q) && !focusing && !paused && normalTime && !FinishCleaning) StartRoutine(_ShowTrash());
}

}  // namespace ll
