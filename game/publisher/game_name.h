#pragma once
// A name label the host may fill: asks "SetGameName" on every enable; the host's text replaces
// the label, its "-1" hides the label.
#include "game/publisher/host_entry.h"

namespace ll {

class Text;

class GameName : public HostEntry {
public:
    Text* EmailNum = nullptr;  // the label on this object

    void Awake() override;
    void setEmail(const std::string& value);

protected:
    const char* HostMethod() const override { return "SetGameName"; }
    const char* CallBackName() const override { return "setEmail"; }
    void Answer(const std::string& value) override { setEmail(value); }
};

}  // namespace ll
