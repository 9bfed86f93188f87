/*
 * Runs a cleaning job as a chain of one-time steps: the opening routine starts the cleaning, then
 * Checks watches the scene and latches a flag for each step. Finished cleaning lets the neighbour
 * talk, the finished talk frees the front door, and the moving door starts the end of the job. The
 * flies and the groaning bedroom depend on no other step.
 */
#include "game/chapters/s2.h"

#include <algorithm>

#include "engine/core/object.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/open_logic.h"
#include "game/npc/npc_dialogue.h"

namespace ll {

std::vector<ChapterScript::Reference> _S2::References() const {
    const Objects& r = Refs;
    // An empty T puts a null under "T[0]" instead of reading past the end.
    std::vector<Reference> out{
        {"Enemy", r.Enemy}, {"Door", r.Door}, {"End", r.End}, {"Flies", r.Flies}, {"T[0]", r.T.empty() ? nullptr : r.T[0]}};
    // A stain left out of the list only counts as cleaned.
    for (const Object* b : r.Blood) out.push_back({"Blood", b, Need::Optional});
    return out;
}

void _S2::ChapterStart() {
    T = Refs.T;
    // "开始打扫吧！" until the flat is clean; whether she can be talked to is the scene's choice.
    Refs.Enemy->SetLines({4}, false);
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
    // An empty list passes too, since all_of is true over no elements.
    return std::all_of(Refs.Blood.begin(), Refs.Blood.end(), [](const Object* b) { return !b || b->IsDestroyed(); });
}

void _S2::Checks() {
    const Objects& r = Refs;
    if (Once(E0, Zudevede->FinishCleaning)) {
        Beat("the flat is clean; the neighbour wants a word");
        Zudevede->RefreshObjective(4);
        Zudevede->StopCleaning();
        r.Enemy->SetLines({5, 6, 7, 8}, true);
        r.Enemy->NPCLook = true;
        r.Enemy->TalkOnce = true;
    }
    // E0 is required because she already has a line before the flat is clean, and that talk must
    // not free the door.
    if (Once(E1, E0 && r.Enemy->IsTalked())) {
        Beat("the neighbour has paid the rent; time to go home");
        Zudevede->RefreshObjective(5);
        r.Door->Interactable = true;
    }
    if (Once(E3, r.Door->OnAnimation || r.Door->_IsOpen)) StartRoutine(EndOfJob(r.End, {}, 3));
    if (Once(E4, AllBloodCleaned())) r.Flies->SetActive(false);
    if (Once(E5, InT(0))) Zudevede->PlaySFX(Sfx::HouseGroans, 1);
}

}  // namespace ll
