#include "game/core/loading_card.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/core/pause.h"
#include "game/core/scene_rig.h"
#include "game/core/tags.h"

namespace ll {

void LoadingCard::Start() {
    pause_ = SceneRig::Of(GetScene()).pause;
    fade_ = Obj().Get<UIGroup>();
    intro_ = GetScene().FindWithTag(tags::kIntroText);
    if (Object* t = Obj().Find("Text (TMP)")) fadeText_ = t->Get<Text>();
    if (label) label->Obj().SetActive(false);
}

// A chapter title over the dark: its own group, faded in above the fade.
bool LoadingCard::TitleUp() const {
    if (!intro_ || !intro_->ActiveInHierarchy()) return false;
    auto* text = intro_->Get<Text>();
    return text && !text->text.empty() && UIGroup::EffectiveAlpha(*intro_) > 0.05f && intro_->Get<UIGroup>();
}

void LoadingCard::Update() {
    if (!label || !fade_) return;
    const float dark = fade_->alpha;
    if (dark < 0.5f) clearedOnce_ = true;
    const bool changing = (pause_ && pause_->Fading) || !clearedOnce_;
    const bool farewell = fadeText_ && !fadeText_->text.empty();
    const bool show = dark > 0.98f && changing && !farewell && !TitleUp();
    const double now = Time().RealClock();
    if (show && !shown_) shownAt_ = now;
    shown_ = show;
    label->Obj().SetActive(show);
    if (!show) return;
    // The dots come one by one, twice a second; the card fades in over half a second.
    const int dots = static_cast<int>((now - shownAt_) * 2.0) % 4;
    if (dots != dots_) {
        dots_ = dots;
        label->text = kWord;
        for (int i = 0; i < dots; ++i) label->text += " .";
    }
    label->color.a = std::clamp(static_cast<float>((now - shownAt_) * 2.0), 0.0f, 1.0f) * 0.7f;
}

}  // namespace ll
