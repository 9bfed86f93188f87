/*
 * Start copies the scene rig's parts into the chapter, checks its references and hands over to
 * ChapterStart; Update does nothing unless both checks passed. The routines are timed sequences
 * that give way at each co_await, so Update keeps running between their steps. They use Pause and
 * Zudevede without a null check and so depend on the chapter being wired.
 */
#include "game/chapters/chapter_script.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/render/camera.h"
#include "engine/render/post_volume.h"
#include "game/cleaning/end_screen.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"
#include "game/interaction/trigger.h"

namespace ll {

void ChapterScript::Start() {
    Scene& scene = GetScene();
    const SceneRig& rig = SceneRig::Of(scene);
    Zudevede = rig.hub;
    Volume = rig.volume;
    Pause = rig.pause;
    Player = rig.controller;
    Cam = rig.mainCamera;
    camera_ = rig.camera;
    Crosshair = rig.crosshair;
    IntroAnim = scene.FindWithTag(tags::kIntroText);
    const bool rigged = Zudevede && Pause;
    if (!rigged) Log::Error(Obj().Path() + ": the chapter needs the hub and the menu; it stays idle");
    // Checked even when the hub or menu is missing, so one start logs both kinds of problem.
    const bool referenced = CheckReferences();
    wired_ = rigged && referenced;
    if (wired_) ChapterStart();
}

std::vector<std::string> ChapterScript::MissingReferences() const {
    std::vector<std::string> missing;
    for (const Reference& r : References())
        if (!r.object && r.need == Need::Required) missing.emplace_back(r.name);
    return missing;
}

bool ChapterScript::CheckReferences() const {
    const std::vector<std::string> missing = MissingReferences();
    for (const std::string& name : missing) Log::Error(Obj().Path() + ": the chapter's " + name + " is not set in the scene");
    if (!missing.empty()) Log::Error(Obj().Path() + ": the chapter is missing references; it stays idle");
    return missing.empty();
}

void ChapterScript::Update() {
    if (!wired_) return;
    // The look comes first, so the checks see the camera as already turned this frame.
    ForcedLook(Time().DeltaTime());
    Checks();
}

bool ChapterScript::InT(size_t index) const { return index < T.size() && T[index] && T[index]->IsIn; }

void ChapterScript::ForcedLook(float dt) {
    if (!Cam || !ToLookAt || !(CamLook || LookCam)) return;
    const Vec3 to = ToLookAt->Position() - Cam->Position();
    // A target this close gives no usable direction to normalize, so the camera keeps its
    // rotation.
    if (glm::length(to) < 1e-4f) return;
    const Quat target = LookRotation(glm::normalize(to));
    if (LookCam) {
        Cam->SetRotation(target);
        return;
    }
    // Each call covers 15 * dt of the remaining turn: 30% at 0.02 s. The cap of 1 makes a frame
    // longer than 1/15 s land on the target instead of swinging past it.
    Cam->SetRotation(glm::slerp(Cam->Rotation(), target, std::min(1.0f, 15.0f * dt)));
}

void ChapterScript::Beat(const char* what) const {
    char line[160];
    std::snprintf(line, sizeof line, "Chapter %d: %s (%.1f s in)", GetScene().BuildIndex(), what, Time().RealClock());
    Log::Info(line);
}

void ChapterScript::SetMovement(bool on) {
    if (Pause) Pause->Movement(on);
}

void ChapterScript::ZoomScare() {
    if (camera_) camera_->fieldOfView = 40;
}

void ChapterScript::SpendStamina() {
    Zudevede->Stamina = 0;
    Zudevede->StaminaCD = 0;
}

// The wait is in real time because at a time scale of 0.2 two game seconds would last ten. Pausing
// and normal speed come back only after that wait, so the routine has to run to its end.
Routine ChapterScript::SlowMotionGlimpse(Object* figure) {
    Pause->Pauseable = false;
    Time().SetTimeScale(0.2f);
    Zudevede->PlaySFX(Sfx::ScareStart, 1);
    if (figure) figure->SetActive(true);
    co_await WaitReal(2);
    Pause->Pauseable = true;
    Time().SetTimeScale(1);
    Zudevede->PlaySFX(Sfx::ScareEnd, 1);
    SpendStamina();
    if (figure) figure->SetActive(false);
}

void ChapterScript::RemoveItems(const std::vector<int>& codes) {
    auto& inv = Zudevede->Save.Inventory;
    const size_t before = inv.size();
    // Every copy of a listed code goes, and the shown inventory is rebuilt only if something was
    // removed.
    inv.erase(std::remove_if(inv.begin(), inv.end(),
                             [&](int c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); }),
              inv.end());
    if (inv.size() != before) Zudevede->SpawnInventory();
}

// The opening is taken by value because it is still read after the waits, when the caller's own
// copy may be gone. Movement returns 3.5 game seconds in and the first line follows at 4.5.
Routine ChapterScript::JobSiteOpening(JobOpening o) {
    Zudevede->ChangeBGM(Bgm::Menu, o.musicVolume);
    co_await WaitGame(2);
    Pause->FadeAnim(0);
    co_await WaitGame(1.5);
    Zudevede->SpawnInventory();
    Zudevede->RefreshObjective(o.objective);
    if (o.showObjective) Zudevede->ShowObjective(true);
    SetMovement(true);
    if (o.extraSteps) o.extraSteps();
    co_await WaitGame(1);
    if (o.firstLine >= 0) StartRoutine(Zudevede->_Dialogue(o.firstLine, 3, false));
}

Routine ChapterScript::EndOfJob(EndScreen* end, std::vector<int> items, int progress) {
    // Items go before the save 1.5 seconds later, so the inventory no longer holds them when
    // SaveGame runs. The next scene is asked for 11.5 seconds in.
    RemoveItems(items);
    SetMovement(false);
    if (end) end->StartCount();
    co_await WaitGame(1.5);
    Pause->SaveGame(progress);
    co_await WaitGame(10);
    Pause->SceneNext(true);
}

Routine ChapterScript::FadeAndTeleport(Object* body, Vec3 localPosition, std::function<void()> showProps) {
    SetMovement(false);
    Pause->FadeAnim(0);
    Zudevede->ShowObjective(false);
    co_await WaitGame(2);
    // The body and props change two seconds after the first fade call and one second before the
    // second. Control returns at four seconds, with the objective refreshed before it is shown
    // again.
    if (body) body->SetLocalPosition(localPosition);
    if (showProps) showProps();
    co_await WaitGame(1);
    Pause->FadeAnim(0);
    co_await WaitGame(1);
    Zudevede->StartCleaning();
    SetMovement(true);
    Zudevede->RefreshObjective(0);
    Zudevede->ShowObjective(true);
    StartRoutine(Zudevede->_Dialogue(20, 3, false));
}

}  // namespace ll
