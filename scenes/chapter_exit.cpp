#include "scenes/chapter_exit.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/pause.h"
#include "game/core/tags.h"

namespace ll {

void ChapterExit::Start() {
    if (Object* p = GetScene().FindWithTag(tags::kPause)) pause_ = p->Get<Pause>();
    player_ = GetScene().FindWithTag(tags::kPlayer);
}

void ChapterExit::Update() {
    if (used || !pause_ || !player_ || !pause_->Pauseable || pause_->IsPaused) return;
    if (!Input().Pressed(Action::MouseLeft)) return;
    const Vec3 d = player_->Position() - Obj().Position();
    if (d.x * d.x + d.z * d.z > reach * reach) return;
    used = true;
    const int here = GetScene().BuildIndex();
    if (here == 15) {
        pause_->SceneNextSpecific(0, true);  // the credits end at the title
        return;
    }
    pause_->SaveGame(here <= 13 ? here + 1 : 14);
    pause_->SceneNext(true);
}

}  // namespace ll
