#pragma once
// Chapter 2, the first paid job: the neighbour's flat is a bloody mess with flies. Clean it, talk to
// the neighbour, who pays this month's rent as thanks, and go home through the front door.
#include <vector>

#include "game/chapters/chapter_script.h"

namespace ll {

class NPCDialogue;
class OpenLogic;

class _S2 : public ChapterScript {
public:
    std::vector<Object*> Blood;  // the blood stains; each is gone once mopped
    NPCDialogue* Enemy = nullptr;  // the neighbour
    OpenLogic* Door = nullptr;     // the front door, the way out
    EndScreen* End = nullptr;
    Object* Flies = nullptr;

    bool E0 = false, E1 = false, E3 = false, E4 = false, E5 = false;

protected:
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
    bool AllBloodCleaned() const;
};

}  // namespace ll
