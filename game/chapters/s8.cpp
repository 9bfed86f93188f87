#include "game/chapters/s8.h"

#include "engine/core/object.h"
#include "game/core/pause.h"
#include "game/core/zudevede.h"
#include "game/interaction/open_logic.h"
#include "game/npc/npc_dialogue.h"
#include "game/npc/s8_npc.h"

namespace ll {

std::vector<ChapterScript::Reference> _S8::References() const {
    return {{"Eve", Refs.Eve}, {"EveWalk", Refs.EveWalk}, {"Door", Refs.Door}, {"End", Refs.End}};
}

void _S8::ChapterStart() { StartRoutine(StartScene()); }

Routine _S8::StartScene() {
    JobOpening o;
    o.musicVolume = 0.15f;
    o.objective = 0;
    o.firstLine = 29;  // finally a normal room
    o.extraSteps = [this] { Zudevede->StartCleaning(); };
    co_await JobSiteOpening(std::move(o));
}

void _S8::Checks() {
    NPCDialogue* eve = Refs.Eve;
    if (Once(E0, Zudevede->FinishCleaning)) {
        Beat("the flat is clean; the neighbour wants a word");
        Zudevede->RefreshObjective(4);
        Zudevede->StopCleaning();
        // The man in 301; she has heard bad things about him; here is the pay.
        eve->SetLines({16, 17, 18}, true);
        eve->TalkOnce = true;
    }
    if (Once(E1, E0 && eve->IsTalked())) {
        Beat("she has paid and walks off; time to go home");
        Zudevede->RefreshObjective(5);
        Refs.Door->Interactable = true;
        // From now on only "什么？", as often as she is asked.
        eve->SetLines({15}, false);
        eve->TalkOnce = false;
        StartRoutine(Refs.EveWalk->NextTarget());
    }
    if (Once(E2, Refs.Door->OnAnimation || Refs.Door->_IsOpen)) StartRoutine(EndOfJob(Refs.End, {}, 9));
}

}  // namespace ll
