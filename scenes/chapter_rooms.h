#pragma once
// Scenes whose chapters are still to come: a furnished room with the rig, an objective, and an
// exit door that ends the chapter the way the finished chapter will (save, then the next scene).
#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace ll {

class Pause;

void BuildChapterRoom(Scene& scene, int buildIndex);
void BuildTitleScene(Scene& scene);

// Ends the chapter when the player stands at the door and presses "MouseLeft".
class ChapterExit : public Component {
public:
    float reach = 1.6f;
    bool used = false;
    void Start() override;
    void Update() override;

private:
    Pause* pause_ = nullptr;
    Object* player_ = nullptr;
};

// The title's mood: the menu theme, quietly.
class TitleMood : public Component {
public:
    void Start() override;
};

}  // namespace ll
