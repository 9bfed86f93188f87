#pragma once
// Chapter 2, the first paid job: the neighbour's flat is a bloody mess with flies. Clean it, talk to
// the neighbour, who pays this month's rent as thanks, and go home through the front door.
#include <vector>

#include "game/chapters/chapter_script.h"

namespace ll {

class NPCDialogue;
class OpenLogic;
class Trigger;

class _S2 : public ChapterScript {
public:
    // What the chapter uses in its scene; the builder fills it in one statement. T[0] the bedroom,
    // which groans when the player first steps in.
    struct Objects {
        std::vector<Object*> Blood;    // the blood stains; each is gone once mopped
        NPCDialogue* Enemy = nullptr;  // the neighbour
        OpenLogic* Door = nullptr;     // the front door, the way out
        EndScreen* End = nullptr;
        Object* Flies = nullptr;       // over the kitchen table while any blood is left
        std::vector<Trigger*> T;
    };
    Objects Refs;

    bool E0 = false, E1 = false, E3 = false, E4 = false, E5 = false;

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
    bool AllBloodCleaned() const;
};

}  // namespace ll
