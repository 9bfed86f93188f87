#pragma once
// Chapter 8, a quiet job: the neighbour's flat again, only untidy this time. Clean it, hear what
// she has heard about the man in 301, watch her walk off to the window, and go home.
#include <vector>

#include "game/chapters/chapter_script.h"

namespace ll {

class NPCDialogue;
class OpenLogic;
class _S8NPC;

class _S8 : public ChapterScript {
public:
    struct Objects {
        NPCDialogue* Eve = nullptr;  // the neighbour
        _S8NPC* EveWalk = nullptr;   // her walk to her spots
        OpenLogic* Door = nullptr;   // the front door, the way out
        EndScreen* End = nullptr;
    };
    Objects Refs;

    bool E0 = false, E1 = false, E2 = false;

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
};

}  // namespace ll
