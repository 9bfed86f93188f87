#pragma once
// A thing to clean at a job site: litter that goes into the trash bag, a puddle for the mop, or a
// knocked-over thing put back in its place with bare hands. It is used like every other usable
// thing (trigger sphere, verb under the crosshair, "MouseLeft"), but its floating icon shows only
// while the "Q" highlight runs, it counts towards the hub's cleaning totals, and each use checks
// the tool in hand and the room left in the bag or on the mop.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "game/interaction/interactable.h"

namespace ll {

class AudioSource;

enum class TrashType : int32_t {
    PickUp = 0,  // trash bag: flies into the bag
    Puddle = 1,  // mop: wiped away
    FixUp = 2,   // empty hands: moves and turns back into its place
};

class Trash : public InteractableBase {
public:
    // Interactable (cleared at hub start, set by StartCleaning), OnAnimation, IsVisible,
    // InteractRange and IconOffset come from the shared pattern.
    bool IsPicking = false;  // flying into the bag
    bool IsFixing = false;   // moving into its place
    bool IsFixed = false;    // has been put right
    bool ChangeObjective = true;
    TrashType trashType = TrashType::PickUp;
    bool Bloody = false;  // the full bag or dirty mop turns bloody, and a pick-up squelches
    ClipRef AudioClip;    // a fix-up reaching its place; hub sound 27 when empty
    Vec3 TargetPos{0, 0, 0};   // its place, in the parent's space (the world's without a parent)
    Vec3 TargetRot{0, 0, 0};   // its orientation there, Euler degrees
    Vec3 TargetPos2{0, 0, 0};  // the place in the world, worked out at start
    Quat TargetRot2{1, 0, 0, 0};
    bool ShowIcon = false;  // the "Q" highlight is on

    // Found at start.
    Object* Bucket2 = nullptr;  // the point in the bag litter flies to
    AudioSource* Audio = nullptr;
    Animator* MopAnim = nullptr;

    Trash();

    void Update() override;

    // The three uses and the refusal (game-time waits).
    Routine PickUp();
    Routine Moping();
    Routine Fixing();
    Routine Notif(int n, std::string c);

    // The verb code of a kind in the hub's verb table.
    static int VerbFor(TrashType type);

protected:
    int VerbCode() const override { return VerbFor(trashType); }
    void StartUse() override;
    void StartKind() override;

private:
    bool OnScreen() const;
    void MoveIntoPlace(float dt);
};

}  // namespace ll
