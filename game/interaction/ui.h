#pragma once
// A row of the items and notes screen, a notification line of the HUD, or a labelled menu
// button: its labels take the row's colours and its text from the hub's tables. A notification
// line shows for 4 s of game time, slides out and removes itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ll {

class Pause;
class Text;
class Zudevede;

class UI : public Component {
public:
    int TextCode = 0;
    float DefaultSize = 15;
    bool Desc = true;
    bool Items = false;
    bool Notes = false;
    bool Notify = false;
    bool OnPointer = true;
    bool Disabled = false;
    bool Greyed = false;
    std::vector<ll::Text*> Text;
    ll::Zudevede* Zudevede = nullptr;
    ll::Pause* Pause = nullptr;

    void Start() override;
    void Re();
    void OnClick();
    void OnClickAlt();
    void TurnOn();
    void TurnOff();
    Routine _Notify();

private:
    void Colour(Color c) const;
};

}  // namespace ll
