#include "game/chapters/s15.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/core/pause.h"
#include "game/core/story_scenes.h"
#include "game/core/zudevede.h"

namespace ll {

std::vector<ChapterScript::Reference> _S15::References() const {
    const Objects& r = Refs;
    return {{"Doll", r.Doll},   {"Room1", r.Room1}, {"Room2", r.Room2}, {"Food1", r.Food1}, {"Food2", r.Food2},
            {"Food3", r.Food3}, {"Credits", r.Credits}, {"Girl", r.Girl}, {"Title", r.Title}, {"Dev", r.Dev},
            {"Sou", r.Sou},     {"Env", r.Env},     {"Char", r.Char},   {"Anim", r.Anim},   {"Eng", r.Eng},
            {"You", r.You},     {"Thanks", r.Thanks}};
}

void _S15::ChapterStart() { StartRoutine(StartScene()); }

void _S15::Panel(Animator* panel, const char* state) {
    panel->Play(state);
}

// The whole scene, 89 s of game time from its first frame to the request for the title.
Routine _S15::StartScene() {
    const Objects& r = Refs;
    if (Zudevede->Save.DollTaken) {
        r.Doll->SetActive(true);
    } else {
        r.Room1->SetActive(false);
        r.Room2->SetActive(true);
    }
    if (Crosshair) Crosshair->SetTrigger("CrossOff");
    r.Thanks->text = Zudevede->LaptopText(21);
    co_await WaitGame(5);

    // Unlike the mornings, which choose at random, the credits lay the table the kitchen has earned.
    Object* food = Zudevede->Save.FKitchen == 3 ? r.Food3 : Zudevede->Save.FKitchen == 2 ? r.Food2 : r.Food1;
    food->SetActive(true);
    r.Credits->SetActive(true);
    co_await WaitGame(2);

    Zudevede->ChangeBGM(Bgm::Menu, 0.15f);
    co_await WaitGame(3);

    Beat("the credits roll");
    Pause->FadeAnim(1);
    if (Cam)
        if (auto* a = Cam->Get<Animator>()) a->SetTrigger("Play");
    Panel(r.Title, "Off");
    co_await WaitGame(2);

    // Each panel stays up for 11 s of game time; the last one stays on.
    for (Animator* panel : {r.Dev, r.Sou, r.Env, r.Char, r.Anim}) {
        Panel(panel, "On");
        co_await WaitGame(11);
        Panel(panel, "Off");
    }
    Panel(r.Eng, "On");

    Beat("she is there for a moment");
    r.Girl->SetActive(true);
    co_await WaitGame(1);
    r.Girl->SetActive(false);
    co_await WaitGame(10);

    Panel(r.Eng, "Off");
    Panel(r.You, "On");
    co_await WaitGame(9);
    Panel(r.You, "Off");
    Pause->FadeAnim(1);
    co_await WaitGame(2);

    Beat("back to the title");
    Zudevede->ChangeBGM(Bgm::Dread, 0);
    Pause->SceneNextSpecific(story::kTitle, false);
    co_await WaitGame(1);
}

}  // namespace ll
