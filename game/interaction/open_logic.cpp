/*
 * Runs doors, drawers and cabinets as a state machine over theType. OnMouseOver1 checks range,
 * menus and running movements, then StartUse picks the routine for the current state, and
 * OnAnimation marks the door busy meanwhile. A key door takes two routines: LockedNeedKey opens
 * the keys panel and returns, and Keying, started through StartKeying, finishes the use. Swings
 * wait on game time, the lock messages on real time. The ghost functions start the same swings or
 * set theType directly, without the checks made for a click.
 */
#include "game/interaction/open_logic.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/tags.h"
#include "game/interaction/interact.h"
#include "game/interaction/line_of_sight.h"

namespace ll {
namespace {

// Dialogue lines of the doors.
constexpr int kLineLocked = 0, kLineOtherSide = 1, kLineWontOpen = 2, kLineOpened = 3, kLineNotHere = 4;
// Sounds: the locked rattle, the lock click, the heavy key, the key button.
constexpr int kRattle = ToInt(Sfx::LockedRattle), kClick = ToInt(Sfx::LockClick), kHeavyKey = ToInt(Sfx::KeyTurned);
constexpr float kSwing = 1.1f;  // an open or close movement, game time
constexpr float kFarIcon = 10;

struct SoundPair {
    int open, close;
};
// Indexed by the value of _SecondaryType: a drawer, value 1, gets 10 to open and 11 to close.
constexpr SoundPair kFamilies[] = {{2, 3}, {10, 11}, {12, 13}};

// Alpha alone would leave a hidden group catching the pointer, so both input flags follow it.
void ShowGroup(UIGroup* g, bool on) {
    if (!g) return;
    g->alpha = on ? 1.0f : 0.0f;
    g->interactable = on;
    g->blocksRaycasts = on;
}

// Leaves alpha alone, so a group can stay visible while it stops taking the pointer.
void SetPointerTaking(UIGroup* g, bool on) {
    if (!g) return;
    g->interactable = on;
    g->blocksRaycasts = on;
}

}  // namespace

OpenLogic::OpenLogic() {
    IconOffset = {0, 0.07f, 0};
}

// The icon text wins over the state. Without it only an open door gives 4; locked doors share 3
// with closed ones.
int OpenLogic::VerbFor(TheType type, bool iconText) {
    if (iconText) return 10;
    return type == TheType::IsOpen ? 4 : 3;
}

void OpenLogic::StartKind() {
    Scene& scene = GetScene();
    HudLabel = !UseIcon;

    // The search replaces whatever the list held. With GetItemInside off, a list filled elsewhere
    // is kept.
    if (GetItemInside) {
        Interact.clear();
        Obj().GetAllInChildren<ll::Interact>(Interact);
    }
    // IconFar overrides the hub's range; without a hub the range falls to 0.
    TheIconRange = IconFar ? kFarIcon : (Zudevede ? Zudevede->IconRange : 0);

    Audio = Obj().Get<AudioSource>();
    // Template 1 is the second entry, hence the size check. The copy becomes a child at the door's
    // origin, so its sound comes from the door.
    if (!Audio && Zudevede && Zudevede->Templates.size() > 1 && Zudevede->Templates[1]) {
        Object& emitter = scene.Instantiate(Zudevede->Templates[1], &Obj());
        emitter.SetLocalPosition({0, 0, 0});
        Audio = emitter.Get<AudioSource>();
    }

    // The latch half keeps Anim null, which makes PlayState and AnimNormalTime do nothing for it.
    // For the others an assigned _Animator ends the search before it begins.
    if (theType != TheType::UnlockedOtherSide) {
        Anim = _Animator;
        // The door's own animator sits on it or on the frame that carries its hinge.
        for (Object* o = &Obj(); !Anim && o; o = o->Parent()) Anim = o->Get<Animator>();
    }
    if (theType == TheType::LockedNeedKey) TakeInspectChildren();
    if (theType == TheType::IsOpen) _IsOpen = true;
    // Update sets these flags only within range, so the contents of a closed drawer are shut off
    // here from the start.
    if (!Interact.empty() && theType == TheType::IsClose) SetItemsInteractable(false);
}

void OpenLogic::OnDestroy() {
    // A door removed in the middle of its key selection must not be called back.
    if (Zudevede && Zudevede->CurrentOpenLogic == this) Zudevede->CurrentOpenLogic = nullptr;
}

void OpenLogic::TakeInspectChildren() {
    _Camera2 = Rig().mainCamera;
    CamTarget = Obj().Find("Cam Target");
    CamTargetLight = Obj().Find("Cam Target/Point Light");
    CamLocation = Obj().Find("Cam Location");
}

void OpenLogic::Update() {
    if (!Zudevede) return;
    // Without its own icon the door never measures: IconRange stays 0 and counts as in range.
    if (UseIcon) {
        const Object* eyes = _Camera3 ? &_Camera3->Obj() : PlayerObject;  // as every usable thing measures
        // With neither a camera nor a player the distance becomes 1e9, which counts as out of
        // range.
        IconRange = eyes ? glm::length(Obj().Position() - eyes->Position()) : 1e9f;
        if (IconRange <= TheIconRange) PlaceIcon();
    }
    const bool inRange = IconRange <= TheIconRange;
    // The sight test stands last, so it runs only for a door that passes the other conditions.
    // Without UseIcon the result stays false.
    IsVisible = inRange && Interactable && UseIcon && _Camera3 && SeenFrom(*_Camera3, Obj(), OcclusionLayer);
    if (UI) {
        const bool menuFree = !(Pause && (Pause->IsPaused || Pause->FocusingItem));
        UI->alpha = inRange && menuFree && UseIcon && !OnAnimation && !OnAnimation2 && IsVisible ? 1.0f : 0.0f;
    }
    // Out of range the contents keep the flags they last had.
    if (Interact.empty() || !inRange) return;
    // The things inside are usable only while the drawer stands open and still; a busy one keeps
    // the drawer from moving.
    for (ll::Interact* item : Interact) {
        if (!item) continue;
        item->Interactable = !OnAnimation && theType == TheType::IsOpen;
        // The first busy item settles OnAnimation2, and the break keeps a later idle item from
        // clearing it. Items after it keep their previous flags for this frame.
        if (item->OnAnimation) {
            OnAnimation2 = true;
            break;
        }
        OnAnimation2 = false;
    }
}

void OpenLogic::SetItemsInteractable(bool on) const {
    for (ll::Interact* item : Interact)
        if (item) item->Interactable = on;
}

void OpenLogic::OnMouseOver1() {
    if (!Zudevede) return;
    Zudevede->Interact(VerbCode());
    // A missing Pause counts as no menu open.
    const bool menuOpen = Pause && (Pause->IsPaused || !Pause->Pauseable);
    if (!InteractRange) {
        UIOff();
    } else if (OnAnimation) {
        // A key door keeps the circle crosshair while it is busy; other doors drop to the plain
        // dot.
        if (theType == TheType::LockedNeedKey) UIK();
        else UIOff();
    } else if (!Interactable || OnAnimation2 || menuOpen) {
        UIOff();
    } else {
        UIOn();
    }
    if (Input().Pressed(Action::MouseLeft) && InteractRange && !OnAnimation && !OnAnimation2 && !menuOpen &&
        Interactable)
        StartUse();
}

void OpenLogic::UIOff() {
    ClearHudLabel();
    if (InteractBackground && Zudevede && Zudevede->ShowInteractText) {
        InteractBackground->SetActive(false);
        if (InteractText && !InteractText->text.empty()) InteractText->text.clear();
    }
    // The state check keeps repeated calls from starting "Off" over again.
    if (UIIcon && !UIIcon->IsInState("Off")) UIIcon->Play("Off");
    CrossTrigger("CrossDot");
}

// Differs from UIOff in two ways: the floating icon is left as it is, and the crosshair becomes a
// circle.
void OpenLogic::UIK() {
    ClearHudLabel();
    if (InteractBackground && Zudevede && Zudevede->ShowInteractText) {
        InteractBackground->SetActive(false);
        if (InteractText && !InteractText->text.empty()) InteractText->text.clear();
    }
    CrossTrigger("CrossCircle");
}

void OpenLogic::StartUse() {
    switch (theType) {
        case TheType::IsClose: StartRoutine(Opening()); break;
        case TheType::IsOpen: StartRoutine(Closing()); break;
        case TheType::LockedNeedKey: StartRoutine(LockedNeedKey()); break;
        case TheType::LockedOtherSide:
        case TheType::Locked: StartRoutine(Locked()); break;
        case TheType::UnlockedOtherSide: StartRoutine(Unlocking()); break;
        case TheType::NextScene: StartRoutine(GoNextScene()); break;
        default: break;  // a state the game does not know does nothing
    }
}

// --- Sound and animation ----------------------------------------------------------------------

void OpenLogic::PlayOnDoor(int sfx) const {
    // A bad index or an empty slot stays silent, so callers may pass sound numbers the hub's list
    // does not hold.
    if (!Audio || !Zudevede || sfx < 0 || sfx >= static_cast<int>(Zudevede->SFX.size())) return;
    if (Zudevede->SFX[sfx]) Audio->PlayOneShot(Zudevede->SFX[sfx], 1);
}

// Unscaled mode lets a movement run on real time. It stays on after the movement, so a routine
// that asks for it must reach AnimNormalTime before it ends; Locked and EndKeySelection both do.
void OpenLogic::PlayState(const char* state, bool unscaled) const {
    if (!Anim) return;
    if (unscaled) Anim->unscaledTime = true;
    Anim->Play(state, 0);
}

void OpenLogic::AnimNormalTime() const {
    if (Anim) Anim->unscaledTime = false;
}

// --- Open and close: the player walks on meanwhile ----------------------------------------------

Routine OpenLogic::Opening() { co_await Swing(true); }

Routine OpenLogic::Closing() { co_await Swing(false); }

// Shared by both directions. _IsOpen flips as the movement starts but theType only 1.1 s later, so
// a script polling _IsOpen learns of the opening before a use could close the door.
Routine OpenLogic::Swing(bool open) {
    OnAnimation = true;
    // The other half of a double door goes the same way, unless it is already there or moving.
    const TheType from = open ? TheType::IsClose : TheType::IsOpen;
    // OnAnimation is already set on this leaf, so a partner that points back here finds it busy
    // and does not start it a second time.
    if (DoorPartner && DoorPartner->theType == from && !DoorPartner->OnAnimation)
        DoorPartner->StartRoutine(DoorPartner->Swing(open));
    PlayState(open ? "Open" : "Close", false);
    // A negative value turns into a huge size_t and fails the range check, so an unknown family
    // swings without sound.
    const auto family = static_cast<size_t>(_SecondaryType);
    if (family < std::size(kFamilies)) PlayOnDoor(open ? kFamilies[family].open : kFamilies[family].close);
    _IsOpen = open;
    co_await WaitGame(kSwing);
    theType = open ? TheType::IsOpen : TheType::IsClose;
    OnAnimation = false;
}

// --- Doors that do not open by use --------------------------------------------------------------

Routine OpenLogic::Locked() {
    // Serves both Locked and LockedOtherSide, which differ only in the spoken line. theType stays
    // as it is, so the next use rattles again.
    BeginUse();
    PlayState("Locked", true);
    if (Zudevede) Zudevede->Dialogue(theType == TheType::Locked ? kLineWontOpen : kLineOtherSide, "B");
    PlayOnDoor(kRattle);
    co_await WaitReal(0.1);
    SetItemLine(1);
    co_await WaitReal(1.6);
    SetItemLine(0);
    AnimNormalTime();
    co_await EndUse({.clearLine = true, .settle = 0});
    // Set last, so a script polling it reacts only after the use has ended.
    _IsTouched = true;
}

Routine OpenLogic::Unlocking() {
    BeginUse();
    if (Zudevede) Zudevede->Dialogue(kLineOpened, "B");
    OpenLogic* other = DoorOtherSide;
    // The other half becomes an ordinary closed door at once, but its busy flag holds off a use
    // until this routine ends.
    if (other) {
        other->theType = TheType::IsClose;
        other->OnAnimation = true;
    }
    // The latch half vanishes once it has been turned.
    for (MeshRenderer* r : Render)
        if (r) r->SetEnabled(false);
    // Only the renderers and colliders are switched off. The object must outlive the waits below,
    // because the rest of this routine still works on it.
    if (auto* mesh = Obj().Get<MeshCollider>()) mesh->SetEnabled(false);
    if (auto* box = Obj().Get<BoxCollider>()) box->SetEnabled(false);
    if (auto* sphere = Obj().Get<SphereCollider>()) sphere->SetEnabled(false);
    InteractRange = false;
    PlayOnDoor(kClick);
    co_await WaitReal(0.1);
    SetItemLine(1);
    co_await WaitReal(1.6);
    SetItemLine(0);
    co_await EndUse({.clearLine = true, .settle = 0});
    // Without this release the other half would stay busy and refuse every click.
    if (other) other->OnAnimation = false;
}

// --- Key doors ----------------------------------------------------------------------------------

void OpenLogic::OpenDoorInspect() {
    // The rotation is saved before the inspect view opens; EndKeySelection puts it back.
    if (_Camera2) CamStartRot = _Camera2->Rotation();
    OpenInspect(40);
}

// Ends in one of two ways. With keys and a panel it returns while the use is still open, and
// Keying must close it. Otherwise it rattles and closes the use itself through EndKeySelection.
Routine OpenLogic::LockedNeedKey() {
    BeginUse({.dropCapsule = true, .emptyHands = true});  // empty hands to hold a key
    for (Object* item : Items)
        if (auto* r = item ? item->Get<MeshRenderer>() : nullptr) r->SetEnabled(false);
    Keys = GetScene().FindAllWithTag(tags::kKey);
    // Without a keys panel nothing could ever end the selection: the door just stays locked.
    UIGroup* keysPanel = Rig().keysPanel;
    if (!Keys.empty() && !keysPanel)
        Log::Warning(Obj().Path() + ": no keys panel tagged \"UI_Keys\"; the door stays locked");

    if (!Keys.empty() && keysPanel) {
        Input().cursorVisible = true;
        Input().cursorLocked = false;
        OpenDoorInspect();
        // Registers this door with the hub as the one being tried; Keying and OnDestroy take the
        // entry out again.
        if (Zudevede) Zudevede->CurrentOpenLogic = this;
        ShowGroup(keysPanel, true);
        SetPointerTaking(Rig().hud, true);
        ShowHint(Hint::Use, true);
        ShowHint(Hint::Close, true);
        SetLayoutEnabled(false);
        co_await WaitReal(0.01);
        SetLayoutEnabled(true);
        co_return;  // the keys panel now waits for a key or "MouseRight"
    }

    // Nothing to try: the door rattles and stays shut.
    if (Zudevede) Zudevede->Dialogue(kLineLocked, "B");
    PlayState("Locked", true);
    OpenDoorInspect();
    PlayOnDoor(kRattle);
    co_await WaitReal(0.1);
    SetItemLine(1);
    co_await WaitReal(1.6);
    co_await EndKeySelection();
}

void OpenLogic::StartKeying(int result) { StartRoutine(Keying(result)); }

// Takes down what LockedNeedKey put up, plays the outcome, then ends the use. Only result 1
// changes theType.
Routine OpenLogic::Keying(int Result) {
    ShowGroup(Rig().keysPanel, false);
    // The entry is cleared only if it still names this door, so another door's selection is left
    // alone.
    if (Zudevede && Zudevede->CurrentOpenLogic == this) Zudevede->CurrentOpenLogic = nullptr;
    SetPointerTaking(Rig().hud, false);
    ShowHint(Hint::Use, false);
    ShowHint(Hint::Close, false);
    Relayout();
    Input().cursorVisible = true;

    switch (Result) {
        case 2:
            if (Zudevede) Zudevede->Dialogue(kLineNotHere, "B");
            break;
        case 1:
            if (Zudevede) Zudevede->Dialogue(kLineOpened, "B");
            // The key only unlocks: the door stays shut and the next use swings it open.
            theType = TheType::IsClose;
            if (KeyAnimation) {
                if (auto* a = KeyAnimation->Get<Animator>()) a->SetTrigger("Play");
                // The sound falls in the middle of the key movement, 1 s after its start. With the
                // 1.7 s below, this path waits 3.7 s before EndKeySelection, against 1.7 s without
                // an animation.
                co_await WaitReal(1);
                PlayOnDoor(KeySFX == 1 ? kHeavyKey : kClick);
                co_await WaitReal(1);
            } else {
                PlayOnDoor(kClick);
            }
            break;
        case 0:
            PlayState("Locked", true);
            if (Zudevede) Zudevede->Dialogue(kLineLocked, "B");
            PlayOnDoor(kRattle);
            break;
        default:
            if (Zudevede) Zudevede->Blank();
            break;
    }
    co_await WaitReal(0.1);
    SetItemLine(1);
    co_await WaitReal(1.6);
    co_await EndKeySelection();
    // Follows EndKeySelection, so scripts see the unlock only once the view is back, although
    // theType changed earlier.
    if (theType == TheType::IsClose) _IsUnlocked = true;
}

// The common end of both key routines. It restores the camera, light and animator clock before
// EndUse closes the use.
Routine OpenLogic::EndKeySelection() {
    SetItemLine(0);
    if (_Camera2) {
        _Camera2->SetPosition(CamStartPos);
        _Camera2->SetRotation(CamStartRot);
    }
    SetLight(false);
    AnimNormalTime();
    co_await EndUse({.clearLine = true, .settle = 0});
    _IsTouched = true;
}

// --- The exit door ------------------------------------------------------------------------------

Routine OpenLogic::GoNextScene() {
    OnAnimation = true;  // used once: it stays busy while the scene changes
    // This flag is the whole request: the routine loads no scene itself.
    _IsOpen = true;
    co_await WaitGame(1);
}

// --- Chapter scripts ----------------------------------------------------------------------------

void OpenLogic::Ghosting() {
    // States other than open and closed are left untouched, so a locked door ignores this call.
    if (theType == TheType::IsOpen) StartRoutine(Closing());
    else if (theType == TheType::IsClose) StartRoutine(Opening());
}

// Forcing the closed state sends Ghosting down its opening branch, even for a locked door, whose
// lock is lost.
void OpenLogic::GhostOpen() {
    theType = TheType::IsClose;
    Ghosting();
}

Routine OpenLogic::LockAfterClose(float wait, TheType finalState) {
    // The swing runs to its end first, so the lock is never overwritten by the closed state.
    co_await Closing();
    // The wait counts from the start of the close: 1.15 leaves 0.05 s after the 1.1 s swing, while
    // 1.1 or less adds nothing.
    if (wait > kSwing) co_await WaitGame(wait - kSwing);
    PlayOnDoor(kClick);
    theType = finalState;
}

void OpenLogic::GhostingLock() {
    // An open door passes through IsClose before it locks, whereas a closed one clicks and locks
    // within this call. Other states are kept.
    if (theType == TheType::IsOpen) {
        StartRoutine(LockAfterClose(kSwing, TheType::Locked));
    } else if (theType == TheType::IsClose) {
        PlayOnDoor(kClick);
        theType = TheType::Locked;
    }
}

void OpenLogic::GhostingLock2() {
    // StartKind fetches these children only for a door that begins as a key door, so one that
    // becomes a key door later needs them here.
    TakeInspectChildren();
    if (theType == TheType::IsOpen) {
        StartRoutine(LockAfterClose(1.15f, TheType::LockedNeedKey));
    } else if (theType == TheType::IsClose) {
        PlayOnDoor(kClick);
        theType = TheType::LockedNeedKey;
    }
}

void OpenLogic::GhostingUnlock() {
    // Only Locked is undone; a key door or one locked from the other side stays as it is.
    if (theType != TheType::Locked) return;
    PlayOnDoor(kClick);
    theType = TheType::IsClose;
}

}  // namespace ll
