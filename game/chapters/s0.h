#pragma once
// The title scene's mood: the opening music, softly, and the camera's slow drift through the dark
// room. The menu itself is the menu component's.
#include "game/chapters/chapter_script.h"

namespace ll {

class _S0 : public ChapterScript {
protected:
    void ChapterStart() override;
};

}  // namespace ll
