#include "game/chapters/s2.h"

#include <algorithm>

#include "engine/core/object.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/open_logic.h"
#include "game/npc/npc_dialogue.h"

namespace ll {

void _S2::ChapterStart() {
    // "开始打扫吧！" until the flat is clean; whether she can be talked to is the scene's choice.
    if (Enemy) Enemy->SetLines({4}, false);
    StartRoutine(StartScene());
}

Routine _S2::StartScene() {
    JobOpening o;
    o.musicVolume = 0.15f;
    o.objective = 0;
    o.firstLine = 17;
    o.extraSteps = [this] { Zudevede->StartCleaning(); };
    co_await JobSiteOpening(std::move(o));
}

bool _S2::AllBloodCleaned() const {
    return std::all_of(Blood.begin(), Blood.end(), [](const Object* b) { return !b || b->IsDestroyed(); });
}

void _S2::Checks() {
    if (Once(E0, Zudevede->FinishCleaning)) {
        Beat("the flat is clean; the neighbour wants a word");
        Zudevede->RefreshObjective(4);
        Zudevede->StopCleaning();
        if (Enemy) {
            Enemy->SetLines({5, 6, 7, 8}, true);
            Enemy->NPCLook = true;
            Enemy->TalkOnce = true;
        }
    }
    if (Once(E1, E0 && Enemy && Enemy->IsTalked())) {
        Beat("the neighbour has paid the rent; time to go home");
        Zudevede->RefreshObjective(5);
        if (Door) Door->Interactable = true;
    }
    if (Once(E3, Door && (Door->OnAnimation || Door->_IsOpen))) StartRoutine(EndOfJob(End, {}, 3));
    if (Once(E4, AllBloodCleaned()) && Flies) Flies->SetActive(false);
    if (Once(E5, InT(0))) Zudevede->PlaySFX(Sfx::HouseGroans, 1);
}

}  // namespace ll
