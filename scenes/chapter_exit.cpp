/*
 * Ends a chapter on a click near this object by saving progress and asking Pause for the next
 * scene; the credits go to the title without saving.
 */
#include "scenes/chapter_exit.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/story_scenes.h"
#include "game/core/tags.h"

namespace ll {

void ChapterExit::Start() {
    const SceneRig& rig = SceneRig::Of(GetScene());
    pause_ = rig.pause;
    player_ = rig.player;
}

void ChapterExit::Update() {
    if (used || !pause_ || !player_ || !pause_->Pauseable || pause_->IsPaused) return;
    if (!Input().Pressed(Action::MouseLeft)) return;
    const Vec3 d = player_->Position() - Obj().Position();
    // Height is ignored; at reach 1.6 the limit is 2.56, so offsets of 1 and 1.2 (2.44) pass.
    if (d.x * d.x + d.z * d.z > reach * reach) return;
    used = true;
    const int here = GetScene().BuildIndex();
    if (here == story::kCredits) {
        pause_->SceneNextSpecific(story::kTitle, true);  // the credits end at the title
        return;
    }
    // From kLastNight on, kLastNight itself is saved, so the save never points past it.
    pause_->SaveGame(here < story::kLastNight ? here + 1 : story::kLastNight);
    pause_->SceneNext(true);
}

}  // namespace ll
