#pragma once
// The generic usable thing: one component whose kind makes it a note to read, an item to examine
// or pick up, a lamp switch, a yes/no prompt, a ladder or passage that moves the player, a
// cleaning station (bin, bucket), an examinable detail or a silent trigger. Chapter scripts read
// Interacted, No, OnAnimation and _LightOn, and switch lamps through the ghost operations.
#include "game/interaction/interactable.h"

namespace ll {

class AudioSource;

enum class InteractType : int32_t {
    Normal = 0,
    NotePickUp = 1,
    ItemExamine = 2,
    ItemPickUp = 3,
    LampOn = 4,
    LampOff = 5,
    Buttons = 6,
    Teleport = 7,
    Clean = 8,
    SetInteracted = 9,
};

class Interact : public InteractableBase {
public:
    InteractType interactType = InteractType::Normal;
    int TextCode = 0;
    bool IsKey = false;
    float ItemRange = 0.6f;
    bool CanRotate = false;
    bool NoneCloseable = false;
    bool NotePickCloseable = false;
    bool ItemCloseable = false;
    bool LampCloseable = false;
    bool ButtonsCloseable = false;
    bool No = false;
    bool _LightOn = false;
    bool LampPower = true;
    bool HasAudio = false;
    AudioSource* AudioSource_ = nullptr;  // own source, or the lamp's copy of hub template 1
    Object* LampsOn = nullptr;
    Object* LampsOff = nullptr;
    Animator* Anim = nullptr;
    Object* TP = nullptr;
    // A closer look (Normal) that leaves time running and the player's body solid, as the ceiling
    // lamp is looked at; every other closer look stops the world while it lasts.
    bool LookWithTimeRunning = false;

    // Lamp switching for chapter scripts.
    void GhostTurnOff();
    void GhostTurnOn();
    void GhostTurnOffNoAudio();

    // The use and close routines (real-time waits unless marked).
    Routine None();
    Routine CloseNone();
    Routine ButtonsInteract();
    Routine ButtonsY();
    Routine ButtonsN();
    Routine NotePickUp();
    Routine Item();
    Routine CloseItem();
    Routine CloseNotePick();
    Routine LampSwitch();
    Routine CloseLamp();
    Routine Teleport();
    Routine Cleaning();
    Routine SetItInteracted();

    // The verb code of a kind in the hub's verb table.
    static int VerbFor(InteractType type);

protected:
    int VerbCode() const override { return VerbFor(interactType); }
    void StartUse() override;
    void StartKind() override;
    void UpdateKind() override;

private:
    bool HasInspectView() const {
        return interactType == InteractType::Normal || interactType == InteractType::Buttons;
    }
    bool IsHeldKind() const {
        return interactType == InteractType::NotePickUp || interactType == InteractType::ItemExamine ||
               interactType == InteractType::ItemPickUp;
    }
    void ShowLamps(bool lit) const;
    void PlayLampSound() const;
    void SetHeldLayer(int layer) const;
    void HideInWorld() const;
};

}  // namespace ll
