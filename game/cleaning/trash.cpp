/*
 * Runs one cleanable thing from its set-up to its removal or its return to its place. StartUse
 * picks a routine from the kind, the tool in hand and the room left, or a refusal that only shows
 * a message. The routines book the hub's totals and raise flags, while Update reads IsPicking and
 * IsFixing and does the actual moving frame by frame. Capacity is checked in StartUse alone, so a
 * pick-up or mopping routine started from elsewhere would count past the limit.
 */
#include "game/cleaning/trash.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {
namespace {

// Degrees between two orientations.
float AngleDeg(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same orientation, hence the absolute value. Rounding
    // can lift the dot product just above 1, where acos would give NaN, hence the cap.
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDeg) {
    const float angle = AngleDeg(from, to);
    // Within one step it lands exactly on the goal instead of overshooting. Otherwise the step
    // becomes a fraction of the arc: 4 of 90 degrees is a slerp of about 0.044.
    if (angle <= maxDeg || angle <= 0) return to;
    return glm::slerp(from, to, maxDeg / angle);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    if (len <= maxStep || len == 0) return to;
    return from + d / len * maxStep;
}

}  // namespace

Trash::Trash() {
    IconOffset = {0, 0, 0};
    HudLabel = true;  // the verb shows under the crosshair; the floating icon is the highlight's
}

int Trash::VerbFor(TrashType type) {
    switch (type) {
        case TrashType::FixUp: return 10;
        case TrashType::Puddle: return 11;
        default: return 0;
    }
}

void Trash::StartKind() {
    Scene& scene = GetScene();
    if (ImgShine) ImgShine->color = {1, 0, 0, 0.74509805f};
    if (UI)
        if (Object* off = UI->Obj().Find("Icon/Off"))
            if (auto* img = off->Get<Image>()) img->sprite = "warning";

    if (trashType == TrashType::FixUp) {
        const Object* parent = Obj().Parent();
        // Converted once, so a parent that moves later does not take the target along.
        TargetPos2 = parent ? parent->TransformPoint(TargetPos) : TargetPos;
        TargetRot2 = EulerDeg(TargetRot.x, TargetRot.y, TargetRot.z);
    }

    Audio = Obj().Get<AudioSource>();
    if (!Audio && Zudevede && Zudevede->Templates.size() > 1 && Zudevede->Templates[1]) {
        Object& emitter = scene.Instantiate(Zudevede->Templates[1], &Obj());
        emitter.SetLocalPosition({0, 0, 0});
        Audio = emitter.Get<AudioSource>();
    }
    const size_t setInPlace = ToInt(Sfx::SetInPlace);
    // A clip already set on the object wins over the hub's sound.
    if (!AudioClip && Zudevede && Zudevede->SFX.size() > setInPlace) AudioClip = Zudevede->SFX[setInPlace];
    Bucket2 = scene.FindWithTag(tags::kBucket2);
}

bool Trash::OnScreen() const {
    if (!CurrentRender || !CurrentRender->Enabled() || !Interactable || !_Camera3) return false;
    const Vec3 v = _Camera3->WorldToViewportPoint(Obj().Position());
    // A point behind the camera can still project into the 0 to 1 range, so the depth must be
    // positive too.
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void Trash::Update() {
    if (!Zudevede) return;
    const float dt = Time().DeltaTime();
    if (ShowIcon) PlaceIcon();
    IsVisible = OnScreen();
    if (UI) {
        const bool menuOpen = Pause && (Pause->IsPaused || Pause->FocusingItem);
        UI->alpha = !menuOpen && ShowIcon && IsVisible && !OnAnimation ? 1.0f : 0.0f;
    }
    if (IsPicking && Bucket2) {
        const Vec3 p = Obj().Position();
        // Covers a share of the remaining distance, 10% in a 0.02 s frame, so it slows as it nears
        // the bag. The clamp keeps a frame longer than 0.2 s from overshooting.
        Obj().SetPosition(p + (Bucket2->Position() - p) * std::clamp(5 * dt, 0.0f, 1.0f));
    }
    if (IsFixing) MoveIntoPlace(dt);
}

void Trash::MoveIntoPlace(float dt) {
    Obj().SetPosition(MoveTowards(Obj().Position(), TargetPos2, 5 * dt));
    Obj().SetRotation(RotateTowards(Obj().Rotation(), TargetRot2, 200 * dt));
    // Position and turn finish at different times, so both must be close before the snap. Clearing
    // IsFixing then makes the sound play just once.
    if (glm::length(Obj().Position() - TargetPos2) < 0.01f && AngleDeg(Obj().Rotation(), TargetRot2) < 0.1f) {
        Obj().SetPosition(TargetPos2);
        Obj().SetRotation(TargetRot2);
        if (Audio && AudioClip) Audio->PlayOneShot(AudioClip, 1);
        IsFixing = false;
    }
}

void Trash::StartUse() {
    const Tool tool = static_cast<Tool>(Zudevede->CurrentTool);
    switch (trashType) {
        case TrashType::FixUp:
            if (tool == Tool::Hands) StartRoutine(Fixing());
            else StartRoutine(Notif(7, "Black"));
            break;
        case TrashType::Puddle:
            // Full means no room left, also if a smaller capacity came in after the mop filled.
            if (tool != Tool::Mop) StartRoutine(Notif(6, "Black"));
            else if (Zudevede->MopDirty < Zudevede->Save.MopMax) StartRoutine(Moping());
            else StartRoutine(Notif(5, "Red"));
            break;
        case TrashType::PickUp:
            if (tool != Tool::Bag) StartRoutine(Notif(6, "Black"));
            else if (Zudevede->TrashCarry < Zudevede->Save.TrashMax) StartRoutine(PickUp());
            else StartRoutine(Notif(4, "Red"));
            break;
        default: Log::Warning(Obj().Path() + ": unknown cleanable kind; it cannot be used"); break;
    }
}

// Notify tints the row for "Red"; "Black" matches none of its colours, so the row keeps its
// template's look.
Routine Trash::Notif(int n, std::string c) {
    OnAnimation = true;
    Zudevede->Notify(n, c);
    // Busy for a moment, so a held button does not stack messages.
    co_await WaitGame(0.5);
    OnAnimation = false;
}

Routine Trash::PickUp() {
    Log::Info("PickUp");
    OnAnimation = true;
    IsPicking = true;
    Zudevede->CleanedTrash += 1;
    // Counted before the wait, so the next piece's check already sees it. With room for 3, a carry
    // of 2 passes StartUse, becomes 3 here and equals the limit below.
    Zudevede->TrashCarry += 1;
    // Only the piece that fills the bag decides its look.
    if (Zudevede->TrashCarry == Zudevede->Save.TrashMax) Zudevede->SetTrashBagMaterial(Bloody ? 2 : 1);
    if (ChangeObjective) Zudevede->RefreshObjective(0);
    // The colliders go off before the flight, so the moving piece is no longer solid.
    if (auto* mesh = Obj().Get<MeshCollider>()) mesh->SetEnabled(false);
    if (auto* box = Obj().Get<BoxCollider>()) box->SetEnabled(false);
    Zudevede->PlaySFX(Sfx::TrashPickUp, 1);
    if (Bloody) Zudevede->PlaySFX(Sfx::WetSquelch, 1);
    co_await WaitGame(0.3);
    GetScene().Destroy(Obj());
}

Routine Trash::Moping() {
    OnAnimation = true;
    Zudevede->MopDirty += 1;
    Zudevede->CleanedPuddle += 1;
    if (Zudevede->MopDirty == Zudevede->Save.MopMax) Zudevede->SetMopMaterial(Bloody ? 2 : 1);
    if (ChangeObjective) Zudevede->RefreshObjective(0);
    Zudevede->PlaySFX(Sfx::MopStroke, 1);
    // The hub may have found the mop after this object started.
    if (!MopAnim) MopAnim = Zudevede->MopAnim;
    if (MopAnim) MopAnim->Play("Clean", 0);
    co_await WaitGame(0.5);
    GetScene().Destroy(Obj());
}

Routine Trash::Fixing() {
    OnAnimation = true;  // for good: a thing put right takes no more input
    // Update does the moving from here, at 5 units a second, independent of the wait below: a
    // piece 4 units away needs 0.8 s. The count and IsFixed are therefore set before it arrives.
    IsFixing = true;
    Zudevede->CleanFixed += 1;
    if (ChangeObjective) Zudevede->RefreshObjective(0);
    IsFixed = true;
    co_await WaitGame(0.5);
}

}  // namespace ll
