#pragma once
// The quiet sign that the game is busy while the screen is dark between two scenes: a small
// "载入中" with dots that come and go in the corner of the fade. It shows only while the screen is
// fully dark for a scene change (the leaving scene's transition, or a scene that has not yet
// faded in), never for a fade inside a scene, and it gives way to a chapter's title when one is up.
// It counts real time, so a paused game or a slowed one does not stop it.
#include "engine/core/component.h"

namespace ll {

class Pause;
class Text;
class UIGroup;

class LoadingCard : public Component {
public:
    Text* label = nullptr;  // the card's text, a child of the fade
    static constexpr const char* kWord = "载入中";

    void Start() override;
    void Update() override;

    bool Shown() const { return shown_; }

private:
    bool TitleUp() const;

    Pause* pause_ = nullptr;
    UIGroup* fade_ = nullptr;
    Object* intro_ = nullptr;
    Text* fadeText_ = nullptr;  // the fade's own line (the farewell on quitting)
    bool clearedOnce_ = false;
    bool shown_ = false;
    double shownAt_ = 0;
    int dots_ = -1;
};

}  // namespace ll
