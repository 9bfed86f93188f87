#pragma once
// The last words of the game: its label shows the thank-you for playing with the play time.
#include "engine/core/component.h"

namespace ll {

class Text;
class Zudevede;

class EndTranslate : public Component {
public:
    ll::Zudevede* Zudevede = nullptr;
    Text* text = nullptr;

    void Start() override;
};

}  // namespace ll
