#pragma once
// The more-games entry: asks "SetMoreGame" on every enable; the host's "-1" hides the entry.
// The first enable hooks the button on this object to the host's "MoreGame".
#include "game/publisher/host_entry.h"

namespace ll {

class MoreGameManager : public HostEntry {
public:
    bool FirstEnable = false;  // the button's click handler is in place

    void setMoreGame(const std::string& value);

protected:
    const char* HostMethod() const override { return "SetMoreGame"; }
    const char* CallBackName() const override { return "setMoreGame"; }
    void Answer(const std::string& value) override { setMoreGame(value); }
    void Asked() override;
};

}  // namespace ll
