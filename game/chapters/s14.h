#pragma once
// Chapter 14, the last night at home: a long waking, bath and breakfast, then the doorbell. Mark
// stands in the flat and attacks. With the doll kept the player lives through it, out of breath,
// and goes to bed; without it the screen goes black and the story ends there.
#include "game/chapters/home_routine.h"

namespace ll {

class NPCDialogue;
class UIGroup;

class _S14 : public HomeChapter {
public:
    // T[0] the bed (there once the night can end), T[1] the way into the living room, T[2] the kitchen.
    struct Objects : HomeRefs {
        Interact* Doll = nullptr;
        NPCDialogue* Mark = nullptr;  // the night visitor
        UIGroup* Black = nullptr;     // the full-screen black, with its own sound
        Object* Damage = nullptr;     // the blow's sound
        Object* Girl = nullptr;
    };
    Objects Refs;

    bool E0 = false, E1 = false, E2 = false, E3 = false, E4 = false, E5 = false, E6 = false, E7 = false,
         E8 = false;
    bool CanRest = false;

    _S14() : HomeChapter(Refs) {}

    // Where Mark waits in the flat, and where he goes after the blow when the player lives.
    static constexpr Vec3 kMarkStands{0.2f, 0, -2.6f};  // in the hallway, behind the player at the door
    static constexpr float kMarkDrops = 10.22f;

protected:
    std::vector<Reference> References() const override;
    void ChapterStart() override;
    void Checks() override;

private:
    Routine StartScene();
    Routine Breakfast();
    Routine Ending();
    Routine Peek();
    Routine LastNight();
};

}  // namespace ll
