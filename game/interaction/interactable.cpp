/*
 * Runs the shared life of a usable thing. Start wires it to the scene's rig and hangs an icon
 * under it; Update measures the distance, places the icon and refreshes IsVisible; the mouse-over
 * handler turns that state into a label, a crosshair state and, on a click, the derived StartUse.
 * OnAnimation ties the parts together: BeginUse sets it, the icon, the label and a second click
 * are blocked while it is set, and LetGo clears it. A use routine therefore starts with BeginUse
 * and finishes through EndUse, which undoes the freeze.
 */
#include "game/interaction/interactable.h"
#include "game/core/tags.h"
#include "game/interaction/line_of_sight.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_volume.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"

namespace ll {

// rig_ points here until Start replaces it, so the pointer itself is never null and the helpers
// test just the parts they use.
const SceneRig InteractableBase::kNoRig{};

void InteractableBase::Start() {
    Scene& scene = GetScene();
    rig_ = &SceneRig::Of(scene);
    Zudevede = rig_->hub;
    Pause = rig_->pause;
    PlayerObject = rig_->player;
    Player = rig_->controller;
    if (!Zudevede) Log::Warning(Obj().Path() + ": no hub tagged \"System\"; the object stays idle");
    // Without a hub the mask keeps its default of all bits set.
    if (Zudevede) OcclusionLayer = Zudevede->OcclusionLayer;

    // The renderers are taken before the icon is added under the object.
    CurrentRender = Obj().Get<MeshRenderer>();
    Obj().GetAllInChildren<MeshRenderer>(Render);

    if (Zudevede && !Zudevede->Templates.empty() && Zudevede->Templates[0]) {
        Object& icon = scene.Instantiate(Zudevede->Templates[0], &Obj());
        icon.SetName("UIPrefab");
        UI = icon.Get<UIGroup>();
        if (Object* bg = icon.Find("Icon/Background")) {
            InteractBackground = bg;
            if (auto* img = bg->Get<Image>()) img->color = {0, 0, 0, 0};
        }
        if (Object* t = icon.Find("Icon/Background/Text")) InteractText = t->Get<Text>();
        if (Object* i = icon.Find("Icon")) {
            Img = i->Get<Image>();
            UIIcon = i->Get<Animator>();
        }
        if (Object* f = icon.Find("Flash")) ImgShine = f->Get<Image>();
        iconCanvas_ = FindCanvas(icon);
    } else {
        Log::Error("物体为空");
    }

    _Camera3 = rig_->camera;
    StartPos = CurrentPos = Obj().Position();
    StartRot = Obj().Rotation();
    // Collected once; an object tagged later is not among those OpenInspect hides.
    Items = scene.FindAllWithTag(tags::kItem);
    if (auto* sphere = Obj().Get<SphereCollider>()) sphere->isTrigger = true;
    // Last, so that a derived kind finds the rig pointers, the icon and the start pose already
    // filled in.
    StartKind();
}

void InteractableBase::OnTriggerEnter(Collider& other) {
    if (other.Obj().CompareTag(tags::kPlayer)) InteractRange = true;
}

void InteractableBase::OnTriggerExit(Collider& other) {
    if (other.Obj().CompareTag(tags::kPlayer)) InteractRange = false;
}

void InteractableBase::Update() {
    if (!Zudevede) return;
    const Vec3 position = Obj().Position();
    // Measured from the eyes: from the feet, things on walls and shelves showed only when nearly
    // touched.
    const Object* eyes = _Camera3 ? &_Camera3->Obj() : PlayerObject;
    // With neither camera nor player the distance becomes huge, which counts as out of range.
    IconRange = eyes ? glm::length(position - eyes->Position()) : 1e9f;
    const bool inRange = IconRange <= Zudevede->IconRange;
    if (inRange) PlaceIcon();
    // The range test comes first, so no occlusion ray is cast for things too far away to show an
    // icon.
    IsVisible = inRange && TestVisible();
    if (UI) {
        const bool menuFree = !(Pause && (Pause->IsPaused || Pause->FocusingItem));
        UI->alpha = inRange && menuFree && !OnAnimation && IsVisible ? 1.0f : 0.0f;
    }
    UpdateKind();
}

void InteractableBase::PlaceIcon() {
    if (!_Camera3 || (!Img && !ImgShine)) return;
    // Screen points are pixels from the bottom left; the canvas helpers count from the top.
    const Vec3 screen = _Camera3->WorldToScreenPoint(Obj().Position() + IconOffset);
    // Flips y: on a screen 1080 pixels high, a point 200 above the bottom is 880 below the top.
    const Vec2 topDown{screen.x, static_cast<float>(Screen().height) - screen.y};
    for (Image* image : {Img, ImgShine}) {
        if (!image) continue;
        auto* rect = image->Obj().Get<RectTransform>();
        if (rect && iconCanvas_) rect->anchoredPosition = ScreenToCanvas(*iconCanvas_, topDown);
    }
}

// Clearing Interactable also makes the thing count as unseen, which hides the icon in Update and
// the label in OnMouseOver1.
bool InteractableBase::TestVisible() const {
    if (!CurrentRender || !CurrentRender->Enabled() || !Interactable || !_Camera3) return false;
    return SeenFrom(*_Camera3, Obj(), OcclusionLayer);
}

void InteractableBase::OnMouseOver1() {
    if (!Zudevede) return;
    // Hands over the verb code before UIOn, which reads the hub's InteractText.
    if (Zudevede->ShowInteractText) Zudevede->Interact(VerbCode());
    const bool menuOpen = Pause && (Pause->IsPaused || !Pause->Pauseable);
    if (InteractRange && !menuOpen && !OnAnimation && IsVisible)
        UIOn();
    else
        UIOff();
    // An item in focus blocks the click below but not the label, so it is kept apart from
    // menuOpen.
    const bool frozen = Pause && Pause->FocusingItem;
    if (Input().Pressed(Action::MouseLeft) && InteractRange && !OnAnimation && !menuOpen && !frozen && Interactable)
        StartUse();
}

void InteractableBase::OnMouseExit1() { UIOff(); }

// Shows the verb in one of two places: the shared HUD label when HudLabel is set, otherwise the
// thing's own icon. It runs on each mouse-over call, so text and icon state are written just when
// they differ.
void InteractableBase::UIOn() {
    if (HudLabel) {
        if (UIGroup* label = rig_->interactLabel) label->alpha = 1;
        Text* verb = rig_->interactText;
        if (verb && Zudevede && Zudevede->ShowOpenLogicText && verb->text != Zudevede->InteractText)
            verb->text = Zudevede->InteractText;
        CrossTrigger("CrossCircle");
        return;
    }
    if (InteractBackground && Zudevede && Zudevede->ShowInteractText) {
        InteractBackground->SetActive(true);
        // Written only on change: the label re-lays out its text when it changes.
        if (InteractText && InteractText->text != Zudevede->InteractText) InteractText->text = Zudevede->InteractText;
    }
    if (UIIcon && !UIIcon->IsInState("On")) UIIcon->Play("On");
    CrossTrigger("CrossCircle");
}

void InteractableBase::UIOff() {
    if (HudLabel) {
        ClearHudLabel();
        CrossTrigger("CrossDot");
        return;
    }
    if (InteractBackground) {
        InteractBackground->SetActive(false);
        if (InteractText && !InteractText->text.empty()) InteractText->text.clear();
    }
    if (UIIcon && !UIIcon->IsInState("Off")) UIIcon->Play("Off");
    CrossTrigger("CrossDot");
}

// Takes the player's freedom for a use. What it takes must be given back through EndUse; until
// then OnAnimation keeps the next click from starting another use.
void InteractableBase::BeginUse(UseFreeze freeze) {
    OnAnimation = true;
    if (Pause) Pause->Movement(false);
    if (freeze.stopTime) SetTimeScale(0);
    if (freeze.dropCapsule) {
        SetCapsule(false);
        // Remembers that this use switched the capsule off, so LetGo does not touch a capsule that
        // BeginUse left alone.
        capsuleTaken_ = true;
    }
    if (freeze.emptyHands && Zudevede) Zudevede->ChangeTools("1");
    CrossTrigger("CrossOff");
}

// LetGo runs once on either path, before or after the settle. With the defaults the crosshair
// returns at once, and 0.1 s later the clock runs and the player is let go; until then OnAnimation
// is still set, so a click in that gap starts nothing. With keepBusy the caller has to clear
// OnAnimation itself.
Routine InteractableBase::EndUse(UseRelease release) {
    CrossOnIfAllowed();
    if (release.clearLine && Zudevede) Zudevede->Blank();
    if (release.letGoFirst) LetGo(release.keepBusy);
    // Waits in real time because the time scale may still be 0 here, and a wait in game time would
    // then not end.
    if (release.settle > 0) co_await WaitReal(release.settle);
    if (release.resumeTime) SetTimeScale(1);
    if (!release.letGoFirst) LetGo(release.keepBusy);
}

void InteractableBase::LetGo(bool keepBusy) {
    if (Pause) Pause->Movement(true);
    if (capsuleTaken_) {
        SetCapsule(true);
        capsuleTaken_ = false;
    }
    if (!keepBusy) OnAnimation = false;
}

void InteractableBase::SetTimeScale(float scale) const { Time().SetTimeScale(scale); }

void InteractableBase::ClearHudLabel() const {
    if (UIGroup* label = rig_->interactLabel) label->alpha = 0;
    if (Text* verb = rig_->interactText; verb && !verb->text.empty()) verb->text.clear();
}

void InteractableBase::CrossTrigger(const char* state) const {
    if (rig_->crosshair) rig_->crosshair->SetTrigger(state);
}

// Without a Pause, or with TCrosshair at any value but 1, the crosshair stays in the state the use
// left it in.
void InteractableBase::CrossOnIfAllowed() const {
    if (Pause && Pause->TCrosshair == 1) CrossTrigger("CrossOn");
}

void InteractableBase::SetCapsule(bool enabled) const {
    if (rig_->capsule) rig_->capsule->SetEnabled(enabled);
}

void InteractableBase::SetItemLine(float alpha) const {
    if (rig_->itemLine) rig_->itemLine->alpha = alpha;
}

void InteractableBase::SetNoteOverlay(float alpha) const {
    if (rig_->noteOverlay) rig_->noteOverlay->alpha = alpha;
}

void InteractableBase::ShowHint(Hint h, bool shown) const {
    Object* hint = rig_->HintObject(h);
    if (!hint) return;
    if (auto* layout = hint->Get<HorizontalLayoutGroup>()) layout->SetEnabled(shown);
    // A shown hint is seen: the player learns there how to leave an inspect view ("[右键] 关闭").
    if (auto* group = hint->Get<UIGroup>()) group->alpha = shown ? 1.0f : 0.0f;
    hint->SetActive(shown);
}

void InteractableBase::SetLayoutEnabled(bool enabled) const {
    if (rig_->hintRow) rig_->hintRow->SetEnabled(enabled);
}

// Ends with the row enabled, even if it was off before the call.
void InteractableBase::Relayout() const {
    SetLayoutEnabled(false);
    SetLayoutEnabled(true);
}

void InteractableBase::SetLight(bool on) const {
    if (!CamTargetLight) return;
    if (auto* light = CamTargetLight->Get<Light>()) light->SetEnabled(on);
    // The inspect view's own light is an object switched on and off.
    if (CamTargetLight->CompareTag(tags::kItemExamineLight)) return;
    // An object tagged kItemExamineLight does not get this far: just its Light component is
    // switched, and its active state stays as it was.
    CamTargetLight->SetActive(on);
}

// Hides the items and changes the field of view of _Camera3, then moves _Camera2 to the view.
// CloseInspect undoes neither of the first two, so a closing routine has to deal with them itself.
void InteractableBase::OpenInspect(float fov) {
    for (Object* item : Items)
        if (auto* r = item ? item->Get<MeshRenderer>() : nullptr) r->SetEnabled(false);
    if (_Camera3) _Camera3->fieldOfView = fov;
    if (!_Camera2) return;
    // Saved before the move, as CloseInspect returns the camera here. Opening twice without
    // closing would overwrite it with the inspect position.
    CamStartPos = _Camera2->Position();
    SetLight(true);
    if (CamLocation) _Camera2->SetPosition(CamLocation->Position());
    // After the move, since the direction to the target depends on where the camera stands.
    if (CamTarget) _Camera2->LookAt(CamTarget->Position());
}

void InteractableBase::CloseInspect() {
    if (_Camera2) _Camera2->SetPosition(CamStartPos);
    SetLight(false);
    // Does not look at capsuleTaken_; if that is still set, LetGo later just switches the capsule
    // on once more.
    SetCapsule(true);
}

}  // namespace ll
