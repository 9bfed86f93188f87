#pragma once
// What every usable thing in the world shares: the trigger sphere that says the player is close
// enough, the floating icon that follows the object on screen, the visibility test with its
// occlusion ray, the focus handling with the verb, the freeze around a use and the inspect view.
// Interact is the generic member; doors, the code lock, the laptop and the others derive from it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/fps/i_interact.h"
#include "game/core/scene_rig.h"

namespace ll {

class Animator;
class Camera;
class Collider;
class HorizontalLayoutGroup;
class Image;
class MeshRenderer;
class Object;
class Pause;
class PostVolume;
class Text;
class UIGroup;
class Zudevede;
class FirstPersonController;

// The freeze at the start of a use: busy, the player held (no walking, no menu, no other use),
// the crosshair hidden and, unless told otherwise, game time stopped.
struct UseFreeze {
    bool stopTime = true;
    bool dropCapsule = false;  // the player's capsule off (inspect views, passages, key doors)
    bool emptyHands = false;   // back to empty hands first (a closer look, a key to hold)
};

// The release at the end of a use: the crosshair comes back (if the player keeps it) and the HUD
// line is cleared where one was shown; after `settle` seconds of real time game time runs again,
// the player is let go, the capsule comes back if BeginUse took it, and the thing is idle again.
struct UseRelease {
    bool clearLine = false;   // hub Blank(): the use showed a HUD line
    double settle = 0.1;      // real time between the crosshair and the clock
    bool letGoFirst = false;  // the player walks (and the thing is idle) before the settle
    bool keepBusy = false;    // OnAnimation stays set: the caller clears it later
    bool resumeTime = true;   // false for uses that leave the world running (laptop, code lock)
};

class InteractableBase : public Component, public iInteract {
public:
    bool Interactable = true;  // chapter scripts switch it
    Vec3 IconOffset{0, 0.1f, 0};
    float IconRange = 0;  // this frame's distance to the player
    bool InteractRange = false;
    bool IsVisible = false;
    bool OnAnimation = false;
    bool Interacted = false;
    uint32_t OcclusionLayer = ~0u;

    // The floating icon (a copy of hub template 0, child "UIPrefab").
    UIGroup* UI = nullptr;
    Image* Img = nullptr;
    Image* ImgShine = nullptr;
    Animator* UIIcon = nullptr;
    Object* InteractBackground = nullptr;
    Text* InteractText = nullptr;

    MeshRenderer* CurrentRender = nullptr;
    std::vector<MeshRenderer*> Render;
    // The player, the camera, the hub and the menu, from the scene's rig.
    Camera* _Camera3 = nullptr;
    Object* _Camera2 = nullptr;
    Object* CamLocation = nullptr;
    Object* CamTarget = nullptr;
    Object* CamTargetLight = nullptr;
    Vec3 CamStartPos{0, 0, 0};
    ll::Zudevede* Zudevede = nullptr;
    ll::Pause* Pause = nullptr;
    FirstPersonController* Player = nullptr;
    Object* PlayerObject = nullptr;

    std::vector<Object*> Items;
    // The HUD label under the crosshair, for members that show their verb there (doors without
    // their own icon label, trash, people).
    bool HudLabel = false;

    // The HUD parts every usable thing shares (crosshair, item line, hints, labels), and the rest
    // of the scene's rig; valid from Start on.
    const SceneRig& Rig() const { return *rig_; }

    Vec3 StartPos{0, 0, 0};
    Quat StartRot{1, 0, 0, 0};
    Vec3 CurrentPos{0, 0, 0};

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnMouseOver1() override;
    void OnMouseExit1() override;

    // Show or hide the verb and set the crosshair (the floating label).
    virtual void UIOn();
    virtual void UIOff();

protected:
    // The member's verb code for the hub's verb table.
    virtual int VerbCode() const = 0;
    // The member's use routine, started by "MouseLeft" on a usable object.
    virtual void StartUse() = 0;
    // Member set-up after the common steps (step 7).
    virtual void StartKind() {}
    // Member per-frame input after the common steps (step 5).
    virtual void UpdateKind() {}

    // This frame's visibility test (step 3 of the frame).
    bool TestVisible() const;
    void PlaceIcon();

    // The freeze at the start of a use and the release at its end (see UseFreeze, UseRelease).
    void BeginUse(UseFreeze freeze = {});
    Routine EndUse(UseRelease release);

    // Helpers the use and close routines share.
    void SetTimeScale(float scale) const;
    void CrossTrigger(const char* state) const;
    void ClearHudLabel() const;  // the verb under the crosshair hidden and emptied
    void CrossOnIfAllowed() const;
    void SetCapsule(bool enabled) const;
    void SetItemLine(float alpha) const;
    void SetNoteOverlay(float alpha) const;
    void ShowHint(Hint h, bool shown) const;
    void Relayout() const;
    void SetLayoutEnabled(bool enabled) const;
    void SetLight(bool on) const;
    void OpenInspect(float fov);
    void CloseInspect();

private:
    void LetGo(bool keepBusy);

    const SceneRig* rig_ = &kNoRig;
    static const SceneRig kNoRig;
    const class Canvas* iconCanvas_ = nullptr;
    bool capsuleTaken_ = false;  // BeginUse switched the player's capsule off
};

}  // namespace ll
