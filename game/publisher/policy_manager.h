#pragma once
// The privacy-policy entry: asks "SetPolicy" on every enable; the host's "-1" hides the entry.
// The first enable hooks the button on this object to the host's "Policy".
#include "game/publisher/host_entry.h"

namespace ll {

class PolicyManager : public HostEntry {
public:
    bool FirstEnable = false;  // the button's click handler is in place

    void setPolicy(const std::string& value);

protected:
    const char* HostMethod() const override { return "SetPolicy"; }
    const char* CallBackName() const override { return "setPolicy"; }
    void Answer(const std::string& value) override { setPolicy(value); }
    void Asked() override;
};

}  // namespace ll
