#pragma once
// One e-mail row in the laptop's list: the sender's name on a button; a click shows the body and,
// for a job offer, the accept button.
#include "engine/core/component.h"

namespace ll {

class Laptop;
class Pause;
class Text;
class Zudevede;

class EmailText : public Component {
public:
    bool AcceptJob = false;
    int NameCode = 99;
    int EmailCode = 99;
    float DefaultSize = 60;
    ll::Laptop* Laptop = nullptr;
    Text* Sender = nullptr;
    Text* Body = nullptr;  // the shared body text, tagged "T_EmailText"
    ll::Zudevede* Zudevede = nullptr;
    ll::Pause* Pause = nullptr;

    void Start() override;
    void Re();
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnClick();

private:
    void FindReferences();
};

}  // namespace ll
