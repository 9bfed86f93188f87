#pragma once
// Everything that opens: room doors, drawers and cabinets, doors locked from the other side, doors
// that need a key (the keys panel), doors that never open and the exit door that ends a scene.
// Its state (theType) decides what a use does; the ghost operations let chapter scripts open,
// close, lock and unlock it, and the scripts poll _IsOpen, _IsTouched, _IsUnlocked and OnAnimation.
#include <cstdint>
#include <vector>

#include "game/core/zudevede.h"
#include "game/interaction/interactable.h"

namespace ll {

class AudioSource;
class Interact;

enum class TheType : int32_t {
    IsClose = 0,            // a use opens it
    IsOpen = 1,             // a use closes it
    LockedNeedKey = 2,      // a use opens the key selection
    LockedOtherSide = 3,    // a use rattles it: locked from the other side
    UnlockedOtherSide = 4,  // the latch half: a use unlocks the other half and vanishes
    Locked = 5,             // a use rattles it: it will not open
    NextScene = 6,          // a use asks for the next scene
};

// Which sound pair the door plays (hub SFX: 2/3 door, 10/11 drawer, 12/13 cabinet).
enum class SecondaryType : int32_t { DoorDefault = 0, Drawer = 1, Cabinet = 2 };

class OpenLogic : public InteractableBase, public KeySelection {
public:
    bool IconText = false;  // verb "Interact" instead of "Open"/"Close"
    TheType theType = TheType::IsClose;
    bool UseIcon = false;  // floating icon and label; without it the HUD label under the crosshair
    bool IconFar = false;  // icon range 10
    int DoorID = 0;        // inventory code of the key that opens it
    OpenLogic* DoorOtherSide = nullptr;
    // The other leaf of a double door: it swings open and shut with this one.
    OpenLogic* DoorPartner = nullptr;
    bool OnAnimation2 = false;      // an item inside is busy
    Object* KeyAnimation = nullptr; // its animator gets the trigger "Play" when the right key is used
    Animator* _Animator = nullptr;  // drives this instead of the door's own animator
    bool _IsOpen = false;           // stands open; on an exit door: the player asked to leave
    bool _IsUnlocked = false;       // a key has opened it
    bool _IsTouched = false;        // the player has tried it while locked
    int KeySFX = 0;                 // 1: the heavy key sound instead of the lock click
    SecondaryType _SecondaryType = SecondaryType::DoorDefault;
    bool GetItemInside = true;
    std::vector<ll::Interact*> Interact;  // the things inside (drawer or cabinet content)
    float TheIconRange = 0;

    std::vector<Object*> Keys;  // key buttons present when the key selection opened
    Quat CamStartRot{1, 0, 0, 0};
    AudioSource* Audio = nullptr;  // the door's own source, or its copy of hub template 1
    Animator* Anim = nullptr;      // the animator driven (none for the latch half)

    OpenLogic();

    void Update() override;
    void OnDestroy() override;
    void OnMouseOver1() override;
    void UIOff() override;
    // The label while the key selection is open: hidden, crosshair kept as a circle.
    void UIK();

    // Use routines, one per state.
    Routine Opening();   // game time
    Routine Closing();   // game time
    Routine Locked();    // real time
    Routine Unlocking(); // real time
    Routine LockedNeedKey();
    Routine GoNextScene();
    // Ends a key selection: 0 closed without a key, 1 right key, 2 wrong key (real time).
    Routine Keying(int Result);

    // Chapter scripts.
    void Ghosting();        // open a closed door, close an open one
    void GhostOpen();       // swing it open whatever it was
    void GhostingLock();    // close if open, then lock
    void GhostingLock2();   // the same, ending as a key door
    void GhostingUnlock();  // a locked door becomes a closed one

    // KeySelection: the keys panel's way back to this door.
    int KeyCodeWanted() const override { return DoorID; }
    void StartKeying(int result) override;

    // The verb code in the hub's verb table for a state.
    static int VerbFor(TheType type, bool iconText);

protected:
    int VerbCode() const override { return VerbFor(theType, IconText); }
    void StartUse() override;
    void StartKind() override;

private:
    Routine Swing(bool open);  // game time
    Routine LockAfterClose(float wait, TheType finalState);
    Routine EndKeySelection();  // at once
    void PlayOnDoor(int sfx) const;
    void PlayState(const char* state, bool unscaled) const;
    void AnimNormalTime() const;
    void TakeInspectChildren();
    void OpenDoorInspect();
    void SetItemsInteractable(bool on) const;
};

}  // namespace ll
