/*
 * Finds the parts a scene's components share by searching for their tags, and keeps the result in
 * a slot stored with the scene. Of makes the slot when there is none and searches again at each
 * call until the slot is fixed. That happens at the first ask on a live scene marked by
 * ExpectSceneRig, or at once through SupplySceneRig. The rig holds plain pointers, and a part that
 * was not found is null.
 */
#include "game/core/scene_rig.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/fps/first_person_controller.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/post_volume.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/tags.h"
#include "game/core/zudevede.h"

namespace ll {
namespace {

// Entries must keep the order of Hint, because HintObject indexes the result with the enum. Too
// few entries would still compile and leave a null tag at the end.
constexpr const char* kHintTags[kHintCount] = {tags::kBRead, tags::kBClose, tags::kBYes, tags::kBNo, tags::kBRotate, tags::kBReset,
                                                        tags::kBUse};

// What the scene keeps: the rig, and how it came to be.
struct SceneRigSlot {
    SceneRig rig;
    bool expected = false;  // built with the System rig: resolved once, missing parts are errors
    bool fixed = false;     // resolved (or supplied) for the rest of the scene
};

// Null both when no object has the tag and when the tagged object lacks a T.
template <class T>
T* TaggedComponent(const Scene& scene, const char* tag) {
    Object* o = scene.FindWithTag(tag);
    return o ? o->Get<T>() : nullptr;
}

// Checks these seven parts only; the others, such as the volume, the controller or a hint, can be
// null without a message.
void LogMissing(const Scene& scene, const SceneRig& rig) {
    auto need = [&](const void* part, const char* what) {
        if (!part) Log::Error("Scene \"" + scene.Name() + "\": the System rig has no " + what);
    };
    need(rig.hub, "hub tagged \"System\"");
    need(rig.pause, "menu tagged \"Pause\"");
    need(rig.player, "player tagged \"Player\"");
    need(rig.camera, "camera tagged \"MainCamera\"");
    need(rig.crosshair, "crosshair tagged \"Crosshair\"");
    need(rig.itemLine, "item line tagged \"UI_DialogueItems\"");
    need(rig.hintRow, "hint row tagged \"B\"");
}

}  // namespace

SceneRig SceneRig::FromTags(const Scene& scene) {
    SceneRig rig;
    rig.system = scene.FindWithTag(tags::kSystem);
    if (rig.system) {
        rig.hub = rig.system->Get<Zudevede>();
        rig.volume = rig.system->Get<PostVolume>();
    }
    rig.pause = TaggedComponent<Pause>(scene, tags::kPause);
    rig.player = scene.FindWithTag(tags::kPlayer);
    if (rig.player) {
        rig.controller = rig.player->Get<FirstPersonController>();
        rig.capsule = rig.player->Get<CharacterController>();
    }
    rig.mainCamera = scene.FindWithTag(tags::kMainCamera);
    if (rig.mainCamera) rig.camera = rig.mainCamera->Get<Camera>();

    rig.crosshair = TaggedComponent<Animator>(scene, tags::kCrosshair);
    rig.hud = TaggedComponent<UIGroup>(scene, tags::kUI);
    rig.itemLine = TaggedComponent<UIGroup>(scene, tags::kUIDialogueItems);
    rig.itemLineText = TaggedComponent<Text>(scene, tags::kTDialogueItems);
    rig.noteOverlay = TaggedComponent<UIGroup>(scene, tags::kUINote);
    rig.hintRow = TaggedComponent<HorizontalLayoutGroup>(scene, tags::kHintRow);
    // The hints wait hidden in the hint row, where a search by tag (active objects only) misses
    // them: they are looked up in the row by name.
    for (size_t i = 0; i < kHintCount; ++i) {
        rig.hints[i] = scene.FindWithTag(kHintTags[i]);
        // The tag string serves as the object's name here, so hintRow has to be resolved before
        // this loop.
        if (!rig.hints[i] && rig.hintRow) rig.hints[i] = rig.hintRow->Obj().Find(kHintTags[i]);
    }
    rig.interactLabel = TaggedComponent<UIGroup>(scene, tags::kUIInteract);
    rig.interactText = TaggedComponent<Text>(scene, tags::kTInteract);
    rig.keysPanel = TaggedComponent<UIGroup>(scene, tags::kUIKeys);
    return rig;
}

const SceneRig& SceneRig::Of(Scene& scene) {
    SceneRigSlot* slot = scene.Shared<SceneRigSlot>();
    if (!slot) slot = &scene.Share(SceneRigSlot{});
    if (slot->fixed) return slot->rig;
    slot->rig = FromTags(scene);
    // While the builder still adds parts, nothing is settled yet.
    if (slot->expected && scene.Live()) {
        // Fixing the slot keeps the errors to one round a scene, but a part that turns up later
        // stays null in the rig.
        slot->fixed = true;
        LogMissing(scene, slot->rig);
    }
    return slot->rig;
}

void ExpectSceneRig(Scene& scene) {
    SceneRigSlot* slot = scene.Shared<SceneRigSlot>();
    if (!slot) slot = &scene.Share(SceneRigSlot{});
    // Sets the mark and nothing else: a slot already fixed by SupplySceneRig keeps its references.
    slot->expected = true;
}

void SupplySceneRig(Scene& scene, const SceneRig& rig) {
    // Not expected but fixed, so Of returns this copy without a search and without missing-part
    // errors.
    scene.Share(SceneRigSlot{rig, false, true});
}

}  // namespace ll
