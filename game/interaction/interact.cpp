/*
 * Carries out one use of a world object, chosen by interactType. StartUse starts the opening
 * routine, which shows the text and hints and then raises a closeable flag; UpdateKind watches
 * input and starts the closing routine that belongs to that flag. Notes and items also move
 * towards CurrentPos in UpdateKind while OnAnimation is set, so the routines only set the target.
 * Routines that call BeginUse leave it through EndUse, in the same routine or in the closing one.
 * Waits between the two are in real time, because the game clock may be stopped.
 */
#include "game/interaction/interact.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {
namespace {
constexpr int kHeldLayer = 6;  // drawn over the world while held
// TextCode values that make Cleaning ask for a particular tool.
constexpr int kBinCode = 9;
constexpr int kBucketCode = 10;
}  // namespace

// LampSwitch flips interactType between LampOn and LampOff, so the verb changes between 6 and 5
// with it. Clean and SetInteracted fall to the default, 10.
int Interact::VerbFor(InteractType type) {
    switch (type) {
        case InteractType::Normal: return 1;
        case InteractType::NotePickUp: return 2;
        case InteractType::ItemExamine: return 1;
        case InteractType::ItemPickUp: return 0;
        case InteractType::LampOn: return 6;
        case InteractType::LampOff: return 5;
        case InteractType::Buttons: return 1;
        case InteractType::Teleport: return 9;
        default: return 10;
    }
}

void Interact::StartKind() {
    Scene& scene = GetScene();
    if (HasAudio) AudioSource_ = Obj().Get<AudioSource>();
    if (interactType == InteractType::Teleport) {
        TP = Obj().Find("TP");
        AudioSource_ = Obj().Get<AudioSource>();
    }
    if (interactType == InteractType::LampOn || interactType == InteractType::LampOff) {
        // The size test must come before the index. Without a template, AudioSource_ keeps what
        // was found above, possibly null, and PlayLampSound copes with that.
        if (Zudevede && Zudevede->Templates.size() > 1 && Zudevede->Templates[1]) {
            Object& emitter = scene.Instantiate(Zudevede->Templates[1], &Obj());
            emitter.SetLocalPosition({0, 0, 0});
            AudioSource_ = emitter.Get<ll::AudioSource>();
        }
        if (!LampsOn || !LampsOff) Log::Warning(Obj().Path() + ": a lamp switch needs both lamp objects");
        ShowLamps(interactType == InteractType::LampOn);
        // Both conditions count: a LampOn switch without LampPower starts with _LightOn false.
        _LightOn = interactType == InteractType::LampOn && LampPower;  // a lamp built lit is on
    }
    if (interactType == InteractType::Buttons) Anim = Obj().Get<Animator>();
    // Kinds with an inspect view use the camera points and light under their own object; the
    // others share one light found by its tag.
    if (HasInspectView()) {
        _Camera2 = Rig().mainCamera;
        CamTarget = Obj().Find("Cam Target");
        CamTargetLight = Obj().Find("Cam Target/Point Light");
        CamLocation = Obj().Find("Cam Location");
    } else {
        CamTargetLight = scene.FindWithTag(tags::kItemExamineLight);
    }
}

void Interact::StartUse() {
    switch (interactType) {
        case InteractType::Normal: StartRoutine(None()); break;
        case InteractType::NotePickUp: StartRoutine(NotePickUp()); break;
        case InteractType::ItemExamine:
        case InteractType::ItemPickUp: StartRoutine(Item()); break;
        case InteractType::LampOn:
        case InteractType::LampOff: StartRoutine(LampSwitch()); break;
        case InteractType::Buttons: StartRoutine(ButtonsInteract()); break;
        case InteractType::Teleport: StartRoutine(Teleport()); break;
        case InteractType::Clean: StartRoutine(Cleaning()); break;
        case InteractType::SetInteracted: StartRoutine(SetItInteracted()); break;
    }
}

void Interact::UpdateKind() {
    const InputActions& in = Input();
    if (IsHeldKind()) {
        if (CanRotate) {
            // Two degrees per unit of mouse axis, so an axis value of 1.5 turns the object by 3
            // degrees.
            const Quat yaw = glm::angleAxis(glm::radians(2 * in.Axis(AxisId::MouseX)), Vec3(0, -1, 0));
            const Quat pitch = glm::angleAxis(glm::radians(2 * in.Axis(AxisId::MouseY)), Vec3(1, 0, 0));
            // The new turns are multiplied on the left, so they act about fixed axes and not the
            // object's own, and dragging feels the same however it is already turned.
            Obj().SetRotation(pitch * yaw * Obj().Rotation());
        }
        if (OnAnimation) {
            // A fixed share of the way each drawn frame, whatever the frame time.
            const float t = std::clamp(static_cast<float>(Clock::kFixedStep) * 7, 0.0f, 1.0f);
            const Vec3 p = Obj().Position();
            // Each frame covers the share t of what is left, so the motion slows as it nears the
            // target. With a step of 0.02, t would be 0.14 and 86% of the distance would remain
            // after one frame. The clamp keeps it from overshooting.
            Obj().SetPosition(p + (CurrentPos - p) * t);
        }
    }
    if (in.Pressed(Action::MouseLeft) && NotePickCloseable) {
        // The overlay's own alpha is the state of the toggle: a click swaps the note text and the
        // item line, so one is shown while the other is hidden.
        const bool reading = Rig().noteOverlay && Rig().noteOverlay->alpha != 0;
        SetNoteOverlay(reading ? 0.0f : 1.0f);
        SetItemLine(reading ? 1.0f : 0.0f);
        if (interactType == InteractType::NotePickUp && Zudevede) Zudevede->PlaySFX(Sfx::NotePage, 1);
    }
    if (in.Pressed(Action::MouseRight)) {
        // Closing routines clear their flag before their first wait, so a second click during the
        // wait does not start them again.
        if (NotePickCloseable) StartRoutine(CloseNotePick());
        if (ItemCloseable) StartRoutine(CloseItem());
        if (NoneCloseable) StartRoutine(CloseNone());
        if (LampCloseable) StartRoutine(CloseLamp());
    }
    if (ButtonsCloseable) {
        // The else makes yes win when both keys are pressed in one frame, so a single answer is
        // started.
        if (in.Pressed(Action::Y)) StartRoutine(ButtonsY());
        else if (in.Pressed(Action::N)) StartRoutine(ButtonsN());
    }
    // Undoes the player's turning. The closing routines restore the same StartRot, so the object
    // goes back as it was.
    if (in.Pressed(Action::E) && (ItemCloseable || NotePickCloseable)) Obj().SetRotation(StartRot);
}

void Interact::ShowLamps(bool lit) const {
    // With one lamp object missing, neither is touched; otherwise exactly one of the pair is
    // active.
    if (!LampsOn || !LampsOff) return;
    LampsOn->SetActive(lit);
    LampsOff->SetActive(!lit);
}

void Interact::PlayLampSound() const {
    const size_t lampSwitch = ToInt(Sfx::LampSwitch);
    if (AudioSource_ && Zudevede && Zudevede->SFX.size() > lampSwitch) AudioSource_->PlayOneShot(Zudevede->SFX[lampSwitch], 1);
}

void Interact::SetHeldLayer(int layer) const {
    if (CurrentRender) CurrentRender->Obj().SetLayer(layer);
    // CurrentRender may be null, but the entries of Render are used unchecked and must be valid.
    for (MeshRenderer* r : Render) r->Obj().SetLayer(layer);
}

void Interact::HideInWorld() const {
    // The collider goes as well as the renderers, so an unseen object does not block anything. The
    // object itself stays active, as the closing routine still has steps to finish on it.
    if (auto* box = Obj().Get<BoxCollider>()) box->SetEnabled(false);
    for (MeshRenderer* r : Render) r->SetEnabled(false);
}

// --- Normal: the inspect view and a dialogue line -------------------------------------------

Routine Interact::None() {
    // Back from a closer look with empty hands.
    BeginUse({.stopTime = !LookWithTimeRunning, .dropCapsule = !LookWithTimeRunning, .emptyHands = true});
    OpenInspect(40);
    if (HasAudio && AudioSource_) AudioSource_->SetEnabled(true);
    if (Zudevede) Zudevede->Dialogue(TextCode, "B");
    co_await WaitReal(0.1);
    SetItemLine(1);
    co_await WaitReal(0.7);
    ShowHint(Hint::Close, true);
    co_await WaitReal(0.01);
    Relayout();
    // Raised last, after about 0.81 seconds of waits, so a right click before the hint is up does
    // nothing.
    NoneCloseable = true;
}

Routine Interact::CloseNone() {
    NoneCloseable = false;
    SetItemLine(0);
    ShowHint(Hint::Close, false);
    co_await WaitReal(0.01);
    Relayout();
    CloseInspect();
    co_await EndUse({.clearLine = true, .letGoFirst = true});
    // Set after EndUse has finished, so whoever watches Interacted sees the use as over.
    Interacted = true;
}

// --- Buttons: a yes/no question in the inspect view -----------------------------------------

Routine Interact::ButtonsInteract() {
    BeginUse({.dropCapsule = true});
    OpenInspect(40);
    if (Zudevede) Zudevede->Dialogue(TextCode, "B");
    co_await WaitReal(0.1);
    SetItemLine(1);
    co_await WaitReal(0.7);
    ShowHint(Hint::Yes, true);
    ShowHint(Hint::No, true);
    // The layout is off during the short wait and comes back with both hints already visible, so
    // it arranges them together.
    SetLayoutEnabled(false);
    co_await WaitReal(0.01);
    SetLayoutEnabled(true);
    ButtonsCloseable = true;
}

Routine Interact::ButtonsY() {
    ButtonsCloseable = false;
    SetItemLine(0);
    ShowHint(Hint::Yes, false);
    ShowHint(Hint::No, false);
    co_await WaitReal(0.01);
    Relayout();
    Interactable = false;  // a yes is given once
    CloseInspect();
    co_await EndUse({.clearLine = true});
    Interacted = true;
}

Routine Interact::ButtonsN() {
    ButtonsCloseable = false;
    SetItemLine(0);
    ShowHint(Hint::Yes, false);
    ShowHint(Hint::No, false);
    co_await WaitReal(0.01);
    Relayout();
    CloseInspect();
    co_await EndUse({.clearLine = true});
    Interacted = true;
    // Interacted is raised for either answer; No marks a refusal. Interactable is not cleared here
    // as it is for a yes, so this routine does not rule out asking again.
    No = true;
}

// --- Notes and items float to the camera ------------------------------------------------------

Routine Interact::NotePickUp() {
    CanRotate = true;
    if (Zudevede) Zudevede->PlaySFX(Sfx::NotePage, 1);
    BeginUse();
    SetLight(true);
    SetHeldLayer(kHeldLayer);
    // Remembered before the object starts to move, because the closing routine sends it back to
    // this point.
    StartPos = Obj().Position();
    co_await WaitReal(0.01);
    // The target lies ItemRange in front of the camera; UpdateKind does the moving. Without a
    // camera CurrentPos keeps its earlier value.
    if (_Camera3) CurrentPos = _Camera3->Obj().Position() + _Camera3->Obj().Forward() * ItemRange;
    if (Text* line = Rig().itemLineText) line->text = Zudevede::ReName(TextCode);
    if (Zudevede) Zudevede->Note(TextCode, 1);
    co_await WaitReal(0.1);
    SetItemLine(1);
    SetNoteOverlay(0);
    NotePickCloseable = true;
    for (Hint h : {Hint::Read, Hint::Close, Hint::Rotate, Hint::Reset}) ShowHint(h, true);
    SetLayoutEnabled(false);
    co_await WaitReal(0.01);
    SetLayoutEnabled(true);
}

// Serves both examining and picking up. The opening is nearly the same for the two; CloseItem
// decides by interactType whether the object is put back or taken.
Routine Interact::Item() {
    CanRotate = true;
    BeginUse();
    SetLight(true);
    SetHeldLayer(kHeldLayer);
    StartPos = Obj().Position();
    co_await WaitReal(0.01);
    if (_Camera3) CurrentPos = _Camera3->Obj().Position() + _Camera3->Obj().Forward() * ItemRange;
    if (Text* line = Rig().itemLineText) line->text = Zudevede::ReName(TextCode);
    if (interactType == InteractType::ItemPickUp) {
        if (Zudevede) Zudevede->PlaySFX(Sfx::ItemPickUp, 0.9f);
        if (HasAudio && AudioSource_) AudioSource_->SetEnabled(true);
    }
    co_await WaitReal(0.1);
    SetItemLine(1);
    SetNoteOverlay(0);
    ItemCloseable = true;
    for (Hint h : {Hint::Close, Hint::Rotate, Hint::Reset}) ShowHint(h, true);
    SetLayoutEnabled(false);
    co_await WaitReal(0.01);
    SetLayoutEnabled(true);
}

Routine Interact::CloseItem() {
    CanRotate = false;
    ItemCloseable = false;
    SetItemLine(0);
    SetLight(false);
    for (Hint h : {Hint::Close, Hint::Rotate, Hint::Reset}) ShowHint(h, false);
    co_await WaitReal(0.01);
    Relayout();
    // Only the target changes here. The object travels back in UpdateKind, while its rotation
    // snaps at once on the next line.
    CurrentPos = StartPos;
    Obj().SetRotation(StartRot);
    if (CurrentRender) {
        CurrentRender->Obj().SetLayer(0);
        if (interactType == InteractType::ItemPickUp) CurrentRender->SetEnabled(false);
    }
    if (interactType == InteractType::ItemPickUp) {
        if (Zudevede) {
            std::vector<int>& inv = Zudevede->Save.Inventory;
            // A code is stored once: if 12 is already in the list, no second entry is spawned. A
            // key spawns two entries, "Item" and "Key", but still adds one code.
            if (std::find(inv.begin(), inv.end(), TextCode) == inv.end()) {
                Zudevede->_SpawnInventory(TextCode, "Item");
                if (IsKey) Zudevede->_SpawnInventory(TextCode, "Key");
                inv.push_back(TextCode);
            }
        }
        // Outside the hub check, so the object vanishes from the world even if there is no
        // inventory to put it in.
        HideInWorld();
    } else {
        // An examined object stays in the world, so it leaves the held layer and is no longer
        // drawn over everything.
        for (MeshRenderer* r : Render) r->Obj().SetLayer(0);
    }
    // keepBusy goes with the wait below: OnAnimation must stay set for another half second, or the
    // glide back would stop short.
    co_await EndUse({.keepBusy = true});
    Interacted = true;
    co_await WaitReal(0.5);  // the examined object glides back meanwhile
    OnAnimation = false;
}

Routine Interact::CloseNotePick() {
    CanRotate = false;
    NotePickCloseable = false;
    SetItemLine(0);
    SetNoteOverlay(0);
    for (Hint h : {Hint::Read, Hint::Close, Hint::Rotate, Hint::Reset}) ShowHint(h, false);
    co_await WaitReal(0.01);
    Relayout();
    SetLight(false);
    Obj().SetRotation(StartRot);
    CurrentPos = StartPos;
    if (Zudevede) {
        std::vector<int>& inv = Zudevede->Save.Inventory;
        // Notes and items share this list, so a code already added by an item also keeps a note
        // from being spawned.
        if (std::find(inv.begin(), inv.end(), TextCode) == inv.end()) {
            Zudevede->_SpawnInventory(TextCode, "Note");
            inv.push_back(TextCode);
        }
    }
    // A note is taken on closing, with no examine-only case as in CloseItem.
    HideInWorld();
    if (CurrentRender) CurrentRender->Obj().SetLayer(0);
    co_await EndUse({.keepBusy = true});
    Interacted = true;
    co_await WaitReal(0.5);
    OnAnimation = false;
}

// --- Lamp switches -----------------------------------------------------------------------------

Routine Interact::LampSwitch() {
    OnAnimation = true;
    if (LampPower) {
        // The new state is the opposite of the current type: from LampOff, lit is true and the
        // type becomes LampOn.
        const bool lit = interactType != InteractType::LampOn;
        _LightOn = lit;
        PlayLampSound();
        interactType = lit ? InteractType::LampOn : InteractType::LampOff;
        ShowLamps(lit);
        // This branch never calls BeginUse, so the clock has not been stopped here and game time
        // can be used. OnAnimation covers the half second.
        co_await WaitGame(0.5);
        OnAnimation = false;
        co_return;
    }
    // No power: the switch clicks and the verb flips, but nothing lights up.
    PlayLampSound();
    interactType = interactType == InteractType::LampOn ? InteractType::LampOff : InteractType::LampOn;
    BeginUse();
    if (Zudevede) Zudevede->Dialogue(6, "B");
    co_await WaitReal(0.1);
    SetItemLine(1);
    co_await WaitReal(0.7);
    ShowHint(Hint::Close, true);
    Relayout();
    LampCloseable = true;
}

Routine Interact::CloseLamp() {
    LampCloseable = false;
    SetItemLine(0);
    ShowHint(Hint::Close, false);
    co_await WaitReal(0.01);
    Relayout();
    co_await EndUse({.clearLine = true});
    Interacted = true;
}

void Interact::GhostTurnOff() {
    // Goes through LampSwitch, so the sound and the power rule apply; a switch already at LampOff
    // is left alone.
    if (interactType == InteractType::LampOn) StartRoutine(LampSwitch());
}

void Interact::GhostTurnOn() {
    if (interactType == InteractType::LampOff) StartRoutine(LampSwitch());
}

void Interact::GhostTurnOffNoAudio() {
    // Cutting the power here means later uses of the switch take the branch without power in
    // LampSwitch. The change is immediate and silent, with no routine started.
    LampPower = false;
    _LightOn = false;
    OnAnimation = true;
    interactType = InteractType::LampOff;
    ShowLamps(false);
    OnAnimation = false;
}

// --- Ladders and passages ----------------------------------------------------------------------

Routine Interact::Teleport() {
    BeginUse({.dropCapsule = true});
    if (Pause) Pause->FadeAnim(0);
    co_await WaitReal(2);
    // The move comes two seconds after the first fade starts. With no TP the player stays in
    // place, though the sound and the fades still run.
    if (TP && PlayerObject) PlayerObject->SetPosition(TP->Position());
    if (AudioSource_) AudioSource_->Play();
    co_await WaitReal(2);
    if (AudioSource_) AudioSource_->Stop();
    if (Pause) Pause->FadeAnim(0);
    co_await WaitReal(2);
    co_await EndUse({.settle = 0});
}

// --- Bin and bucket ----------------------------------------------------------------------------

Routine Interact::Cleaning() {
    OnAnimation = true;
    // Without a hub the tool counts as bare hands, so the bin and the bucket are both refused.
    const Tool tool = Zudevede ? static_cast<Tool>(Zudevede->CurrentTool) : Tool::Hands;
    // Each clause binds only its own code. Code 9 with the mop passes the first but fails the
    // second; a code that is neither 9 nor 10 passes with any tool.
    const bool allowed = (TextCode != kBucketCode || tool == Tool::Mop) && (TextCode != kBinCode || tool == Tool::Bag);
    if (!allowed) {
        if (Zudevede) Zudevede->Notify(6, "Def");
        // Refusal happens before BeginUse, so there is nothing to end; the short wait only spaces
        // out repeated notices.
        co_await WaitReal(0.5);
        OnAnimation = false;
        co_return;
    }
    BeginUse();
    if (Zudevede) {
        Zudevede->Dialogue(TextCode, "B");
        if (TextCode == kBucketCode) {
            // The counter and the material are reset together, so the tool's look agrees with what
            // it holds.
            Zudevede->MopDirty = 0;
            Zudevede->PlaySFX(Sfx::MopWashed, 1);
            Zudevede->SetMopMaterial(0);
        } else if (TextCode == kBinCode) {
            Zudevede->TrashCarry = 0;
            Zudevede->PlaySFX(Sfx::BagEmptied, 1);
            Zudevede->SetTrashBagMaterial(0);
        }
    }
    co_await WaitReal(0.1);
    SetItemLine(1);
    co_await WaitReal(1.5);
    SetItemLine(0);
    co_await EndUse({.clearLine = true, .letGoFirst = true, .keepBusy = true});
    Interacted = true;
    OnAnimation = false;
}

Routine Interact::SetItInteracted() {
    OnAnimation = true;  // stays busy for good
    // Raised before the wait and without BeginUse, so there is no use to end.
    Interacted = true;
    co_await WaitReal(1);
}

}  // namespace ll
